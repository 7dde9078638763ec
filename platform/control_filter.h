// platform/control_filter.h - what a terminal sends besides text, taken out of console input.
//
// Escape sequences as ECMA-48 frames them (CSI up to its final byte, ESC O and one
// character, ESC and one character otherwise), C0 controls but TAB and the line end, and
// DEL are removed. The text around them is kept byte for byte, in either encoding: no
// Shift-JIS or UTF-8 byte of a character lies in the ranges removed.
#pragma once

#include <cstddef>
#include <string>

class ControlFilter {
 public:
  // Appends data without its controls to out; a sequence cut at the end of data goes on
  // in the next call.
  void append(const char* data, std::size_t size, std::string& out);
  // Forgets a sequence begun and not finished.
  void reset() { step_ = Step::Text; }

 private:
  enum class Step { Text, Escape, EscapeIntermediate, Csi, Ss3 };
  Step step_ = Step::Text;
};
