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
#include "tables/notation_reader.h"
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
  char read[WorkLineSize];
  copyBounded(read, parts[3].c_str());
  cutAtLineEnd(read);
  const std::string line = read;
  state.zen2numFile.seek(0);
  const literal::Lines zen2num = literal::readLines(state.zen2numFile);
  state.han2numFile.seek(0);
  const literal::Lines han2num = literal::readLines(state.han2numFile);
  state.cellTableFile.seek(0);
  const literal::Lines tenji = literal::readLines(state.cellTableFile);
  const std::string expected = literal::translate(line, zen2num, han2num);
  TranslatedLine translated;
  translateLine(read, translated);
  if (strnlen(translated.text, WorkLineSize) >= WorkLineSize) std::abort();
  if (expected != translated.text) std::abort();
  // Every dot group through the lookup, as the token loops take them: code and text as a
  // top-down read of the cell table finds them.
  NotationReader reader(translated.text, translated.text + WorkLineSize, true);
  for (NotationToken token = reader.peek(); token.kind != NotationTokenKind::End; token = reader.peek()) {
    const std::string group(reader.rest(), token.next);
    reader.take(token);
    if (token.kind != NotationTokenKind::Group) continue;
    std::string text;
    const std::uint8_t code = literal::lookupCell(group.substr(0, group.find('.')), tenji, text);
    const CellFound found = lookupCell(currentCellTable(), token.bits);
    if (found.code != code || (found.code != 0 && text != found.text)) std::abort();
  }
  return 0;
}
