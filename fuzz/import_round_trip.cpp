// fuzz/import_round_trip.cpp - import, check, export, import again, compare.
#include "fuzz/import_round_trip.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "pagefile/base_format.h"
#include "platform/console.h"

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

int layoutOf(const std::string& base) {
  int code = 0;
  for (int i = LayoutOffset; i < LayoutOffset + 4; ++i) code = code * 10 + (base[i] - '0');
  return code;
}

}  // namespace

void checkImportRoundTrip(const ImportFormat& format, const std::uint8_t* data, std::size_t size, int layoutCode) {
  startQuietRun();
  const std::string ext = format.extension;
  const std::string in = fuzzDir() + "/IN." + ext, out = fuzzDir() + "/OUT.BSE", mid = fuzzDir() + "/MID." + ext,
                    back = fuzzDir() + "/BACK.BSE";
  std::remove(out.c_str());
  writeBytes(in, std::string(reinterpret_cast<const char*>(data), size));
  if (format.import(in.c_str(), out.c_str(), layoutCode) != 0) {
    if (::access(out.c_str(), F_OK) == 0) std::abort();  // nothing written, not even created
    return;
  }
  const std::string base = readBytes(out);
  if (!headerAccepted(out)) std::abort();
  checkBody(base);
  startQuietRun();
  if (format.exportBase(out.c_str(), mid.c_str()) != 0) std::abort();
  startQuietRun();
  if (format.import(mid.c_str(), back.c_str(), layoutOf(base)) != 0 || readBytes(back) != base) std::abort();
}
