// tests/pagefile/cell_writer_test.cpp - word wrap and numbered page lines of the one cell writer.
#include "pagefile/cell_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "frame/run_state.h"
#include "pagefile/position.h"
#include "support/files.h"

namespace {

// Word wrap off, at the end of the file read back from it, or handed on between writers
// as a conversion does.
enum class WordWrap { Off, AtEnd, AtEndHandedOn };

// Opens a file of 6 x 3 holding body, at its end, and writes the cells of each piece
// through a writer of its own, as a conversion writes text line by text line. With
// runLength above 0, cells that openRun allows go by putInRun, up to runLength at a time.
std::string writePieces(const std::string& body, const std::vector<std::string>& pieces, WordWrap wrap,
                        bool pageLines = false, int runLength = 0) {
  FixtureBrailleFile file(baseHeader(1, 6, 3) + body);
  state.place.cellsPerLine = 6;
  state.place.linesPerPage = 3;
  positionFromOffset(state.brailleFile.length());
  state.brailleFile.seek(state.brailleFile.length());
  CellWriterOptions options;
  options.pageLines = pageLines;
  options.numberedPageLines = state.settings.numberPageLines != 0;
  options.wordWrap = wrap != WordWrap::Off;
  options.handedOn = wrap == WordWrap::AtEndHandedOn ? &state.conversion.openLine : nullptr;
  for (const std::string& piece : pieces) {
    PagePlace place = placeOfRun();
    {
      CellWriter writer(state.brailleFile, place, options);
      for (std::size_t at = 0; at < piece.size(); ++at) {
        if (writer.pageLineDue()) writer.writePageLine();
        if (const int room = runLength > 0 ? writer.openRun() : 0; room > 0) {
          const std::size_t end = std::min({at + static_cast<std::size_t>(std::min(room, runLength)), piece.size()});
          for (; at < end; ++at) writer.putInRun(static_cast<std::uint8_t>(piece[at]));
          --at;
          continue;
        }
        while (writer.writeCell(static_cast<std::uint8_t>(piece[at])) == CellPlaced::LineFull) {
          if (writer.pageLineDue()) writer.writePageLine();
        }
      }
    }  // the writer hands the place back as it goes
    storePlaceOfRun(place);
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
  state.settings.numberPageLines = 1;
  EXPECT_EQ("    #A\r\nABCDEF\r\nGH \r\n    #B\r\nIJKL", writePieces("", {"ABCDEF", "GH IJKL"}, WordWrap::AtEnd, true));
}

// A run handed over at once must leave the file, the place and the open line (which a
// later wrap cuts from) as the same cells one by one do.
TEST(CellWriter, RunsOfCellsWriteWhatCellByCellWrites) {
  std::mt19937 random(7);
  std::vector<std::vector<std::string>> cases = {{"AB CDEF"}, {"AB C", "DEF"}, {"ABCDE  ", " FG"}, {"ABCDEFGH"}};
  for (int i = 0; i < 60; ++i) {
    std::vector<std::string> pieces(1 + random() % 3);
    for (std::string& piece : pieces) {
      piece.resize(random() % 20);
      for (char& c : piece) c = "AB  "[random() % 4];
    }
    cases.push_back(pieces);
  }
  state.settings.numberPageLines = 1;
  for (const WordWrap wrap : {WordWrap::Off, WordWrap::AtEnd, WordWrap::AtEndHandedOn}) {
    for (const bool pageLines : {false, true}) {
      for (const std::string body : {"", "AB C"}) {
        for (const auto& pieces : cases) {
          const std::string cellByCell = writePieces(body, pieces, wrap, pageLines);
          for (const int runLength : {2, 3, 6}) {
            ASSERT_EQ(cellByCell, writePieces(body, pieces, wrap, pageLines, runLength))
                << "run " << runLength << " wrap " << static_cast<int>(wrap) << " page lines " << pageLines
                << " first piece \"" << (pieces.empty() ? "" : pieces[0]) << "\"";
          }
        }
      }
    }
  }
}
