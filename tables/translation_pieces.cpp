// tables/translation_pieces.cpp - a line put together from what each stretch of it becomes.
//
// Each pass after the full-width pass works from left to right and, at a place where the
// text so far ends in ".", carries nothing across it but that "." (the closing passes
// look one byte back, the normaliser one byte back and one ahead). So when a stretch of
// the line ends in "." after every pass, and no lookup of the half-width table within it
// needs a byte behind it, the passes give it the same whatever comes after it, and what
// comes after it is given the same as behind any other ".": a stretch can go through the
// passes alone, behind a "." of its own. What can still differ is where a pass would cut
// the line at 1023 bytes, so each stretch brings what it adds towards each cut, and a
// line that could reach one is left to the passes over the whole line.
#include "tables/translation_pieces.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tables/cell_table.h"
#include "tables/closing_passes.h"
#include "tables/table_pass.h"
#include "tables/table_reader.h"

namespace {

// What the passes after the full-width pass make of a stretch.
struct Stretch {
  PassTotals totals;         // what it adds; mostAhead within it, from its start
  TextBuffer translated;     // the result
  bool groupsOnly = false;   // nothing in it but dot groups (no "/" or "*")
  bool beginsPlain = false;  // the same at the start of a line: no dot or set-apart byte first
};

enum class Outcome { Done, NotYet, Broken };

bool endsInDot(const TextBuffer& text) { return text.size() > 0 && text.text()[text.size() - 1] == '.'; }

// The closing passes (with the normaliser's separation when separate) over text behind a
// "." when behindDot, so that out gets what they give the text in a line after a ".";
// split gets what it adds to their split text.
bool closeBehind(const char* text, std::size_t n, bool behindDot, bool separate, std::size_t closeLine,
                 TextBuffer& out, std::size_t& split) {
  TextBuffer in;
  if (behindDot) in.put('.');
  in.put(text, n);
  in.end();
  TextBuffer all;
  ClosingPasses passes(all);
  if (separate) {
    passes.putSeparated(in.text(), in.size());
    passes.closeLastGroup(closeLine);
  } else {
    passes.putAsIs(in.text(), in.size());
  }
  passes.end();
  const std::size_t lead = behindDot ? 1 : 0;
  if (passes.wasCut() || all.size() < lead || (behindDot && all.text()[0] != '.')) return false;
  out.clear();
  out.put(all.text() + lead, all.size() - lead);
  out.end();
  split = passes.splitSize() - lead;
  return true;
}

// The half-width pass over a normalised stretch alone. Before the end of the line each
// lookup must be decided within the stretch; a byte no entry holds leaves the line to
// the passes, which report it.
Outcome halfWidthAlone(const KeyFinder& table, const TextBuffer& text, bool atLineEnd, TextBuffer& out, long& peak) {
  out.clear();
  long written = 0;
  const char* bytes = text.text();
  for (std::size_t read = 0; read < text.size();) {
    if (!HalfWidthPass::isLookedUp(static_cast<unsigned char>(bytes[read]))) {
      out.put(bytes[read++]);
      ++written;
      continue;
    }
    if (!atLineEnd && !table.trie().resolvesWithin(bytes + read, text.size() - read)) return Outcome::NotYet;
    const KeyMatch* match = table.find(bytes + read);
    if (match == nullptr) return Outcome::Broken;
    read += match->keyLength;
    out.put(match->value, match->valueLength);
    written += match->valueLength;
    peak = std::max(peak, written - static_cast<long>(read));
  }
  out.end();
  return Outcome::Done;
}

// The closing passes, the normaliser, the half-width pass and its closing passes over
// bytes of the line after the full-width pass. lineTidied is what comes before them
// after the first closing passes, for the "." the normaliser appends to the line.
Outcome translateStretch(const char* bytes, std::size_t n, bool behindDot, bool atLineEnd, std::size_t lineTidied,
                         const KeyFinder& halfWidth, Stretch& out) {
  const bool mustEndInDot = !atLineEnd;
  if (mustEndInDot && (n == 0 || bytes[n - 1] != '.')) return Outcome::NotYet;
  PassTotals& totals = out.totals;
  TextBuffer tidied;
  if (!closeBehind(bytes, n, behindDot, false, 0, tidied, totals.tidySplit)) return Outcome::Broken;
  if (mustEndInDot && !endsInDot(tidied)) return Outcome::NotYet;
  const std::size_t lineSize = atLineEnd ? lineTidied + tidied.size() : 0;  // only the end closes the line
  TextBuffer normalised;
  if (!closeBehind(tidied.text(), tidied.size(), behindDot, true, lineSize, normalised, totals.split)) {
    return Outcome::Broken;
  }
  if (mustEndInDot && !endsInDot(normalised)) return Outcome::NotYet;
  TextBuffer translated;
  const Outcome halfWidthOutcome = halfWidthAlone(halfWidth, normalised, atLineEnd, translated, totals.mostAhead);
  if (halfWidthOutcome != Outcome::Done) return halfWidthOutcome;
  if (mustEndInDot && !endsInDot(translated)) return Outcome::NotYet;
  if (!closeBehind(translated.text(), translated.size(), behindDot, false, 0, out.translated, totals.finalSplit)) {
    return Outcome::Broken;
  }
  totals.fullWidth = n;
  totals.tidied = tidied.size();
  totals.normalised = normalised.size();
  totals.ahead = static_cast<long>(translated.size()) - static_cast<long>(normalised.size());
  totals.translated = out.translated.size();
  const char* result = out.translated.text();
  out.groupsOnly = std::strpbrk(result, "/*") == nullptr;
  out.beginsPlain = n > 0 && bytes[0] != '.' && !byte_scan::isSetApart(bytes[0]) && translated.size() > 0 &&
                    translated.text()[0] != '.';
  return Outcome::Done;
}

// A value of the full-width table that goes through the passes alone, as found the first
// time it was met: the pieces by entry number, for the two tries they were worked out with,
// their bytes in one block, each run of them with room to copy it in one move.
struct Piece {
  enum class State : std::uint8_t { Unknown, Usable, Unusable };
  State state = State::Unknown;
  bool beginsPlain = false;
  bool groupsOnly = false;
  PassTotals totals;
  std::uint32_t translated = 0;  // where its translation lies in the block, and its groups
  std::uint32_t groups = 0;
  std::uint32_t groupCount = 0;
};

struct PieceMemo {
  std::uint64_t fullWidth = 0;
  std::uint64_t halfWidth = 0;
  std::vector<Piece> pieces;
  std::string bytes;
};

PieceMemo memo;

std::uint32_t storeBytes(const char* bytes, std::size_t n) {
  const auto at = static_cast<std::uint32_t>(memo.bytes.size());
  memo.bytes.append(bytes, n);
  memo.bytes.append(TextSlack, '\0');
  return at;
}

// The dot bits of every group of text, an unclosed last group included; a "." that
// closes no group is passed over, as the token loops pass over it.
std::string groupBits(const char* text) {
  std::string bits;
  while (*text != '\0') {
    if (*text == '.') {
      ++text;
      continue;
    }
    const char* close = nullptr;
    bits += static_cast<char>(readDotGroup(text, close, false));
    text = *close != '\0' ? close + 1 : close;
  }
  return bits;
}

void workOut(const KeyMatch& value, const KeyFinder& halfWidth, Piece& piece) {
  piece.state = Piece::State::Unusable;
  Stretch stretch;
  if (translateStretch(value.value, value.valueLength, true, false, 0, halfWidth, stretch) != Outcome::Done) return;
  piece.totals = stretch.totals;
  piece.beginsPlain = stretch.beginsPlain;
  piece.groupsOnly = stretch.groupsOnly;
  piece.translated = storeBytes(stretch.translated.text(), stretch.translated.size());
  const std::string bits = groupBits(stretch.translated.text());
  piece.groups = storeBytes(bits.data(), bits.size());
  piece.groupCount = static_cast<std::uint32_t>(bits.size());
  piece.state = Piece::State::Usable;
}

void addTotals(PassTotals& line, const PassTotals& part) {
  line.fullWidth += part.fullWidth;
  line.tidied += part.tidied;
  line.tidySplit += part.tidySplit;
  line.split += part.split;
  line.normalised += part.normalised;
  line.mostAhead = std::max(line.mostAhead, line.ahead + part.mostAhead);
  line.ahead += part.ahead;
  line.translated += part.translated;
  line.finalSplit += part.finalSplit;
}

// No pass would cut the line: every split text, and the half-width pass at its furthest
// ahead, stays within 1023 bytes. closing counts the "." the normaliser appends.
bool withinCuts(const PassTotals& totals, std::size_t closing) {
  if (totals.fullWidth > MaxLineText || totals.tidySplit > MaxLineText) return false;
  if (totals.split + closing > MaxLineText || totals.finalSplit > MaxLineText) return false;
  const long room = static_cast<long>(MaxLineText) - static_cast<long>(totals.normalised);
  return totals.mostAhead <= room && totals.ahead <= room;
}

}  // namespace

const KeyFinder& PieceAssembler::halfWidth() {
  if (halfWidth_) return *halfWidth_;
  halfWidth_.emplace(currentHan2Num());
  const KeyTrie& fullWidth = trieOf(currentZen2Num());
  if (memo.fullWidth != fullWidth.generation || memo.halfWidth != halfWidth_->trie().generation) {
    memo.fullWidth = fullWidth.generation;
    memo.halfWidth = halfWidth_->trie().generation;
    memo.pieces.assign(fullWidth.matches.size(), Piece{});
    memo.bytes.clear();
  }
  return *halfWidth_;
}

void PieceAssembler::matched(std::uint32_t entry, const KeyMatch& match) {
  if (broken_) return;
  const KeyFinder& table = halfWidth();
  if (stretchOpen_) {
    kept(match.value, match.valueLength);
    return;
  }
  Piece& piece = memo.pieces[entry];
  if (piece.state == Piece::State::Unknown) workOut(match, table, piece);
  const bool atStart = totals_.fullWidth == 0;
  if (piece.state != Piece::State::Usable || (atStart && !piece.beginsPlain)) {
    kept(match.value, match.valueLength);
    return;
  }
  addTotals(totals_, piece.totals);
  text_.putWithSlack(memo.bytes.data() + piece.translated, piece.totals.translated);
  if (!piece.groupsOnly || groups_.count + piece.groupCount > DotGroups::Capacity) {
    groups_.count = DotGroups::Capacity + 1;  // the groups alone no longer tell the line
  } else {
    copyWithSlack(reinterpret_cast<char*>(groups_.bits + groups_.count), memo.bytes.data() + piece.groups, piece.groupCount);
    groups_.count += piece.groupCount;
  }
}

void PieceAssembler::kept(const char* bytes, std::size_t n) {
  if (broken_ || n == 0) return;
  if (!stretchOpen_) {
    stretchOpen_ = true;
    stretchAtStart_ = totals_.fullWidth == 0;
    stretch_.clear();
  }
  if (stretch_.size() + n > MaxLineText) {  // the full-width pass cuts the line then
    broken_ = true;
    return;
  }
  stretch_.put(bytes, n);
  if (bytes[n - 1] == '.') closeStretch(false);  // a stretch can only end behind a "."
}

bool PieceAssembler::closeStretch(bool atLineEnd) {
  // Each try goes over the whole stretch; a line whose stretches keep failing to close is
  // left to the passes rather than tried again and again.
  if (++tries_ > MaxTries) {
    broken_ = true;
    return false;
  }
  stretch_.end();
  Stretch done;
  const Outcome outcome = translateStretch(stretch_.text(), stretch_.size(), !stretchAtStart_, atLineEnd, totals_.tidied,
                                           halfWidth(), done);
  if (outcome == Outcome::Broken) broken_ = true;
  if (outcome != Outcome::Done) return false;
  addTotals(totals_, done.totals);
  text_.put(done.translated.text(), done.translated.size());
  const std::string bits = groupBits(done.translated.text());
  if (!done.groupsOnly || groups_.count + bits.size() > DotGroups::Capacity) {
    groups_.count = DotGroups::Capacity + 1;
  } else {
    std::memcpy(groups_.bits + groups_.count, bits.data(), bits.size());
    groups_.count += bits.size();
  }
  stretchOpen_ = false;
  return true;
}

bool PieceAssembler::finish(TextBuffer& text, DotGroups* groups) {
  if (broken_) return false;
  std::size_t closing = 0;
  if (stretchOpen_) {
    if (!closeStretch(true)) return false;
  } else if (totals_.tidied > 0 && totals_.tidied < MaxLineText) {
    closing = 2;  // the appended "." and the dot split in front of it, collapsed away again
  }
  if (!withinCuts(totals_, closing)) return false;
  text_.end();
  text.clear();
  text.put(text_.text(), text_.size());
  text.end();
  if (groups != nullptr) {
    if (groups_.count > DotGroups::Capacity) {
      groups->count = DotGroups::Capacity + 1;
    } else {
      std::memcpy(groups->bits, groups_.bits, groups_.count);
      groups->count = groups_.count;
    }
  }
  return true;
}
