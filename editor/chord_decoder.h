// editor/chord_decoder.h - six-key chords to braille cells: F D S J K L are dots 1 to 6,
// Space alone is the blank cell.
#pragma once

#include <vector>

#include "platform/key_input.h"

enum class ChordMode {
  Window,   // a chord is every chord key pressed within a window after its first key
  Release,  // a chord ends when all its keys are released (the terminal reports releases)
};

// One result of the decoder: a finished cell, or a key that is no chord key.
struct ChordOutput {
  bool isCell = false;
  int dots = 0;    // isCell: dot bits, dot 1 = bit 0; 0 is the blank cell
  KeyEvent key;    // !isCell: the key, in the order it came
};

// Dot bit of a chord key (Space gives ChordSpace), 0 for any other key.
constexpr int ChordSpace = 1 << 6;
int chordBit(const KeyEvent& key);

class ChordDecoder {
 public:
  ChordDecoder(ChordMode mode, long windowMs) : mode_(mode), windowMs_(windowMs) {}
  // Takes one key event; a cell it completes and the keys that are no chord keys are
  // appended to out in their order.
  void feed(const KeyEvent& key, std::vector<ChordOutput>& out);
  // Window mode: the time at which the open chord is complete; -1 when none is open.
  long deadline() const;
  // Completes the open chord when nowMs has reached its deadline.
  void expire(long nowMs, std::vector<ChordOutput>& out);
  ChordMode mode() const { return mode_; }

 private:
  void finish(std::vector<ChordOutput>& out);
  void feedWindow(const KeyEvent& key, int bit, std::vector<ChordOutput>& out);
  void feedRelease(const KeyEvent& key, int bit, std::vector<ChordOutput>& out);

  ChordMode mode_;
  long windowMs_;
  int chord_ = 0;       // bits of the chord keys pressed since the chord began
  int held_ = 0;        // release mode: chord keys down now
  long startMs_ = -1;   // window mode: time of the chord's first key, -1 none open
};
