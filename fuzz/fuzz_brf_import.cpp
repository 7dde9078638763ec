// fuzz/fuzz_brf_import.cpp - BRF import on arbitrary bytes, with or without a layout: a
// refused file leaves nothing, an accepted one gives a valid BASE file of code characters
// that exports and imports back to itself.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "brf/brf_export.h"
#include "brf/brf_import.h"
#include "fuzz/fuzz_support.h"
#include "platform/console.h"
#include "pagefile/base_format.h"

namespace {

// The tool's messages are not the fuzzer's to show.
void startQuietRun() {
  startRun();
  static std::string output;
  output.clear();
  consoleUseForTest("", &output);
}

void checkBody(const std::string& base) {
  for (std::size_t i = BodyOffset; i < base.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(base[i]);
    if (c != '\r' && c != '\n' && (c < 0x20 || c > 0x5F)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  startQuietRun();
  const std::string in = fuzzDir() + "/IN.BRF", out = fuzzDir() + "/OUT.BSE", mid = fuzzDir() + "/MID.BRF",
                    back = fuzzDir() + "/BACK.BSE";
  std::remove(out.c_str());
  writeBytes(in, std::string(reinterpret_cast<const char*>(data), size));
  ImportOptions options;
  options.brfPath = in.c_str();
  options.basePath = out.c_str();
  // The first byte picks the layout: the file's own, or one of 2 to 41 cells and lines.
  if (size > 0 && data[0] % 2 == 1) options.layoutCode = (2 + data[0] % 40) * 100 + 2 + data[0] / 7 % 40;
  if (importBrf(options) != 0) {
    if (::access(out.c_str(), F_OK) == 0) std::abort();  // nothing written, not even created
    return 0;
  }
  const std::string base = readBytes(out);
  if (!headerAccepted(out)) std::abort();
  checkBody(base);
  startQuietRun();
  ExportOptions there;
  there.basePath = out.c_str();
  there.brfPath = mid.c_str();
  if (exportBrf(there) != 0) std::abort();
  startQuietRun();
  ImportOptions again;
  again.brfPath = mid.c_str();
  again.basePath = back.c_str();
  again.layoutCode = 0;
  for (int i = LayoutOffset; i < LayoutOffset + 4; ++i) again.layoutCode = again.layoutCode * 10 + (base[i] - '0');
  if (importBrf(again) != 0 || readBytes(back) != base) std::abort();
  return 0;
}
