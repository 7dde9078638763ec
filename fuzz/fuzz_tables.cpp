// fuzz/fuzz_tables.cpp - parsing arbitrary tables, then translateLine and the cell lookup,
// each compared with the slow literal algorithms of the tests.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "fuzz/fuzz_support.h"
#include "tables/cell_table.h"
#include "tables/literal_tables.h"
#include "tables/table_reader.h"
#include "tables/translate_line.h"

namespace {

void openTable(TextStream& stream, const std::string& name, const std::string& bytes) {
  const std::string path = fuzzDir() + "/" + name;
  writeBytes(path, bytes);
  stream.open(path.c_str(), "r");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  startRun();
  const std::vector<std::string> parts = splitInput(data, size, 4);
  openTable(state.zen2numFile, "Z.DAT", parts[0]);
  openTable(state.han2numFile, "H.DAT", parts[1]);
  openTable(state.cellTableFile, "T.DAT", parts[2]);
  loadZen2Num();
  loadHan2Num();
  loadCellTable();
  // The line as a read gives it: at most 1023 bytes, cut at its line end.
  copyBounded(state.workLine, parts[3].c_str());
  cutAtLineEnd(state.workLine);
  const std::string line = state.workLine;
  state.zen2numFile.seek(0);
  const literal::Lines zen2num = literal::readLines(state.zen2numFile);
  state.han2numFile.seek(0);
  const literal::Lines han2num = literal::readLines(state.han2numFile);
  const std::string expected = literal::translate(line, zen2num, han2num);
  translateLine();
  if (std::strlen(state.workLine) >= WorkLineSize) std::abort();
  if (expected != state.workLine) std::abort();
  // Every dot group through the lookup, as the token loops take them.
  char tokens[WorkLineSize];
  copyBounded(tokens, state.workLine);
  for (char* group = std::strtok(tokens, "./*;"); group != nullptr; group = std::strtok(nullptr, "./*;")) {
    copyBounded(state.workLine, group);
    if (lookupCell() != state.lastCode) std::abort();
    if (std::strlen(state.tableLine) >= TableLineSize) std::abort();
  }
  return 0;
}
