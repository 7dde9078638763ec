// fuzz/fuzz_editor.cpp - the editor on arbitrary console input over an arbitrary BASE file.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"

namespace {

// Every line ends with CR LF and no 0x1A cuts the text short.
bool wellFormed(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1A') return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;  // bounded input, bounded time
  const std::vector<std::string> parts = splitInput(data, size, 2);
  const std::string dir = fuzzDir();
  const std::string path = dir + "/EDIT.BSE";
  std::remove(path.c_str());
  const bool exists = !parts[0].empty();
  if (exists) writeBytes(path, parts[0]);
  const int status = runProgramInProcess({"tactiko", "EDIT.BSE"}, parts[1]);
  const std::string after = readBytes(path);
  if (status != 0 && exists && after != parts[0]) std::abort();  // a refused file is left as it was
  if (status == 0 && !headerAccepted(path)) std::abort();  // a normal end leaves a valid header
  // What the editor writes keeps a well-formed file well-formed.
  if (status == 0 && wellFormed(parts[0]) && !wellFormed(readBytes(path))) std::abort();
  return 0;
}
