// fuzz/fuzz_render.cpp - renderCell and substituteLine on arbitrary tables and code bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frame/run_state.h"
#include "platform/shift_jis.h"
#include "fuzz/fuzz_support.h"
#include "tables/render.h"
#include "tables/substitute.h"
#include "tables/table_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  startRun();
  const std::vector<std::string> parts = splitInput(data, size, 3);
  const std::string tenji = fuzzDir() + "/T.DAT", zen2zen = fuzzDir() + "/S.DAT";
  writeBytes(tenji, parts[0]);
  writeBytes(zen2zen, parts[1]);
  state.cellTableFile.open(tenji.c_str(), "r");
  state.zen2zenFile.open(zen2zen.c_str(), "r");
  loadCellTable();
  loadZen2Zen();
  state.render.text[0] = '\0';
  for (unsigned char code : parts[2]) {
    if (code == 0) {  // a line ends at its NUL, as the callers render it
      substituteLine();
      state.render.text[0] = '\0';
      continue;
    }
    renderCell(code);
    if (std::strlen(state.render.text) >= RenderLineSize) std::abort();
    if (state.render.numberMode != 0 && state.render.letterMode != 0) std::abort();
  }
  substituteLine();
  if (std::strlen(state.render.text) >= RenderLineSize) std::abort();
  // No blank is left as a character of its own; a 0x20 trailing a lead byte is not one.
  for (const char* p = state.render.text; *p != '\0'; ++p) {
    if (*p == ' ') std::abort();
    if (isLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') ++p;
  }
  return 0;
}
