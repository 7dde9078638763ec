// tests/editor/write_failure_test.cpp - typed cells that cannot be stored are reported.
#include "editor/input_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/sjis.h"

// Every line whose cells could not be stored says so; the place is taken again from what
// the file holds (nothing, here), and the run is marked as failed.
TEST(EditorWriteFailure, EveryLineThatCouldNotBeStoredIsReported) {
  FixtureTable(state.cellTableFile, "100000Aア\n110000Bイ\n");
  FixtureTable(state.han2numFile, "");
  FixtureTable(state.zen2numFile, "");
  FixtureTable(state.zen2zenFile, "");
  ASSERT_TRUE(state.brailleFile.open("/dev/full", "r+"));
  copyBounded(state.brailleFileName, "/dev/full");
  TempDir dir;
  copyBounded(state.logPath, dir.file("LOG.DAT").c_str());
  state.editor.inputMode = 1;
  std::string out;
  consoleUseForTest("1.12./\n1./\n;\n", &out);
  runEditorLoop();
  flushConsole();
  const std::string failure = sjis("ファイルに書き込めませんでした. (/dev/full)\n");
  EXPECT_EQ(sjis("1\nアイ↓\n") + failure + sjis("1\nア↓\n") + failure + "1\n", out.substr(0, out.find("PAGE=")));
  EXPECT_TRUE(state.outcome.writeFailed);
}

TEST(EditorWriteFailure, NothingIsSaidWhileWritesSucceed) {
  FixtureTable(state.cellTableFile, "100000Aア\n");
  FixtureTable(state.han2numFile, "");
  FixtureTable(state.zen2numFile, "");
  FixtureTable(state.zen2zenFile, "");
  FixtureBrailleFile file(baseHeader());
  TempDir dir;
  copyBounded(state.logPath, dir.file("LOG.DAT").c_str());
  state.brailleFile.seek(514);
  state.editor.inputMode = 1;
  std::string out;
  consoleUseForTest("1./\n;\n", &out);
  runEditorLoop();
  flushConsole();
  EXPECT_EQ(sjis("1\nア↓\n2\nPAGE=1\n"), out);
  EXPECT_FALSE(state.outcome.writeFailed);
}
