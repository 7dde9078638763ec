// tests/tables/tables_in_use_test.cpp - the fixture tables through the built program: kana
// and dot numbers become the cells the tables say, and come back as composed text.
#include <gtest/gtest.h>

#include <string>

#include "pagefile/base_format.h"
#include "support/sandbox.h"
#include "support/sjis.h"

TEST(TablesInUse, KanaAndDotNumbersBecomeCellsAndComeBackComposed) {
  Sandbox box;
  box.write("IN.TXT", sjis("キャあ　か/12 124\r\n゛か\r\n"));
  const RunResult forward = box.run({"/N", "IN.TXT", "OUT.BSE"});
  ASSERT_EQ(0, forward.status);
  // キャ 4 16, あ 1, the blank cell, か 16, "/"; ゛ has no ZEN2NUM entry and is dropped.
  EXPECT_EQ("@*A *\r\nBF*", box.read("OUT.BSE").substr(BodyOffset));

  const RunResult back = box.run({"/R", "OUT.BSE", "BACK.TXT"});
  ASSERT_EQ(0, back.status);
  // ZEN2ZEN composes ＠ + カ into キャ.
  EXPECT_NE(std::string::npos, box.read("BACK.TXT").find(sjis("キャア　カ↓\r\nイエカ")));
}
