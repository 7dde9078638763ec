// tables/first_matching_key.h - the entry of a key table that a read from its top takes
// at a place in a text: the first, in file order, whose whole key begins the text there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/table_data.h"

// What a lookup gives: the matching entry, the lengths of its key and value, and the value.
struct KeyMatch {
  std::uint32_t entry;  // its number in file order
  std::uint32_t keyLength;
  std::uint32_t valueLength;
  const char* value;  // followed by at least ValueSlack readable bytes
};

// Bytes that may be read behind every value, so that short values are copied in one move.
constexpr std::size_t ValueSlack = 16;

// Builds the lookup index of table from its entries and firstEmptyKey; the table owns it.
void indexKeyTable(KeyTable& table);

// The first entry of an indexed table whose whole key begins text (NUL-terminated);
// nullptr when none does. An entry with an empty key matches everywhere.
const KeyMatch* findFirstKey(const KeyTable& table, const char* text);

// The first place in text (length bytes, then its NUL), stepping two bytes at a time,
// whose first matching entry has a value, and that entry: offset below length, or
// {length rounded up to even, nullptr} when no place has one. A scan in one call, so
// that its lookups are made without a call each.
struct ValueAt {
  std::size_t offset;
  const KeyMatch* match;
};
ValueAt findFirstValue(const KeyTable& table, const char* text, std::size_t length);

// A byte that every lookup at it removes, whatever follows it (its own key with an empty
// value comes first), so that a pass may drop it without a lookup; NUL when there is none.
char removedByte(const KeyTable& table);

// A byte that every lookup at it gives back as it is, whatever follows it (its own key
// with itself as the value comes first), so that a pass may keep it without a lookup; NUL
// when there is none.
char keptByte(const KeyTable& table);
