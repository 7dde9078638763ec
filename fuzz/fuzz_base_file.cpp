// fuzz/fuzz_base_file.cpp - the header reader and position counting on arbitrary BASE bytes.
#include <cstdint>
#include <cstdlib>

#include "frame/run_state.h"
#include "fuzz/fuzz_support.h"
#include "pagefile/header.h"
#include "pagefile/position.h"
#include "platform/text_stream.h"

namespace {

// A reader that passes over stray 0x1A bytes gets every byte but CR and 0x1A up to the
// run of 0x1A that ends the file, and counts the 0x1A bytes it passed.
void checkStrayEndMarks(const std::string& path, const std::string& bytes, int limit) {
  std::size_t end = bytes.size();
  while (end > 0 && bytes[end - 1] == DosEndOfFile) --end;
  std::string expected;
  long marks = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (bytes[i] == DosEndOfFile) ++marks;
    else if (bytes[i] != '\r') expected += bytes[i];
  }
  TextStream stream;
  if (!stream.open(path.c_str(), "r")) std::abort();
  stream.passStrayEndMarks();
  std::string got;
  char buf[64];
  for (int n; (n = stream.readLine(buf, limit)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  if (got != expected || stream.takeStrayEndMarks() != marks) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  startRun();
  const std::string path = fuzzDir() + "/FUZZ.BSE";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  writeBytes(path, bytes);
  checkStrayEndMarks(path, bytes, size > 1 ? 2 + data[1] % 60 : 64);
  if (!state.brailleFile.open(path.c_str(), "r+")) return 0;
  if (size > 0) state.place.linesPerPage = static_cast<std::int16_t>(data[0] % 30);  // also 0
  if (readOrCreateHeader() != 0) {
    state.brailleFile.close();
    if (readBytes(path) != bytes) std::abort();  // a refused file is never written to
    return 0;
  }
  const long length = state.brailleFile.length();
  // An accepted header ends with CR LF, so the body starts where every reader looks for it.
  char lineEnd[2] = {};
  if (state.brailleFile.readStoredBytes(512, lineEnd, 2) != 2 || lineEnd[0] != '\r' || lineEnd[1] != '\n') std::abort();
  for (std::size_t i = 0; i < 8 && i < size; ++i) {
    positionFromOffset(static_cast<long>(data[i]) * 37 % (length + 50));
    if (state.place.cell < 0 || state.place.line < 0 || (state.place.linesPerPage > 0 && state.place.line >= state.place.linesPerPage)) std::abort();
  }
  positionFromOffset(length);
  updatePageCount();
  state.brailleFile.close();
  if (!headerAccepted(path)) std::abort();  // the writes kept the header valid
  return 0;
}
