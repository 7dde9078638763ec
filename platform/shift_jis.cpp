// platform/shift_jis.cpp - Shift-JIS (CP932) <-> UTF-8 through the C library's iconv.
#include "platform/shift_jis.h"

#include <iconv.h>

#include <cerrno>

#include "platform/iconv_chunks.h"

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; bad input bytes become "?"; returns the bytes kept back.
  std::size_t run(const char* data, std::size_t size, bool final, std::string& out,
                  std::size_t badStep) {
    if (!ok()) {
      out.append(data, size);
      return 0;
    }
    char* in = const_cast<char*>(data);
    std::size_t inLeft = size;
    while (inLeft > 0) {
      const int stop = appendIconv(cd_, in, inLeft, out);
      if (stop == 0) break;
      if (stop == EINVAL && !final) return inLeft;
      out += '?';
      const std::size_t skip = inLeft < badStep ? inLeft : badStep;
      in += skip;
      inLeft -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return 0;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::size_t appendShiftJisAsUtf8(const char* data, std::size_t size, bool final, std::string& out) {
  static Converter converter("UTF-8", "CP932");
  return converter.run(data, size, final, out, 1);
}

std::size_t appendUtf8AsShiftJis(const char* data, std::size_t size, bool final, std::string& out) {
  static Converter converter("CP932", "UTF-8");
  return converter.run(data, size, final, out, 1);
}

// Where a piece of a line too long for the buffer ends: behind the last blank (full
// width, half width or TAB) or "." that fits, so that neither a double-byte character nor
// a dot group is split; without one, behind the last whole character.
std::size_t shiftJisPieceLength(const char* text, std::size_t size, std::size_t room) {
  std::size_t at = 0;
  std::size_t lastBreak = 0;
  while (at < size) {
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t length = isLeadByte(c) && at + 1 < size ? 2 : 1;
    if (at + length > room) break;
    const bool isBreak = length == 1 ? (c == ' ' || c == '\t' || c == '.')
                                     : (c == 0x81 && static_cast<unsigned char>(text[at + 1]) == 0x40);
    at += length;
    if (isBreak) lastBreak = at;
  }
  if (lastBreak > 0) return lastBreak;
  if (at > 0) return at;
  return isLeadByte(static_cast<unsigned char>(text[0])) && size > 1 ? 2 : 1;  // no room even for one
}
