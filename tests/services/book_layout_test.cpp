// tests/services/book_layout_test.cpp - the book layout rules on runs of cell codes.
#include "services/book_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "services/book_file.h"
#include "services/book_rules.h"
#include "services/book_text.h"
#include "services/proof_record.h"

namespace {

// A run of words of three cells, each word its own, so that wraps can be told apart.
std::string words(int count, char first = 'A') {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += (i % 7 == 0) ? "  " : " ";  // two blanks now and then, as behind 。
    const char c = static_cast<char>(first + i % 20);
    text += std::string{c, static_cast<char>('K' + i % 10), c};
  }
  return text;
}

BookBlock heading(int level, const std::string& cells) { return {BlockKind::Heading, level, cells, 0, 1}; }
BookBlock paragraph(const std::string& cells) { return {BlockKind::Paragraph, 0, cells, 0, 1}; }
BookBlock printPage(long number) { return {BlockKind::PrintPage, 0, "", number, 1}; }

std::vector<BookBlock> sampleBook() {
  return {printPage(1),           heading(1, words(3)),    paragraph(words(90)), heading(2, words(2, 'D')),
          paragraph(words(32)),   printPage(2),            paragraph(words(70)), heading(3, words(14, 'E')),
          heading(3, words(2, 'G')), paragraph(words(5)),  printPage(3),         heading(1, words(4, 'M')),
          paragraph(words(120)),  printPage(4),            paragraph(words(9)),  heading(2, words(3, 'P')),
          paragraph(words(45))};
}

std::vector<std::string> texts(const std::vector<BookBlock>& blocks) {
  std::vector<std::string> out;
  for (const BookBlock& block : blocks) {
    out.push_back(block.kind == BlockKind::PrintPage ? "<<" + std::to_string(block.printPage) + ">>" : block.cells);
  }
  return out;
}

BookOptions layout(int cells, int lines) {
  BookOptions options;
  options.cells = cells;
  options.lines = lines;
  return options;
}

std::vector<std::string> roles(const BookPage& page) {
  std::vector<std::string> out;
  for (const BookLine& line : page) {
    switch (line.role) {
      case LineRole::PageLine: out.push_back("page"); break;
      case LineRole::Blank: out.push_back("blank"); break;
      case LineRole::Heading: out.push_back("heading"); break;
      case LineRole::HeadingMore: out.push_back("heading+"); break;
      case LineRole::Paragraph: out.push_back("para"); break;
      case LineRole::ParagraphMore: out.push_back("para+"); break;
      case LineRole::Filler: out.push_back("filler"); break;
      default: out.push_back("other"); break;
    }
  }
  return out;
}

}  // namespace

TEST(BookLayout, EveryRuleHoldsAndTheTextComesBackAtEveryLayout) {
  const std::vector<BookBlock> book = sampleBook();
  for (const int code : {3222, 3218, 2010, 4012, 1608}) {
    for (const bool contents : {false, true}) {
      for (const bool title : {false, true}) {
        SCOPED_TRACE("layout " + std::to_string(code) + (contents ? " contents" : "") + (title ? " title" : ""));
        BookOptions options = layout(code / 100, code % 100);
        options.contents = contents;
        options.title = title ? "TITLE ABC" : "";
        const BookResult result = layOutBook(book, options);
        ASSERT_EQ(1u, result.volumes.size());
        const std::vector<BookPage>& pages = result.volumes[0];
        EXPECT_GE(pages.size(), 3u);
        EXPECT_EQ(std::vector<std::string>{}, bookFaults(pages, options.cells));
        std::vector<std::string> expected = texts(book);
        EXPECT_EQ(expected, bookTexts(pages));
      }
    }
  }
}

TEST(BookLayout, AHeadingWithoutRoomForALineBehindItBeginsTheNextPage) {
  const struct {
    int paragraphWords;             // on 20 cells: 5 words a line
    std::vector<std::string> page1;
    std::vector<std::string> page2;
  } cases[] = {
      // Two lines left: the blank line, the heading and one more line do not fit.
      {14, {"page", "para", "para+", "para+", "filler", "filler"}, {"page", "heading", "para"}},
      // Three lines left: blank line, heading, the first line of the paragraph.
      {9, {"page", "para", "para+", "blank", "heading", "para"}, {"page", "para+"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paragraphWords);
    const BookResult result =
        layOutBook({paragraph(words(c.paragraphWords)), heading(2, "HEAD"), paragraph(words(6))}, layout(20, 6));
    const std::vector<BookPage>& pages = result.volumes[0];
    ASSERT_EQ(2u, pages.size());
    EXPECT_EQ(c.page1, roles(pages[0]));
    std::vector<std::string> second = roles(pages[1]);
    second.resize(c.page2.size());
    EXPECT_EQ(c.page2, second);
  }
}

TEST(BookLayout, PageLinesCarryTheRunningHeadPrintPagesAndPageNumber) {
  // 20 cells, 6 lines: print page 12 runs over the first three braille pages, 13 begins on the third.
  const BookResult result = layOutBook({printPage(12), heading(1, "LONGWORD SECOND THIRD"), paragraph(words(50)),
                                        printPage(13), paragraph(words(3))},
                                       layout(20, 6));
  const std::vector<BookPage>& pages = result.volumes[0];
  ASSERT_EQ(3u, pages.size());
  EXPECT_EQ(std::string(14, ' ') + "#AB #A", pages[0][0].cells);  // no heading passed yet
  EXPECT_EQ("        LONGWORD", pages[0][1].cells);                // level 1 after eight blanks,
  EXPECT_EQ("        SECOND THIRD", pages[0][2].cells);            // its continuation as far in
  // The running head stops at a word, three blanks at least before the numbers.
  EXPECT_EQ("LONGWORD      #AB #B", pages[1][0].cells);
  // A range leaves no room for a word of the running head.
  EXPECT_EQ(std::string(9, ' ') + "#AB--#AC #C", pages[2][0].cells);
}

TEST(BookLayout, ContentsNumbersAreThoseOfTheFinalBook) {
  // Enough headings for two pages of contents: the text begins on page 3, or 4 behind the title page.
  std::vector<BookBlock> book;
  for (int i = 0; i < 14; ++i) {
    book.push_back(heading(1 + i % 3, words(2 + i % 5, static_cast<char>('A' + i))));
    book.push_back(paragraph(words(10 + i)));
  }
  for (const bool title : {false, true}) {
    BookOptions options = layout(24, 10);
    options.contents = true;
    options.title = title ? "TITLE" : "";
    const std::vector<BookPage> pages = layOutBook(book, options).volumes[0];
    std::size_t contentsPages = 0;
    for (const BookPage& page : pages) contentsPages += page[1].role == LineRole::Contents ? 1 : 0;
    EXPECT_GE(contentsPages, 2u);
    EXPECT_EQ(std::vector<std::string>{}, bookFaults(pages, options.cells));
    EXPECT_EQ(14u, headingPages(pages).size());
  }
}

TEST(BookLayout, VolumesSplitBeforeTheLastHeadingInTheirLastQuarter) {
  // 8 pages a volume: a heading on its seventh or eighth page opens the next volume.
  std::vector<BookBlock> book;
  for (int i = 0; i < 10; ++i) {
    book.push_back(heading(1, words(2, static_cast<char>('A' + i))));
    book.push_back(paragraph(words(140)));
  }
  BookOptions options = layout(32, 10);
  options.volumePages = 8;
  const BookResult result = layOutBook(book, options);
  ASSERT_GE(result.volumes.size(), 3u);
  int openedByHeading = 0;
  for (std::size_t v = 0; v < result.volumes.size(); ++v) {
    SCOPED_TRACE("volume " + std::to_string(v + 1));
    const std::vector<BookPage>& pages = result.volumes[v];
    EXPECT_LE(pages.size(), 8u);
    EXPECT_EQ(std::vector<std::string>{}, bookFaults(pages, options.cells));  // numbered from 1
    EXPECT_EQ("\"OB" + numberCells(static_cast<long>(v) + 1) + "*0", pages[0][0].cells.substr(0, 7));
    EXPECT_EQ(static_cast<int>(v) + 1, pages[0][0].volume);
    if (v == 0) continue;
    // Where the volume before had a heading in its last quarter, this one begins with it.
    const std::vector<BookPage>& before = result.volumes[v - 1];
    bool headingLate = false;
    for (std::size_t p = before.size() > 2 ? before.size() - 2 : 0; p < 8 && p < before.size(); ++p) {
      for (const BookLine& line : before[p]) headingLate = headingLate || line.role == LineRole::Heading;
    }
    EXPECT_FALSE(headingLate && before.size() == 8) << "a heading was left in the last quarter";
    if (pages[0][1].role == LineRole::Heading && before.size() < 8) ++openedByHeading;
  }
  EXPECT_GT(openedByHeading, 0);  // the split moved at least once to a heading
}

TEST(BookLayout, EachVolumeOpensWithItsTitlePageNamingVolumeAndVolumes) {
  BookOptions options = layout(32, 10);
  options.volumePages = 6;
  options.title = "TITLE";
  const BookResult result = layOutBook({heading(1, "HEAD"), paragraph(words(400))}, options);
  const std::size_t count = result.volumes.size();
  ASSERT_GE(count, 2u);
  for (std::size_t v = 0; v < count; ++v) {
    SCOPED_TRACE("volume " + std::to_string(v + 1));
    const BookPage& title = result.volumes[v][0];
    std::vector<std::string> volumeLines;
    for (const BookLine& line : title) {
      if (line.role == LineRole::TitleVolume) volumeLines.push_back(line.cells.substr(line.cells.find_first_not_of(' ')));
    }
    const std::string number = numberCells(static_cast<long>(v) + 1), total = numberCells(static_cast<long>(count));
    EXPECT_EQ((std::vector<std::string>{"\"OB" + number + "*0", "7\"]0" + total + "*07"}), volumeLines);
    EXPECT_EQ("\"OB" + number + "*0", title[0].cells.substr(0, 3 + number.size() + 2)) << "the page line names it";
    EXPECT_EQ(std::string::npos, title[0].cells.find('#', 3 + number.size())) << "the title page has no number";
    EXPECT_EQ(numberCells(2), result.volumes[v][1][0].cells.substr(32 - 2)) << "the text follows on from page 2";
  }
}

TEST(BookLayout, WithoutAHeadingLateInTheVolumeTheSplitFallsAtThePageBoundary) {
  BookOptions options = layout(32, 10);
  options.volumePages = 4;
  const BookResult result = layOutBook({heading(1, "HEAD"), paragraph(words(400))}, options);
  ASSERT_GE(result.volumes.size(), 2u);
  EXPECT_EQ(4u, result.volumes[0].size());
  EXPECT_EQ(LineRole::ParagraphMore, result.volumes[1][0][1].role);  // the paragraph goes on
  std::vector<BookPage> all;
  for (const auto& volume : result.volumes) all.insert(all.end(), volume.begin(), volume.end());
  EXPECT_EQ(texts({heading(1, "HEAD"), paragraph(words(400))}), bookTexts(all));
}

TEST(BookLayout, BadSizesAreMendedWithAMessage) {
  // Contents of a page and a title page leave no text page in a volume of 2: 3 it is.
  BookOptions options = layout(32, 6);
  options.contents = true;
  options.title = "T";
  options.volumePages = 2;
  const BookResult small = layOutBook({heading(1, "A"), paragraph(words(30))}, options);
  EXPECT_EQ(3, small.volumePages);
  ASSERT_EQ(1u, small.problems.size());
  EXPECT_NE(std::string::npos, small.problems[0].find("volumes of 3 pages")) << small.problems[0];
  for (const auto& volume : small.volumes) EXPECT_LE(volume.size(), 3u);
  // A heading longer than a page is cut to the page, less the line behind it.
  const BookResult cut = layOutBook({heading(3, words(40)), paragraph("AB")}, layout(20, 6));
  ASSERT_EQ(1u, cut.problems.size());
  EXPECT_EQ("line 1: the heading is longer than a page; cut to 4 lines", cut.problems[0]);
  EXPECT_EQ((std::vector<std::string>{"page", "heading", "heading+", "heading+", "heading+", "para"}),
            roles(cut.volumes[0][0]));
}

TEST(BookLayout, TheRuleCheckSeesEveryBrokenRule) {
  BookOptions options = layout(24, 8);
  options.contents = true;
  const std::vector<BookPage> good = layOutBook(sampleBook(), options).volumes[0];
  ASSERT_EQ(std::vector<std::string>{}, bookFaults(good, options.cells));
  // Where the first heading, paragraph and contents entry stand.
  std::size_t hp = 0, hl = 0, pp = 0, pl = 0, cp = 0, cl = 0;
  for (std::size_t p = good.size(); p-- > 0;) {
    for (std::size_t l = good[p].size(); l-- > 1;) {
      if (good[p][l].role == LineRole::Heading) hp = p, hl = l;
      if (good[p][l].role == LineRole::Paragraph) pp = p, pl = l;
      if (good[p][l].role == LineRole::Contents && good[p][l].cells.find('#') != std::string::npos) cp = p, cl = l;
    }
  }
  const struct {
    const char* broken;
    std::function<void(std::vector<BookPage>&)> breakIt;
  } cases[] = {
      {"heading indented one cell less", [&](auto& pages) { pages[hp][hl].cells.erase(0, 1); }},
      {"paragraph without its blanks", [&](auto& pages) { pages[pp][pl].cells.erase(0, 2); }},
      {"page number off by one", [&](auto& pages) { pages[1][0].cells.back() = 'I'; }},
      {"contents number off by one", [&](auto& pages) { pages[cp][cl].cells.back() += 1; }},
      {"heading on the last line", [&](auto& pages) {
         pages[0].back() = pages[hp][hl];
       }},
      {"no blank line before a heading", [&](auto& pages) {
         for (auto& page : pages) {
           for (std::size_t l = 2; l < page.size(); ++l) {
             if (page[l].role == LineRole::Heading && page[l - 1].role == LineRole::Blank) {
               page[l - 1] = page[l - 2];
               return;
             }
           }
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.broken);
    std::vector<BookPage> pages = good;
    c.breakIt(pages);
    EXPECT_FALSE(bookFaults(pages, options.cells).empty());
  }
}

TEST(BookLayout, BookPageLinesAreToldFromText) {
  const struct {
    std::string cells;
    bool pageLine;
  } cases[] = {
      {"                 #A", true},                   // the number alone
      {"            #AB--#AC #C", true},               // print pages and number
      {"HEAD WORD      #AB #B", true},                 // a running head three blanks before them
      {"\"OB#B*0         #A", true},                   // the volume on the first page
      {"\"OB#B*0           ", true},                   // on the title page, no number
      {"          ", true},                            // blanks only
      {"HEAD WORD  #AB #B", false},                    // two blanks only
      {"  TEXT ENDS WITH #AB", false},                 // a paragraph line ending in a number
      {"        HEADING", false},                      // a heading
      {"", false},
      {"#A", false},                                   // no blank before the number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("[" + c.cells + "]");
    EXPECT_EQ(c.pageLine, isBookPageLine(c.cells));
  }
  // Every page line the layout writes is one.
  BookOptions options = layout(24, 8);
  options.contents = true;
  options.title = "TITLE";
  options.volumePages = 6;
  for (const auto& volume : layOutBook(sampleBook(), options).volumes) {
    for (const BookPage& page : volume) EXPECT_TRUE(isBookPageLine(page[0].cells)) << page[0].cells;
  }
}

TEST(BookLayout, TinyLayoutsEndWithEveryLineInsideItsPageAndTheTextWhole) {
  for (const int cells : {2, 3, 5, 8}) {
    for (const int lines : {2, 3, 4}) {
      SCOPED_TRACE(std::to_string(cells) + " x " + std::to_string(lines));
      BookOptions options = layout(cells, lines);
      options.contents = true;
      options.title = "TITLE";
      options.volumePages = 5;
      const BookResult result = layOutBook(sampleBook(), options);
      std::vector<BookPage> all;
      for (const auto& volume : result.volumes) {
        EXPECT_LE(volume.size(), static_cast<std::size_t>(result.volumePages));
        for (const BookPage& page : volume) {
          EXPECT_EQ(static_cast<std::size_t>(lines), page.size());
          for (const BookLine& line : page) EXPECT_LE(line.cells.size(), static_cast<std::size_t>(cells));
        }
        all.insert(all.end(), volume.begin(), volume.end());
      }
      // Paragraphs come back whole; a heading longer than the page is cut, with a message.
      const std::vector<BookBlock> book = sampleBook();
      const std::vector<std::string> back = bookTexts(all), whole = texts(book);
      ASSERT_EQ(whole.size(), back.size());
      for (std::size_t i = 0; i < book.size(); ++i) {
        if (book[i].kind != BlockKind::Heading) {
          EXPECT_EQ(whole[i], back[i]);
        } else if (whole[i] != back[i]) {
          EXPECT_FALSE(result.problems.empty());
        }
      }
    }
  }
}

TEST(BookLayout, AVolumeLaidOutAloneKeepsTheOtherVolumesInItsContents) {
  std::vector<BookBlock> book;
  for (int i = 0; i < 8; ++i) {
    book.push_back(heading(1 + i % 2, words(2 + i % 3, static_cast<char>('A' + i))));
    book.push_back(paragraph(words(300)));
  }
  BookOptions options = layout(32, 10);
  options.contents = true;
  options.volumePages = 10;
  const BookResult whole = layOutBook(book, options);
  ASSERT_GE(whole.volumes.size(), 3u);
  int insideParagraph = 0;
  for (std::size_t v = 1; v < whole.volumes.size(); ++v) {
    SCOPED_TRACE("volume " + std::to_string(v + 1));
    // Each volume read back and laid out alone, as tactiko-layout does, at the same layout.
    std::vector<BookLine> lines;
    for (const BookPage& page : whole.volumes[v]) lines.insert(lines.end(), page.begin(), page.end());
    BookOptions again = layout(32, 10);
    const std::vector<BookBlock> blocks = readBookBlocks(lines, again.title, again.contents, again.volume, again.volumes);
    ASSERT_TRUE(again.contents);
    ASSERT_EQ(static_cast<int>(v) + 1, again.volume);
    std::vector<std::string> contents;
    for (const BookLine& line : lines) {
      if (line.role == LineRole::Contents) contents.push_back(line.cells);
    }
    const std::vector<ContentsEntry> entries = readContents(contents);
    EXPECT_EQ(8u, entries.size());
    for (const ContentsEntry& entry : entries) {
      if (entry.volume != again.volume) again.otherVolumes.push_back(entry);
    }
    again.passedHead = passedRunningHead(lines);  // the chapter an earlier volume began
    const std::vector<BookPage> alone = layOutBook(blocks, again).volumes[0];
    ASSERT_EQ(whole.volumes[v].size(), alone.size());
    for (std::size_t p = 0; p < alone.size(); ++p) {
      for (std::size_t l = 0; l < alone[p].size(); ++l) {
        EXPECT_EQ(whole.volumes[v][p][l].cells, alone[p][l].cells) << p << ":" << l;
        EXPECT_EQ(whole.volumes[v][p][l].role, alone[p][l].role) << p << ":" << l;
      }
    }
    for (const BookPage& page : whole.volumes[v]) {
      if (page[1].role != LineRole::Contents) {
        insideParagraph += page[1].role == LineRole::ParagraphMore ? 1 : 0;
        break;
      }
    }
  }
  EXPECT_GT(insideParagraph, 0) << "no volume began inside a paragraph";
}

// A wrap may drop a run of blanks longer than a line; the record must give back every one,
// or a re-laid book loses them.
TEST(BookLayout, ARecordKeepsARunOfDroppedBlanksLongerThanALine) {
  BookOptions options = layout(2, 2);
  const std::vector<BookBlock> blocks = {{BlockKind::Paragraph, 0, "G" + std::string(120, ' ') + "FHI", 0, 0, ""}};
  const std::vector<BookPage> pages = layOutBook(blocks, options).volumes.front();
  std::string body;
  int longest = 0;
  for (const BookPage& page : pages) {
    for (const BookLine& line : page) {
      body += line.cells + "\r\n";
      longest = std::max(longest, line.cutBlanks);
    }
  }
  ASSERT_GT(longest, 2);
  char header[520];
  std::snprintf(header, sizeof header, "%504s%04zu%02d%02d\r\n", "", pages.size() % 10000, 2, 2);
  BookText book;
  std::string error;
  ASSERT_TRUE(parseBookText(header + body, book, error)) << error;
  const ProofRecord record = bookRecordOf(pages);
  book.identity.size = record.book.size;
  const ProofReading reading = readProofRecord(proofRecordText(record), book, "f.proof");
  std::vector<BookLine> lines;
  ASSERT_TRUE(reading.usable && bookLinesFromRecord(reading.record, book, lines));
  std::size_t index = 0;
  for (const BookPage& page : pages) {
    for (const BookLine& line : page) EXPECT_EQ(line.cutBlanks, lines.at(index++).cutBlanks) << index;
  }
}
