// editor/chord_decoder.cpp - chords by time window or by key releases.
#include "editor/chord_decoder.h"

namespace {

constexpr char ChordKeys[] = "fdsjkl";  // dots 1 to 6, the home row of both hands
constexpr int DotMask = ChordSpace - 1;

}  // namespace

int chordBit(const KeyEvent& key) {
  if (key.kind != KeyKind::Text) return 0;
  // A reported key counts by its key, so Caps Lock does not matter; Shift makes it text.
  if (key.reported && key.shifted) return 0;
  const char32_t code = key.reported ? key.code : key.text.size() == 1 ? static_cast<char32_t>(key.text[0]) : 0;
  if (code == ' ') return ChordSpace;
  for (int dot = 0; ChordKeys[dot] != '\0'; ++dot) {
    if (code == static_cast<char32_t>(ChordKeys[dot])) return 1 << dot;
  }
  return 0;
}

void ChordDecoder::feed(const KeyEvent& key, std::vector<ChordOutput>& out) {
  if (key.kind == KeyKind::Modifier) return;
  // A plain byte in release mode (pasted, or from an input method) has no release to wait for.
  const int bit = mode_ == ChordMode::Release && !key.reported ? 0 : chordBit(key);
  if (mode_ == ChordMode::Window) feedWindow(key, bit, out);
  else feedRelease(key, bit, out);
}

long ChordDecoder::deadline() const { return startMs_ < 0 ? -1 : startMs_ + windowMs_; }

void ChordDecoder::expire(long nowMs, std::vector<ChordOutput>& out) {
  if (startMs_ >= 0 && nowMs >= deadline()) finish(out);
}

// An empty chord forms no cell; Space with dot keys adds no dot to them.
void ChordDecoder::finish(std::vector<ChordOutput>& out) {
  if (chord_ != 0) {
    ChordOutput cell;
    cell.isCell = true;
    cell.dots = chord_ & DotMask;
    out.push_back(cell);
  }
  chord_ = 0;
  held_ = 0;
  startMs_ = -1;
}

void ChordDecoder::feedWindow(const KeyEvent& key, int bit, std::vector<ChordOutput>& out) {
  if (key.action == KeyAction::Release) return;
  if (bit == 0) {  // any other key ends the chord and then counts itself
    finish(out);
    out.push_back(ChordOutput{false, 0, key});
    return;
  }
  if (key.action == KeyAction::Repeat) return;  // a reported repeat; plain bytes are all presses
  if (startMs_ >= 0 && key.timeMs >= deadline()) finish(out);
  if (startMs_ < 0) startMs_ = key.timeMs;
  chord_ |= bit;  // a key again inside the chord counts once
}

void ChordDecoder::feedRelease(const KeyEvent& key, int bit, std::vector<ChordOutput>& out) {
  if (bit == 0) {
    if (key.action == KeyAction::Release) return;
    finish(out);
    out.push_back(ChordOutput{false, 0, key});
    return;
  }
  if (key.action == KeyAction::Press) {
    held_ |= bit;
    chord_ |= bit;
  } else if (key.action == KeyAction::Release && (held_ & bit) != 0) {  // a release without a press is ignored
    held_ &= ~bit;
    if (held_ == 0) finish(out);
  }
}
