// tables/key_lookup.cpp - first match in file order, found through the first two bytes.
#include "tables/key_lookup.h"

#include <algorithm>

namespace {

constexpr int ByteValues = 256;

unsigned char byteAt(const std::string& text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// The first entry of the bucket whose key is its first byte alone, or the empty key.
std::uint32_t alwaysMatchingEntry(const KeyTable& table, const std::vector<std::uint32_t>& bucket) {
  for (std::uint32_t number : bucket) {
    if (table.entries[number].key.size() == 1) return std::min(number, table.firstEmptyKey);
  }
  return table.firstEmptyKey;
}

// Groups the keys of two bytes or more that stand before the always-matching entry by
// their second byte, keeping file order inside each group (a counting sort).
void indexPairs(KeyTable& table, int first) {
  const std::uint32_t limit = table.alwaysMatches[first];
  std::vector<std::uint32_t> reachable;
  for (std::uint32_t number : table.byFirstByte[first]) {
    if (number < limit && table.entries[number].key.size() >= 2) reachable.push_back(number);
  }
  if (reachable.empty()) return;
  std::vector<std::uint32_t>& start = table.pairStart[first];
  start.assign(ByteValues + 1, 0);
  for (std::uint32_t number : reachable) ++start[byteAt(table.entries[number].key, 1) + 1];
  for (int second = 0; second < ByteValues; ++second) start[second + 1] += start[second];
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  std::vector<std::uint32_t>& grouped = table.pairEntries[first];
  grouped.resize(reachable.size());
  for (std::uint32_t number : reachable) grouped[next[byteAt(table.entries[number].key, 1)]++] = number;
}

// The first two bytes are known to match; the key may still run past the end of text,
// where its byte differs from the NUL.
bool matchesAfterTwo(const std::string& key, const char* text) {
  for (std::size_t at = 2; at < key.size(); ++at) {
    if (text[at] != key[at]) return false;
  }
  return true;
}

}  // namespace

const KeyTable::Entry* findKey(const KeyTable& table, const char* text) {
  const auto first = static_cast<unsigned char>(text[0]);
  const auto second = static_cast<unsigned char>(text[1]);
  if (first != 0 && second != 0 && !table.pairStart[first].empty()) {
    const std::vector<std::uint32_t>& start = table.pairStart[first];
    const std::vector<std::uint32_t>& grouped = table.pairEntries[first];
    for (std::uint32_t at = start[second]; at < start[second + 1]; ++at) {
      const KeyTable::Entry& entry = table.entries[grouped[at]];
      if (matchesAfterTwo(entry.key, text)) return &entry;
    }
  }
  const std::uint32_t always = table.alwaysMatches[first];
  return always == KeyTable::None ? nullptr : &table.entries[always];
}

void indexKeyTable(KeyTable& table) {
  for (auto& bucket : table.byFirstByte) bucket.clear();
  for (std::uint32_t number = 0; number < table.entries.size(); ++number) {
    const std::string& key = table.entries[number].key;
    if (!key.empty()) table.byFirstByte[byteAt(key, 0)].push_back(number);
  }
  for (int first = 0; first < ByteValues; ++first) {
    table.pairStart[first].clear();
    table.pairEntries[first].clear();
    table.alwaysMatches[first] = alwaysMatchingEntry(table, table.byFirstByte[first]);
    indexPairs(table, first);
  }
}
