// fuzz/fuzz_console.cpp - console lines from arbitrary bytes, in both encodings and at
// any limit: every piece fits its buffer, holds no control byte and no broken character.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/shift_jis.h"

namespace {

bool isRemovedByte(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F || c == 0x1B; }

// A piece cut before its line end never ends inside a double-byte character.
bool endsOnACharacter(const char* piece) {
  std::size_t at = 0;
  const std::size_t length = std::strlen(piece);
  while (at < length) at += isLeadByte(static_cast<unsigned char>(piece[at])) ? 2 : 1;
  return at == length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 8192) return 0;
  const int limit = 2 + data[0] % 64;
  std::string out;
  consoleUseForTest(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), &out);
  setConsoleEncoding((data[0] & 0x80) != 0 ? ConsoleEncoding::Utf8 : ConsoleEncoding::ShiftJis);
  char buf[80];
  std::memset(buf, 'x', sizeof buf);
  while (consoleReadLine(buf, limit)) {
    const std::size_t length = std::strlen(buf);
    if (length > static_cast<std::size_t>(limit - 1)) std::abort();
    for (std::size_t i = 0; i < length; ++i) {
      if (isRemovedByte(static_cast<unsigned char>(buf[i]))) std::abort();
    }
    if (consoleLineGoesOn() && limit > 2 && !endsOnACharacter(buf)) std::abort();
  }
  takeConsoleLoss();
  resetConsole();
  return 0;
}
