// tests/services/settings_test.cpp - the shipped CONFIG.DAT and the user's, as every program reads them.
#include "services/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run_state.h"
#include "support/files.h"

namespace {

std::vector<std::string> reported;

void collect(const char* key, const char* value, int, int) { reported.push_back(std::string(key) + value); }

}  // namespace

TEST(LoadSettings, TheUsersFileWinsKeyByKey) {
  TempDir dir;
  writeFile(dir.file("CONFIG.DAT"), "-k=40\r\n-g=25\r\n-n=0\r\n");
  writeFile(dir.file("user.dat"), "; mine\r\n-g=18\r\n-n=1\r\n-k=100\r\n");
  reported.clear();
  ASSERT_TRUE(loadSettings(dir.file("CONFIG.DAT").c_str(), dir.file("user.dat").c_str(), collect));
  EXPECT_EQ(40, state.place.cellsPerLine);  // the user's 100 is out of range: the shipped value stays
  EXPECT_EQ(18, state.place.linesPerPage);
  EXPECT_EQ(1, state.settings.numberPageLines);
  EXPECT_EQ(std::vector<std::string>{"-k=100"}, reported);
}

TEST(LoadSettings, AMissingUserFileIsNoProblemAMissingShippedOneIs) {
  TempDir dir;
  writeFile(dir.file("CONFIG.DAT"), "-k=30\r\n");
  EXPECT_TRUE(loadSettings(dir.file("CONFIG.DAT").c_str(), dir.file("none.dat").c_str(), nullptr));
  EXPECT_EQ(30, state.place.cellsPerLine);
  EXPECT_TRUE(loadSettings(dir.file("CONFIG.DAT").c_str(), "", nullptr));
  state.place.cellsPerLine = 32;
  EXPECT_FALSE(loadSettings(dir.file("none.dat").c_str(), dir.file("CONFIG.DAT").c_str(), nullptr));
  EXPECT_EQ(32, state.place.cellsPerLine);  // nothing read, not even the user's file
}

TEST(LoadSettings, TheShippedChordWindowHoldsASixDotChordThroughTmux) {
  state.settings.chordWindow = 1;
  ASSERT_TRUE(loadSettings((std::string(DATA_DIR) + "/CONFIG.DAT").c_str(), "", nullptr));
  EXPECT_EQ(120, state.settings.chordWindow);
}
