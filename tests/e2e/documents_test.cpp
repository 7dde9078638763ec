// tests/e2e/documents_test.cpp - one version and a manual page for every program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/messages.h"
#include "services/version.h"
#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace fs = std::filesystem;

namespace {

const fs::path BuildDir = fs::path(TACTIKO_EXE).parent_path();
const fs::path SourceDir = SOURCE_DIR;

bool built(const char* program) { return fs::exists(BuildDir / program); }

// The page as man renders it, wide enough that no item is folded; "" when man fails.
std::string rendered(const fs::path& page) {
  TempDir dir;
  const std::string out = dir.file("page.txt");
  const std::string command = "MANWIDTH=200 man -l -P cat '" + page.string() + "' >'" + out + "' 2>/dev/null";
  return std::system(command.c_str()) == 0 ? readFile(out) : "";
}

bool hasLineStarting(const std::string& text, const std::string& start) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    line.erase(0, line.find_first_not_of(' '));
    if (line.rfind(start, 0) == 0) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

TEST(Documents, TheBannerThePackagesAndEveryVersionAgree) {
  EXPECT_NE(std::string::npos, std::string(MsgBanner).find(std::string("Version ") + ProductVersion));
  EXPECT_STREQ("1.55", ProductVersion);
  for (const char* program : {"tactiko-brf", "tactiko-layout", "tactiko-find", "tactiko-diff", "tactiko-check", "tactiko-kana"}) {
    SCOPED_TRACE(program);
    if (!built(program)) {
      EXPECT_STREQ("tactiko-kana", program);  // only tactiko-kana may be left out (no MeCab)
      continue;
    }
    const RunResult run = runProgramIn(BuildDir.string(), (BuildDir / program).string(), {"--version"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(std::string(program) + " (TACTIKO) " + ProductVersion + "\n", run.out);
  }
}

TEST(Documents, EveryProgramHasAManualPage) {
  if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "man is not installed";
  for (const char* program : {"tactiko", "tactiko-brf", "tactiko-layout", "tactiko-find", "tactiko-diff", "tactiko-check", "tactiko-kana"}) {
    SCOPED_TRACE(program);
    const fs::path page = SourceDir / "man" / (std::string(program) + ".1");
    ASSERT_TRUE(fs::exists(page));
    const std::string text = rendered(page);
    EXPECT_TRUE(hasLineStarting(text, "NAME")) << text.substr(0, 400);
    EXPECT_NE(std::string::npos, text.find(std::string("TACTIKO ") + ProductVersion));
  }
}

TEST(Documents, TheManualPagesItemsStandApart) {
  if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "man is not installed";
  const std::string brf = rendered(SourceDir / "man" / "tactiko-brf.1");
  for (const char* item : {"export IN.BSE OUT.BRF", "export --pef IN.BSE OUT.PEF", "import IN.BRF OUT.BSE",
                           "import IN.PEF OUT.BSE"}) {
    EXPECT_TRUE(hasLineStarting(brf, item)) << item;
  }
  const std::string tactiko = rendered(SourceDir / "man" / "tactiko.1");
  EXPECT_NE(std::string::npos, tactiko.find("../share/tactiko/"));
  EXPECT_NE(std::string::npos, tactiko.find("tactiko-brf(1)"));
  EXPECT_NE(std::string::npos, tactiko.find("tactiko-layout(1)"));
}
