// tests/tables/first_matching_key_test.cpp - the first entry in file order whose key begins a text,
// as a read of the table from its top finds it, for keys of every length over few bytes
// (so that keys share long beginnings, run on past one another and come in any order).
#include "tables/first_matching_key.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The entry a top-down read finds: the first whose whole key begins text.
const KeyTable::Entry* firstMatch(const KeyTable& table, const std::string& text) {
  for (const KeyTable::Entry& entry : table.entries) {
    if (text.compare(0, entry.key.size(), entry.key) == 0) return &entry;
  }
  return nullptr;
}

std::string randomBytes(std::mt19937& random, const std::string& alphabet, std::size_t length) {
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out += alphabet[random() % alphabet.size()];
  return out;
}

}  // namespace

TEST(FirstMatchingKey, FindsTheFirstEntryATopDownReadFinds) {
  std::mt19937 random(21);
  // Two lead bytes and their second bytes, like kana with small kana behind them.
  const std::string alphabet = "\x82\x83\xa0\xe1\x40" "ab";
  for (int round = 0; round < 400; ++round) {
    KeyTable table;
    const int entries = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 200 : 30));
    for (int i = 0; i < entries; ++i) {
      const std::size_t length = 1 + random() % 8;
      table.entries.push_back({randomBytes(random, alphabet, length), std::string(random() % 3, 'v') + std::to_string(i)});
      // Many keys of four bytes behind the same two, like a kana and its small kana.
      if (random() % 3 == 0) table.entries.push_back({table.entries.back().key.substr(0, 2) + randomBytes(random, alphabet, 2), "c"});
    }
    if (random() % 5 == 0) {  // the rule with an empty key, somewhere in the file
      const std::size_t at = random() % table.entries.size();
      table.entries.insert(table.entries.begin() + static_cast<long>(at), KeyTable::Entry{"", ""});
      table.firstEmptyKey = static_cast<std::uint32_t>(at);
    }
    indexKeyTable(table);
    for (int text = 0; text < 200; ++text) {
      const std::string in = randomBytes(random, alphabet, random() % 12);
      const KeyTable::Entry* expected = firstMatch(table, in);
      const KeyMatch* found = findFirstKey(table, in.c_str());
      ASSERT_EQ(expected == nullptr, found == nullptr) << "round " << round << " text " << text;
      if (expected == nullptr) continue;
      const KeyTable::Entry& entry = table.entries[found->entry];
      ASSERT_EQ(expected, &entry) << "round " << round << " text " << text;
      ASSERT_EQ(entry.key.size(), found->keyLength);
      ASSERT_EQ(entry.value, std::string(found->value, found->valueLength));
    }
  }
}

TEST(FirstMatchingKey, BytesSettledByTheirOwnKey) {
  struct Case {
    std::vector<KeyTable::Entry> entries;
    std::uint32_t emptyKey;
    char removed;
    char kept;
  };
  const Case cases[] = {
      {{{"%", ""}, {"0", "0"}}, KeyTable::None, '%', '0'},
      {{{"%a", "x"}, {"%", ""}, {"0a", "y"}, {"0", "0"}}, KeyTable::None, '\0', '\0'},  // longer keys first
      {{{"0", "0"}, {"0a", "y"}, {"%", ""}, {"%a", "x"}}, KeyTable::None, '%', '0'},      // longer keys hidden
      {{{"", ""}, {"%", ""}, {"0", "0"}}, 0, '\0', '\0'},                                // the empty key first
      {{{"0", "00"}, {"%", "%"}}, KeyTable::None, '\0', '%'},
  };
  for (const Case& c : cases) {
    KeyTable table;
    table.entries = c.entries;
    table.firstEmptyKey = c.emptyKey;
    indexKeyTable(table);
    EXPECT_EQ(c.removed, removedByte(table)) << c.entries.front().key;
    EXPECT_EQ(c.kept, keptByte(table)) << c.entries.front().key;
  }
}
