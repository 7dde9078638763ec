// platform/control_filter.cpp - escape sequences and control characters out of console input.
#include "platform/control_filter.h"

namespace {

bool isControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F; }
bool inRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

}  // namespace

void ControlFilter::append(const char* data, std::size_t size, std::string& out) {
  for (std::size_t i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    switch (step_) {
      case Step::Text: break;
      case Step::Escape:
        if (c == '[') {
          step_ = Step::Csi;
          continue;
        }
        if (c == 'O') {
          step_ = Step::Ss3;
          continue;
        }
        if (inRange(c, 0x20, 0x2F)) {
          step_ = Step::EscapeIntermediate;
          continue;
        }
        step_ = Step::Text;
        if (inRange(c, 0x30, 0x7E)) continue;  // the one character of the sequence
        break;  // a byte no sequence holds: taken as it comes
      case Step::EscapeIntermediate:
        if (inRange(c, 0x20, 0x2F)) continue;
        step_ = Step::Text;
        if (inRange(c, 0x30, 0x7E)) continue;
        break;
      case Step::Csi:
        if (inRange(c, 0x20, 0x3F)) continue;  // parameters and intermediates
        step_ = Step::Text;
        if (inRange(c, 0x40, 0x7E)) continue;  // the final byte
        break;  // a broken sequence ends before the byte that broke it
      case Step::Ss3:
        step_ = Step::Text;
        if (inRange(c, 0x20, 0x7E)) continue;
        break;
    }
    if (c == 0x1B) {
      step_ = Step::Escape;
      continue;
    }
    if (!isControl(c)) out += static_cast<char>(c);
  }
}
