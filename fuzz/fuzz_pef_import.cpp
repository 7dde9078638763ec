// fuzz/fuzz_pef_import.cpp - PEF import on arbitrary documents: a refused one leaves
// nothing, an accepted one gives a valid BASE file of code characters, and exporting that
// as PEF and importing it again gives the same BASE file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "brf/pef_export.h"
#include "brf/pef_import.h"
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

int layoutOf(const std::string& base) {
  int code = 0;
  for (int i = LayoutOffset; i < LayoutOffset + 4; ++i) code = code * 10 + (base[i] - '0');
  return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  startQuietRun();
  const std::string in = fuzzDir() + "/IN.PEF", out = fuzzDir() + "/OUT.BSE", mid = fuzzDir() + "/MID.PEF",
                    back = fuzzDir() + "/BACK.BSE";
  std::remove(out.c_str());
  writeBytes(in, std::string(reinterpret_cast<const char*>(data), size));
  PefImportOptions options;
  options.pefPath = in.c_str();
  options.basePath = out.c_str();
  if (importPef(options) != 0) {
    if (::access(out.c_str(), F_OK) == 0) std::abort();  // nothing written, not even created
    return 0;
  }
  const std::string base = readBytes(out);
  if (!headerAccepted(out)) std::abort();
  for (std::size_t i = BodyOffset; i < base.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(base[i]);
    if (c != '\r' && c != '\n' && (c < 0x20 || c > 0x5F)) std::abort();
  }
  startQuietRun();
  PefExportOptions there;
  there.basePath = out.c_str();
  there.pefPath = mid.c_str();
  if (exportPef(there) != 0) std::abort();
  startQuietRun();
  PefImportOptions again;
  again.pefPath = mid.c_str();
  again.basePath = back.c_str();
  again.layoutCode = layoutOf(base);
  if (importPef(again) != 0 || readBytes(back) != base) std::abort();
  return 0;
}
