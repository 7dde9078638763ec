// tables/table_pass.h - one pass of a character-to-dots table over a line, into a sink chain.
#pragma once

#include <array>
#include <cstddef>

#include "frame/table_data.h"
#include "platform/shift_jis.h"
#include "tables/key_lookup.h"
#include "tables/line_rewriter.h"
#include "tables/table_reader.h"

// ZEN2NUM.DAT looks up every character that begins with a byte of 0x80 or above; a
// character with no entry goes whole, two bytes for a lead byte with a byte behind it.
struct FullWidthPass {
  static bool isLookedUp(unsigned char c) { return c >= 0x80; }
  static std::size_t missLength(const char* rest) {
    return isLeadByte(static_cast<unsigned char>(rest[0])) && rest[1] != '\0' ? 2 : 1;
  }
  static const KeyTable& table() { return currentZen2Num(); }
};

// HAN2NUM.DAT looks up every byte but the Notation's own characters, which it leaves for
// the token loops; a byte with no entry goes alone.
struct HalfWidthPass {
  static bool isLookedUp(unsigned char c) { return !notationBytes()[c]; }
  static std::size_t missLength(const char*) { return 1; }
  static const KeyTable& table() { return currentHan2Num(); }

 private:
  static const std::array<bool, 256>& notationBytes() {
    static const std::array<bool, 256> bytes = [] {
      std::array<bool, 256> is{};
      for (const char c : {'1', '2', '3', '4', '5', '6', '.', '/', '*', ';'}) is[static_cast<unsigned char>(c)] = true;
      return is;
    }();
    return bytes;
  }
};

template <typename Pass>
std::size_t passedOverRun(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0' && !Pass::isLookedUp(static_cast<unsigned char>(text[length]))) ++length;
  return length;
}

// Rewrites line (a buffer of WorkLineSize bytes, which the pass reads and may cut) into
// sink: at every looked-up place the key gives way to its value, which is not looked up
// again; a character no key matches is dropped and the one behind it is looked at next.
// A line with nothing to look up goes to the sink as it is, without reading the table.
template <typename Pass, typename Sink>
void runTablePass(char* line, Sink& sink) {
  std::size_t passedOver = passedOverRun<Pass>(line);
  if (line[passedOver] == '\0') {
    sink.put(line, passedOver);
    sink.end();
    return;
  }
  const KeyFinder table(Pass::table());
  LineRewriter<Sink> rewriter(line, sink);
  while (!rewriter.atEnd()) {
    passedOver = passedOverRun<Pass>(rewriter.rest());
    if (passedOver > 0) {
      rewriter.keep(passedOver);
      continue;
    }
    const KeyTable::Entry* entry = table.find(rewriter.rest());
    if (entry == nullptr) {
      rewriter.skip(Pass::missLength(rewriter.rest()));
      continue;
    }
    rewriter.skip(entry->key.size());
    rewriter.emit(entry->value.data(), entry->value.size());  // cut at 1023 bytes when it grows
  }
  rewriter.finish();
}
