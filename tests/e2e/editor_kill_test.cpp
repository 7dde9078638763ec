// tests/e2e/editor_kill_test.cpp - killed while it waits for a console line, the editor has lost no cell.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/live_editor.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

std::string header() { return std::string(504, ' ') + "00013222\r\n"; }

}  // namespace

TEST(EditorKill, EveryTypedCellIsInTheFileWhileTheEditorWaitsForALine) {
  Sandbox box;
  LiveEditor editor(box, "NEW.BSE");
  ASSERT_TRUE(editor.waitsAfter("現在地は1ページ 1行 1桁です.\n")) << editor.screen();
  editor.type("1.12./\n");
  ASSERT_TRUE(editor.waitsAfter("アイ↓\n")) << editor.screen();
  EXPECT_EQ(header() + "AB\r\n", box.read("NEW.BSE"));
  editor.type("14.1.\n");
  ASSERT_TRUE(editor.waitsAfter("ウア\n")) << editor.screen();
  EXPECT_EQ(SIGKILL, editor.kill());
  EXPECT_EQ(header() + "AB\r\nCA", box.read("NEW.BSE"));
}

TEST(EditorKill, CellsAreInTheFileWhileTheLayoutPromptWaits) {
  Sandbox box;
  LiveEditor editor(box, "NEW.BSE");
  editor.type("1.1./1.\n$12\n12.\n$25\n");
  ASSERT_TRUE(editor.waitsAfter("現在の桁行数は 3222 です。\n")) << editor.screen();
  EXPECT_EQ(SIGKILL, editor.kill());
  EXPECT_EQ(header() + "AA\r\nB", box.read("NEW.BSE"));
}
