// tests/services/table_files_test.cpp - the four table files beside the program.
#include "services/table_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/sandbox.h"
#include "tables/cell_table.h"
#include "tables/table_reader.h"

namespace {

TEST(TableFiles, AllFourAreReadAndTheFirstMissingOneIsNamed) {
  Sandbox box(Sandbox::Data::Shipped);
  copyBounded(state.programDir, (box.dir() + "/").c_str());
  const char* failed = nullptr;
  ASSERT_TRUE(openTableFiles(failed));
  EXPECT_EQ(box.path("ZEN2ZEN.DAT"), state.zen2zenPath);
  EXPECT_NE(0, lookupCell(currentCellTable(), 1).code);  // dot 1 has its code character

  for (const char* name : {"ZEN2NUM.DAT", "TENJI.DAT"}) {
    ASSERT_EQ(0, ::unlink(box.path(name).c_str()));
    failed = nullptr;
    errno = 0;
    EXPECT_FALSE(openTableFiles(failed));
    ASSERT_NE(nullptr, failed);
    EXPECT_EQ(box.path(name), failed);
    EXPECT_EQ(ENOENT, errno);
  }
}

}  // namespace
