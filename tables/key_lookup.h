// tables/key_lookup.h - the entry of a key table that matches at a place in a line.
#pragma once

#include "frame/table_data.h"

struct KeyTrie;

// Lookups in one table, its index found once for a whole pass; the table must stay as it
// is while the finder is in use.
class KeyFinder {
 public:
  explicit KeyFinder(const KeyTable& table);
  // The first entry in file order whose whole key begins text (NUL-terminated), as a read
  // of the table from its top finds it; nullptr when none does.
  const KeyTable::Entry* find(const char* text) const;

 private:
  const KeyTable& table_;
  const KeyTrie& trie_;
};

// The same for a single lookup.
const KeyTable::Entry* findKey(const KeyTable& table, const char* text);

// Builds the lookup indexes of table from its entries and firstEmptyKey.
void indexKeyTable(KeyTable& table);
