// The editor's book: edits as undoable steps, and the pages following the text.
#include <gtest/gtest.h>

#include "edit/book.h"
#include "edit/book_lines.h"
#include "edit/edit_ops.h"

namespace {

FlowItem line(const std::string& cells, bool ends = true) { return {FlowKind::Line, cells, ends}; }
FlowItem pageBreak() { return {FlowKind::PageBreak, "", true}; }

FlowLayout layoutOf(int cells, int lines, bool pageLines = false, bool numbers = false) {
  FlowLayout layout;
  layout.cells = cells;
  layout.lines = lines;
  layout.pageLines = pageLines;
  layout.numbers = numbers;
  return layout;
}

TEST(EditBook, InsertedLinesMoveLaterLinesOntoTheNextPageAndAnEarlyBreakStays) {
  // Three lines a page: "A" "B" then a page break; "K" on page 2.
  Book book(layoutOf(4, 3), {line("A"), line("B"), pageBreak(), line("K")});
  EXPECT_EQ("A\nB\n  \nK\n", book.body());
  Cursor cursor{0, 1};
  ASSERT_TRUE(splitLine(book, cursor));  // "A" "" "B": page 1 full, the break adds nothing
  EXPECT_EQ("A\n\nB\nK\n", book.body());
  EXPECT_EQ(2, book.pageCount());
  ASSERT_TRUE(splitLine(book, cursor));  // "B" flows to page 2, broken early behind it
  EXPECT_EQ("A\n\n\nB\n  \n  \nK\n", book.body());
  EXPECT_EQ(3, book.pageCount());
  EXPECT_EQ(1, book.places()[3].page);
  EXPECT_EQ(2, book.places()[5].page);
  book.undo(cursor);
  book.undo(cursor);
  EXPECT_EQ("A\nB\n  \nK\n", book.body());
  EXPECT_EQ((Cursor{0, 1}), cursor);
}

TEST(EditBook, PageLinesStayOnLineZeroAndAreRenumbered) {
  Book book(layoutOf(8, 3, true, true), {line("A"), line("B"), line("K")});
  EXPECT_EQ("      #A\nA\nB\n      #B\nK\n", book.body());
  Cursor cursor{0, 0};
  ASSERT_TRUE(splitLine(book, cursor));
  EXPECT_EQ("      #A\n\nA\n      #B\nB\nK\n", book.body());
  EXPECT_EQ(1, book.places()[0].line) << "a page's first text line stands behind its page line";
  // Unnumbered page lines keep the form the file gave them.
  FlowLayout plain = layoutOf(8, 3, true, false);
  plain.pageLineText = "  ";
  Book kept(plain, {line("A"), line("B"), line("K")});
  EXPECT_EQ("  \nA\nB\n  \nK\n", kept.body());
}

TEST(EditBook, ALineThatGrowsPastTheLayoutWrapsOntoNewLinesBelowItNeverIntoTheNext) {
  struct Case {
    bool wordWrap;
    std::string typed;  // at the end of the full line "AB C"
    std::vector<std::string> lines;
    Cursor after;
  };
  const Case cases[] = {
      {true, "D", {"AB ", "CD", "K"}, {1, 2}},  // behind the last blank
      {false, "D", {"AB C", "D", "K"}, {1, 1}},  // at the last cell
      {true, "DEFGH", {"AB ", "CDEF", "GH", "K"}, {2, 2}},
      {false, "DEFGH", {"AB C", "DEFG", "H", "K"}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + (c.wordWrap ? " wrapped" : " cut"));
    Book book(layoutOf(4, 9), {line("AB C"), line("K")});
    Cursor cursor{0, 4};
    EditOptions options;
    options.wordWrap = c.wordWrap;
    ASSERT_TRUE(putCells(book, cursor, c.typed, options));
    std::vector<std::string> lines;
    for (const FlowItem& item : book.items()) lines.push_back(item.cells);
    EXPECT_EQ(c.lines, lines);
    EXPECT_EQ(c.after, cursor);
    ASSERT_TRUE(book.undo(cursor));
    EXPECT_EQ("AB C\nK\n", book.body()) << "one step";
  }
}

TEST(EditBook, TranslatedTextGoesInAtTheCursorWithItsLinesAndTheRestBehindThem) {
  Book book(layoutOf(8, 9), {line("KL", false)});
  Cursor cursor{0, 1};
  ASSERT_TRUE(putItems(book, cursor, {line("A"), line("B"), pageBreak(), line("C")}, EditOptions{}));
  EXPECT_EQ("KA\nB\n  \n  \n  \n  \n  \n  \n  \nCL", book.body());
  EXPECT_EQ((Cursor{3, 1}), cursor);
  book.undo(cursor);
  EXPECT_EQ("KL", book.body());
}

TEST(EditBook, CutAndPasteMoveWholeLinesAndTheLastLineKeepsItsOpenEnd) {
  Book book(layoutOf(8, 9), {line("A"), line("B"), line("K", false)});
  std::vector<FlowItem> clip;
  Cursor cursor{0, 0};
  ASSERT_TRUE(cutLine(book, cursor, clip, false));
  ASSERT_TRUE(cutLine(book, cursor, clip, true));
  EXPECT_EQ("K", book.body());
  ASSERT_TRUE(pasteLines(book, cursor, clip));
  EXPECT_EQ("A\nB\nK", book.body());
  EXPECT_EQ((Cursor{2, 0}), cursor);
  // The only line is emptied, not removed: the cursor needs a line.
  Book one(layoutOf(8, 9), {line("A")});
  Cursor at{0, 0};
  ASSERT_TRUE(cutLine(one, at, clip, false));
  EXPECT_EQ(1u, one.size());
  EXPECT_FALSE(cutLine(one, at, clip, false));
}

TEST(EditBook, DeletingAPageBreakJoinsThePagesAndUndoBringsItBack) {
  Book book(layoutOf(8, 3), {line("A"), pageBreak(), line("K")});
  Cursor cursor{0, 1};
  ASSERT_TRUE(deleteAt(book, cursor, EditOptions{}));
  EXPECT_EQ("A\nK\n", book.body());
  book.undo(cursor);
  Cursor next{2, 0};
  ASSERT_TRUE(deleteBefore(book, next, EditOptions{}));
  EXPECT_EQ("A\nK\n", book.body());
}

}  // namespace

namespace {

TEST(EditBook, TheCellSearchWalksTheBookOverPageBreaksAndLineEnds) {
  Book book(layoutOf(8, 3), {line("AB"), pageBreak(), line("CD"), line("KA")});
  const BookLines lines(book);
  const auto match = findCells(lines, "B CD", placeOf({0, 0}), SearchDirection::Forward, false);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ((Cursor{0, 1}), cursorAt(match->start));
  EXPECT_EQ((Cursor{2, 2}), cursorAt(match->end));
  EXPECT_EQ(2u, findAllCells(lines, "A").size());
}

}  // namespace

namespace {

// A typed line between the first and the last is cut to the layout as they are: no line of
// the book is wider than a page.
TEST(EditBook, EveryTypedLineIsCutToTheLayout) {
  Book book(layoutOf(4, 9), {line("KL", false)});
  Cursor cursor{0, 1};
  ASSERT_TRUE(putItems(book, cursor, {line("A"), line("BBBBBB"), line("C")}, EditOptions{}));
  for (const FlowItem& item : book.items()) EXPECT_LE(item.cells.size(), 4u) << item.cells;
  EXPECT_EQ("KA\nBBBB\nBB\nCL", book.body());
}

}  // namespace
