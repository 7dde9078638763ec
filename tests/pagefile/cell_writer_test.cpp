// tests/pagefile/cell_writer_test.cpp - word wrap and numbered page lines of the one cell writer.
#include "pagefile/cell_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run_state.h"
#include "pagefile/position.h"
#include "support/files.h"

namespace {

// Opens a file of 6 x 3 holding body, at its end, and writes the cells of each piece
// through a writer of its own, as a conversion writes text line by text line.
std::string writePieces(const std::string& body, const std::vector<std::string>& pieces, WordWrap wrap,
                        bool pageLines = false) {
  FixtureBrailleFile file(baseHeader(1, 6, 3) + body);
  state.cellsPerLine = 6;
  state.linesPerPage = 3;
  positionFromOffset(state.brailleFile.length());
  state.brailleFile.seek(state.brailleFile.length());
  for (const std::string& piece : pieces) {
    CellWriter writer(pageLines, wrap);
    for (const char c : piece) {
      if (writer.pageLineDue()) writer.writePageLine();
      while (writer.writeCell(static_cast<std::uint8_t>(c)) == CellPlaced::LineFull) {
        if (writer.pageLineDue()) writer.writePageLine();
      }
    }
  }
  return file.contents().substr(514);
}

}  // namespace

TEST(CellWriter, AWordGoesOnWholeWhereverItsLineBegan) {
  const struct {
    const char* name;
    std::string body;
    std::vector<std::string> pieces;
  } cases[] = {
      {"one writer", "", {"AB CDEF"}},
      {"line begun by an earlier writer", "", {"AB C", "DEF"}},
      {"line begun before the run", "AB C", {"DEF"}},
  };
  for (const WordWrap wrap : {WordWrap::AtEnd, WordWrap::AtEndHandedOn}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ("AB \r\nCDEF", writePieces(c.body, c.pieces, wrap));
    }
  }
  EXPECT_EQ("AB CDE\r\nF", writePieces("", {"AB C", "DEF"}, WordWrap::Off));
}

TEST(CellWriter, BlanksAtAWrapAreDroppedAndALongWordIsCut) {
  EXPECT_EQ("ABCDE \r\nFG", writePieces("", {"ABCDE  ", " FG"}, WordWrap::AtEnd));
  EXPECT_EQ("ABCDEF\r\nGH", writePieces("", {"ABCDEFGH"}, WordWrap::AtEnd));
  EXPECT_EQ("  /B LONG\r\nA", writePieces("  /B LONG", {"A"}, WordWrap::AtEnd));  // longer than a line: cut
}

TEST(CellWriter, CarriedCellsGoBehindTheNumberedPageLineOfTheNextPage) {
  state.numberPageLines = 1;
  EXPECT_EQ("    #A\r\nABCDEF\r\nGH \r\n    #B\r\nIJKL", writePieces("", {"ABCDEF", "GH IJKL"}, WordWrap::AtEnd, true));
}
