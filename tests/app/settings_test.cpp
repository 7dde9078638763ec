// tests/app/settings_test.cpp - CONFIG.DAT keys as tactiko reads them, with its messages.
#include "app/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/run_state.h"
#include "platform/console.h"
#include "services/settings.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

std::string readConfig(const std::string& bytes) {
  TempDir dir;
  writeFile(dir.file("CONFIG.DAT"), bytes);
  TextStream config;
  EXPECT_TRUE(config.open(dir.file("CONFIG.DAT").c_str(), "r"));
  std::string out;
  consoleUseForTest("", &out);
  readSettings(config, reportConfigOutOfRange);
  flushConsole();
  return out;
}

}  // namespace

TEST(ReadConfig, EmptyFileKeepsTheDefaults) {
  readConfig("");
  EXPECT_EQ(32, state.place.cellsPerLine);
  EXPECT_EQ(22, state.place.linesPerPage);
  EXPECT_EQ(0, state.editor.pageLine);
  EXPECT_EQ(0, state.settings.convertPageLine);
  EXPECT_EQ(0, state.settings.wordWrap);
  EXPECT_EQ(0, state.settings.numberPageLines);
}

TEST(ReadConfig, KeysAtTheLineStartInAnyCaseLastLineWins) {
  readConfig("-K=40\r\n -k=50\r\n;-g=10\r\n-g=20\r\n-G= +25\r\n-P=1\r\n-q=x\r\n-W=1\r\n-n=3\r\n-n=0\r\nnoise\r\n\r\n-u=2");
  EXPECT_EQ(40, state.place.cellsPerLine);
  EXPECT_EQ(25, state.place.linesPerPage);
  EXPECT_EQ(1, state.editor.pageLine);
  EXPECT_EQ(0, state.settings.convertPageLine);
  EXPECT_EQ(1, state.settings.wordWrap);
  EXPECT_EQ(0, state.settings.numberPageLines);
  EXPECT_EQ(2, state.settings.dotView);  // last line without a line end is read too
}

TEST(ReadConfig, LayoutValuesOutsideTwoDigitsAreReportedAndNotTaken) {
  const std::string out = readConfig("-k=0\r\n-g=100\r\n-k=99\r\n");
  EXPECT_EQ(99, state.place.cellsPerLine);
  EXPECT_EQ(22, state.place.linesPerPage);
  EXPECT_EQ(sjis("CONFIG.DAT の -k=0 は範囲外です (1〜99). 値は変更しません.\n"
                 "CONFIG.DAT の -g=100 は範囲外です (1〜99). 値は変更しません.\n"),
            out);
}

TEST(ReadConfig, SixKeyEntryAndItsChordWindow) {
  readConfig("");
  EXPECT_EQ(0, state.settings.sixKeyEntry);
  EXPECT_EQ(120, state.settings.chordWindow);  // a six-dot chord arrives whole through tmux
  const std::string out = readConfig("-S=1\r\n-c=80\r\n-c=0\r\n-C=1001\r\n");
  EXPECT_EQ(1, state.settings.sixKeyEntry);
  EXPECT_EQ(80, state.settings.chordWindow);
  EXPECT_EQ(sjis("CONFIG.DAT の -c=0 は範囲外です (1〜1000). 値は変更しません.\n"
                 "CONFIG.DAT の -c=1001 は範囲外です (1〜1000). 値は変更しません.\n"),
            out);
}
