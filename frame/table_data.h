// frame/table_data.h - the table files as parsed once when they are opened.
//
// Each form answers exactly as a read of the file from its top would: entries keep file
// order, and the indexes point at the first entry that a top-down read would reach.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CodeTexts;  // the display text of every code, as rendering takes it (tables/)

// TENJI.DAT: one entry per line piece that is not a comment.
struct CellTable {
  struct Entry {
    std::string pattern;  // the line's first six bytes (fewer when the line is shorter)
    std::uint8_t code;    // byte 6, or 0 when the line is six bytes or shorter
    std::string text;     // byte 7 to the end: the display text
  };
  std::vector<Entry> entries;
  std::array<int, 64> byPattern{};  // dot bits (dot 1 = bit 0) -> first entry with that pattern, -1 none
  std::array<std::uint8_t, 64> codeByPattern{};  // dot bits -> that entry's code character, 0 none
  std::array<int, 256> byCode{};    // code byte -> first entry of 7 bytes or more with it, -1 none
  std::shared_ptr<const CodeTexts> codeTexts;  // worked out from entries at the first rendering
  bool loaded = false;              // false until a table file has been parsed
  unsigned long sourceSerial = 0;   // the open of the stream that was parsed; 0 a closed stream
};

struct KeyIndex;  // how a key table finds its first matching key (tables/)

// HAN2NUM.DAT, ZEN2NUM.DAT and ZEN2ZEN.DAT: key (pattern) and value (replacement) pairs.
struct KeyTable {
  static constexpr std::uint32_t None = UINT32_MAX;
  struct Entry {
    std::string key;
    std::string value;
  };
  std::vector<Entry> entries;          // in file order
  std::shared_ptr<const KeyIndex> index;  // built from entries when they are complete; lookups go through it
  std::uint32_t firstEmptyKey = None;  // ZEN2ZEN "=" line: matches everywhere from here on
  bool loaded = false;                 // false until a table file has been parsed
  unsigned long sourceSerial = 0;      // the open of the stream that was parsed; 0 a closed stream
};
