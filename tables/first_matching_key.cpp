// tables/first_matching_key.cpp - the index of a key table: its keys by their first two bytes.
//
// Only keys that begin with the text's first two bytes can match at a place, besides a
// key of that first byte alone and the empty key; so each lookup tries the few keys of
// its two bytes, in file order, and stops at the first that matches or once no key it
// could still meet comes before the best found so far.
#include "tables/first_matching_key.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t None = KeyTable::None;
constexpr std::size_t Pairs = 256 * 256;

unsigned pairOf(unsigned char first, unsigned char second) { return first << 8 | second; }

}  // namespace

struct KeyIndex {
  // A key of two bytes or more, tried where the text begins with its first two.
  struct LongKey {
    std::uint32_t entry;
    std::uint32_t length;
    std::uint32_t at;  // where its bytes lie in keys
  };

  std::uint32_t emptyKey = None;         // the first entry with the empty key
  std::array<std::uint32_t, 256> single;  // by byte: the first entry whose key is that byte alone
  std::vector<std::uint32_t> pairStart;  // by first two bytes: where their long keys begin in longKeys
  std::vector<LongKey> longKeys;         // grouped by first two bytes, each group in file order
  std::string keys;                      // the bytes of every long key
  std::string values;                    // every value, each followed by ValueSlack NUL bytes
  std::vector<KeyMatch> matches;         // by entry number, pointing into values

  const KeyMatch* find(const char* text) const {
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    std::uint32_t best = std::min(emptyKey, single[at[0]]);
    if (at[0] != '\0') {
      const unsigned pair = pairOf(at[0], at[1]);  // a text of one byte: no key has a NUL
      for (std::uint32_t i = pairStart[pair]; i < pairStart[pair + 1] && longKeys[i].entry < best; ++i) {
        if (continuesIn(longKeys[i], at)) {
          best = longKeys[i].entry;
          break;
        }
      }
    }
    return best == None ? nullptr : &matches[best];
  }

 private:
  // The key's bytes after its first two stand in the text; a key holds no NUL, so the
  // comparison stops at the text's end.
  bool continuesIn(const LongKey& key, const unsigned char* text) const {
    const char* bytes = keys.data() + key.at;
    for (std::uint32_t i = 2; i < key.length; ++i) {
      if (static_cast<unsigned char>(bytes[i]) != text[i]) return false;
    }
    return true;
  }
};

void indexKeyTable(KeyTable& table) {
  auto index = std::make_shared<KeyIndex>();
  index->emptyKey = table.firstEmptyKey;
  index->single.fill(None);
  std::vector<std::uint32_t> perPair(Pairs + 1, 0);
  for (std::uint32_t number = 0; number < table.entries.size(); ++number) {
    const std::string& key = table.entries[number].key;
    if (key.size() == 1) {
      std::uint32_t& first = index->single[static_cast<unsigned char>(key[0])];
      first = std::min(first, number);
    } else if (key.size() >= 2) {
      ++perPair[pairOf(static_cast<unsigned char>(key[0]), static_cast<unsigned char>(key[1])) + 1];
    }
  }
  for (std::size_t pair = 0; pair < Pairs; ++pair) perPair[pair + 1] += perPair[pair];
  index->pairStart = perPair;
  index->longKeys.resize(perPair[Pairs]);
  for (std::uint32_t number = 0; number < table.entries.size(); ++number) {
    const std::string& key = table.entries[number].key;
    if (key.size() < 2) continue;
    const unsigned pair = pairOf(static_cast<unsigned char>(key[0]), static_cast<unsigned char>(key[1]));
    index->longKeys[perPair[pair]++] = {number, static_cast<std::uint32_t>(key.size()),
                                        static_cast<std::uint32_t>(index->keys.size())};
    index->keys += key;
  }
  std::vector<std::size_t> offsets;
  for (const KeyTable::Entry& entry : table.entries) {
    offsets.push_back(index->values.size());
    index->values += entry.value;
    index->values.append(ValueSlack, '\0');
  }
  for (std::uint32_t number = 0; number < table.entries.size(); ++number) {
    const KeyTable::Entry& entry = table.entries[number];
    index->matches.push_back({number, static_cast<std::uint32_t>(entry.key.size()),
                              static_cast<std::uint32_t>(entry.value.size()), index->values.data() + offsets[number]});
  }
  table.index = std::move(index);
}

const KeyMatch* findFirstKey(const KeyTable& table, const char* text) { return table.index->find(text); }
