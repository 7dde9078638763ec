// fuzz/fuzz_pef_import.cpp - PEF import on arbitrary documents: a refused one leaves
// nothing, an accepted one gives a valid BASE file of code characters, and exporting that
// as PEF and importing it again gives the same BASE file.
#include <cstdint>

#include "brf/pef_export.h"
#include "brf/pef_import.h"
#include "fuzz/import_round_trip.h"

namespace {

int importFile(const char* in, const char* base, int layoutCode) {
  PefImportOptions options;
  options.pefPath = in;
  options.basePath = base;
  options.layoutCode = layoutCode;
  return importPef(options);
}

int exportFile(const char* base, const char* out) {
  PefExportOptions options;
  options.basePath = base;
  options.pefPath = out;
  return exportPef(options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkImportRoundTrip({"PEF", importFile, exportFile}, data, size, 0);
  return 0;
}
