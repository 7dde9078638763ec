// tables/table_pass.h - one pass of a character-to-dots table over a line, into a buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/table_data.h"
#include "platform/shift_jis.h"
#include "tables/byte_scan.h"
#include "tables/closing_passes.h"
#include "tables/drop_record.h"
#include "tables/first_matching_key.h"
#include "tables/line_rewriter.h"
#include "tables/table_reader.h"

static_assert(ValueSlack >= TextSlack, "table values are copied in moves of TextSlack bytes");

// ZEN2NUM.DAT looks up every character that begins with a byte of 0x80 or above; a
// character with no entry goes whole, two bytes for a lead byte with a byte behind it.
struct FullWidthPass {
  static constexpr bool isLookedUp(unsigned char c) { return c >= 0x80; }
  // The bytes that end a run of passed-over bytes: looked up, or the NUL.
  static std::uint32_t runEnds(const byte_scan::Sixteen& bytes) { return bytes.highs() | bytes.equalTo('\0'); }
  static std::size_t missLength(const char* rest) {
    return isLeadByte(static_cast<unsigned char>(rest[0])) && rest[1] != '\0' ? 2 : 1;
  }
  static const KeyTable& table() { return currentZen2Num(); }
};

// HAN2NUM.DAT looks up every byte but the Notation's own characters, which it leaves for
// the token loops; a byte with no entry goes alone.
struct HalfWidthPass {
  static constexpr bool isLookedUp(unsigned char c) {
    return !((c >= '1' && c <= '6') || c == '.' || c == '/' || c == '*' || c == ';');
  }
  static std::uint32_t runEnds(const byte_scan::Sixteen& bytes) {
    const std::uint32_t notation =
        bytes.between('1', '6') | bytes.between('.', '/') | bytes.equalTo('*') | bytes.equalTo(';');
    return ~notation & 0xFFFF;  // the NUL is no Notation byte either
  }
  static std::size_t missLength(const char*) { return 1; }
  static const KeyTable& table() { return currentHan2Num(); }
};

template <typename Pass>
bool hasLookedUpByte(const char* text) {
  while (*text != '\0' && !Pass::isLookedUp(static_cast<unsigned char>(*text))) ++text;
  return *text != '\0';
}

// Rewrites line into out: at every looked-up place the key gives way to its value, which
// is not looked up again; a character no key matches is dropped and the one behind it is
// looked at next and noted in drops. line is read and may be cut. A line with nothing to
// look up is copied as it is, without reading the table. True when the 1023 bytes cut
// anything off.
template <typename Pass>
bool runTablePass(TextBuffer& line, TextBuffer& out, LineDrops& drops) {
  out.clear();
  if (!hasLookedUpByte<Pass>(line.text())) {
    out.put(line.text(), line.size());
    out.end();
    return false;
  }
  const KeyTable& table = Pass::table();
  const char removed = removedByte(table);
  const char kept = keptByte(table);
  const auto runEnds = [kept](const byte_scan::Sixteen& bytes) {
    const std::uint32_t keptHere = kept != '\0' ? bytes.equalTo(kept) : 0;
    return Pass::runEnds(bytes) & ~keptHere;
  };
  LineRewriter rewriter(line.text(), out);
  while (!rewriter.atEnd()) {
    const char front = rewriter.rest()[0];
    const bool settled = front != '\0' && (front == removed || front == kept);
    if (!Pass::isLookedUp(static_cast<unsigned char>(front)) || settled) {
      rewriter.keepRun(runEnds, removed);  // the bytes passed over, and the settled ones
      continue;
    }
    const KeyMatch* match = findFirstKey(table, rewriter.rest());
    if (match == nullptr) {
      const std::size_t missed = Pass::missLength(rewriter.rest());
      noteDroppedCharacter(drops, rewriter.rest(), missed);  // no table holds it
      rewriter.skip(missed);
      continue;
    }
    rewriter.skip(match->keyLength);
    rewriter.emitWithSlack(match->value, match->valueLength);  // cut at 1023 bytes when it grows
  }
  rewriter.finish();
  return rewriter.wasCut();
}

// The table pass and its closing passes: the result is in text, or in spare when the
// closing passes had something to change; cut is set when the 1023 bytes cut anything off,
// and what no table holds is noted in drops.
template <typename Pass>
TextBuffer& translateText(TextBuffer& line, TextBuffer& text, TextBuffer& spare, bool& cut, LineDrops& drops) {
  cut = runTablePass<Pass>(line, text, drops) || cut;
  return tidyText(text, spare, cut);
}
