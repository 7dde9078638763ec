// fuzz/import_round_trip.h - what the BRF and PEF import targets check of every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One format's import and export, each a whole run of the tool's step (0 on success).
struct ImportFormat {
  const char* extension;  // "BRF", "PEF": the names of the files in the fuzz directory
  int (*import)(const char* in, const char* base, int layoutCode);  // layoutCode 0: the file's own
  int (*exportBase)(const char* base, const char* out);
};

// The input imported (with layoutCode): a refused one leaves no BASE file, not even an
// empty one; an accepted one is a BASE file whose header the program takes and whose body
// holds only code characters and line ends, and exporting it and importing that with its
// own layout gives the same bytes. Aborts otherwise.
void checkImportRoundTrip(const ImportFormat& format, const std::uint8_t* data, std::size_t size, int layoutCode);
