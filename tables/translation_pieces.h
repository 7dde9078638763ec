// tables/translation_pieces.h - a line put together from what each stretch of it becomes.
//
// Most of a book is kana and signs, each of which the full-width table turns into a few
// closed dot groups that the passes after it treat the same wherever they stand. Once the
// full-width pass has gone over a line, the rest of the translation is done stretch by
// stretch: a value that is known to translate on its own (a piece) is taken from what it
// was found to give before, and anything else (digits, whose marks reach into what
// follows; bytes passed over) is gathered into a stretch that goes through the passes by
// itself. Byte for byte the line comes out as the passes over the whole line give it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "frame/run_state.h"
#include "tables/key_lookup.h"
#include "tables/line_rewriter.h"

// The dot groups of a translated line, in order, as their dot bits (dot 1 = bit 0).
struct DotGroups {
  static constexpr std::size_t Capacity = WorkLineSize / 2;  // every group takes its byte and its "."
  std::uint8_t bits[Capacity + TextSlack];  // room to copy a piece's groups in one move
  std::size_t count = 0;
};

// What the passes after the full-width pass add up to on a line so far, against their
// cuts at 1023 bytes.
struct PassTotals {
  std::size_t fullWidth = 0;    // the line after the full-width pass
  std::size_t tidied = 0;       // after its closing passes
  std::size_t tidySplit = 0;    // the split text of those closing passes
  std::size_t split = 0;        // the normaliser's split text
  std::size_t normalised = 0;   // the normalised line
  long ahead = 0;               // how far the half-width pass has run ahead of its reading
  long mostAhead = 0;           // the most it ever runs ahead
  std::size_t translated = 0;   // the line after the half-width pass
  std::size_t finalSplit = 0;   // the split text of its closing passes
};

// Watches the full-width pass over a line and puts together what the rest of the
// translation makes of it. Takes the half-width table when it first needs it.
class PieceAssembler {
 public:
  PieceAssembler() = default;
  PieceAssembler(const PieceAssembler&) = delete;
  PieceAssembler& operator=(const PieceAssembler&) = delete;

  // The full-width pass matched the entry with this number.
  void matched(std::uint32_t entry, const KeyMatch& match);
  // The full-width pass kept these bytes as they were.
  void kept(const char* bytes, std::size_t n);

  // After a full-width pass over the line that cut nothing: true when the line could be
  // put together and no later pass would cut it or drop a byte; then text holds the
  // translated line and groups (when given) its dot groups.
  bool finish(TextBuffer& text, DotGroups* groups);

 private:
  void openStretch(const char* bytes, std::size_t n);
  bool closeStretch(bool atLineEnd);
  const KeyFinder& halfWidth();

  static constexpr int MaxTries = 64;
  bool broken_ = false;           // the line is left to the passes
  int tries_ = 0;                 // stretches put through the passes on this line
  bool stretchOpen_ = false;
  bool stretchAtStart_ = false;   // the open stretch begins the line
  TextBuffer stretch_;            // its bytes after the full-width pass
  std::optional<KeyFinder> halfWidth_;
  TextBuffer text_;
  DotGroups groups_;
  PassTotals totals_;
};
