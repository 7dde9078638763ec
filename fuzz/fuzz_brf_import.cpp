// fuzz/fuzz_brf_import.cpp - BRF import on arbitrary bytes, with or without a layout: a
// refused file leaves nothing, an accepted one gives a valid BASE file of code characters
// that exports and imports back to itself.
#include <cstdint>

#include "brf/brf_export.h"
#include "brf/brf_import.h"
#include "fuzz/import_round_trip.h"

namespace {

int importFile(const char* in, const char* base, int layoutCode) {
  ImportOptions options;
  options.brfPath = in;
  options.basePath = base;
  options.layoutCode = layoutCode;
  return importBrf(options);
}

int exportFile(const char* base, const char* out) {
  ExportOptions options;
  options.basePath = base;
  options.brfPath = out;
  return exportBrf(options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the layout: the file's own, or one of 2 to 41 cells and lines.
  const int layoutCode = size > 0 && data[0] % 2 == 1 ? (2 + data[0] % 40) * 100 + 2 + data[0] / 7 % 40 : 0;
  checkImportRoundTrip({"BRF", importFile, exportFile}, data, size, layoutCode);
  return 0;
}
