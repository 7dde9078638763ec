// tests/e2e/install_test.cpp - the programs installed under a prefix, run as a Linux user runs them.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace fs = std::filesystem;

namespace {

// An install of the build tree into a fresh prefix; with readOnly the shared data can
// not be written (a read-only bind mount as root, file modes otherwise).
class Installed {
 public:
  explicit Installed(bool readOnly = false) {
    const std::string command = std::string("\"") + CMAKE_PROGRAM + "\" --install \"" + DATA_DIR +
                                "\" --prefix \"" + root_.path() + "/usr\" >/dev/null";
    installed_ = std::system(command.c_str()) == 0;
    fs::create_directories(work());
    if (installed_ && readOnly) makeReadOnly();
  }
  ~Installed() {
    if (mounted_) ::umount2(data().c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::permissions(data(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  bool ok() const { return installed_; }
  bool readOnly() const { return readOnly_; }
  std::string program() const { return root_.path() + "/usr/bin/tactiko"; }
  std::string data() const { return root_.path() + "/usr/share/tactiko"; }
  std::string work() const { return root_.path() + "/work"; }
  std::string state() const { return work() + "/.state/tactiko"; }
  RunResult run(const std::vector<std::string>& args, const std::string& input = "",
                const std::vector<std::string>& env = {}) const {
    return runProgramIn(work(), program(), args, input, env);
  }

 private:
  void makeReadOnly() {
    if (::geteuid() == 0) {
      mounted_ = ::mount(data().c_str(), data().c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                 ::mount(nullptr, data().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
      readOnly_ = mounted_;
    } else {
      fs::permissions(data(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      readOnly_ = ::access(data().c_str(), W_OK) != 0;
    }
  }

  TempDir root_;
  bool installed_ = false;
  bool mounted_ = false;
  bool readOnly_ = false;
};

const std::string Kana = "アイウ\n";

}  // namespace

TEST(Install, LaysOutProgramsDataAndDocuments) {
  Installed install;
  ASSERT_TRUE(install.ok());
  const std::string usr = fs::path(install.program()).parent_path().parent_path();
  for (const char* file : {"bin/tactiko", "bin/tactiko-brf", "bin/tactiko-layout", "share/tactiko/COMMAND.DAT", "share/tactiko/CONFIG.DAT",
                           "share/tactiko/TENJI.DAT", "share/tactiko/ZEN2NUM.DAT", "share/man/man1/tactiko.1.gz",
                           "share/doc/tactiko/README.md", "share/doc/tactiko/copyright"}) {
    EXPECT_TRUE(fileExists(usr + "/" + file)) << file;
  }
}

TEST(Install, ConvertsFromAnotherDirectoryWithTheSharedData) {
  Installed install;
  ASSERT_TRUE(install.ok());
  writeFile(install.work() + "/in.txt", crlf(sjis(Kana)));
  const RunResult there = install.run({"/N", "in.txt", "out.bse"});
  ASSERT_EQ(0, there.status) << there.out;
  const RunResult back = install.run({"/R", "out.bse", "back.txt"});
  ASSERT_EQ(0, back.status) << back.out;
  EXPECT_NE(std::string::npos, readFile(install.work() + "/back.txt").find(sjis("アイウ")));
}

TEST(Install, StateNeverGoesIntoTheSharedDataEvenWhenItIsWritable) {
  Installed install;
  ASSERT_TRUE(install.ok());
  ASSERT_EQ(0, ::access(install.data().c_str(), W_OK));  // as for root, or a prefix of one's own
  const RunResult run = install.run({"NEW.BSE"}, "14.\n");
  EXPECT_EQ(0, run.status);
  EXPECT_FALSE(fileExists(install.data() + "/LOG.DAT"));
  EXPECT_NE(std::string::npos, readFile(install.state() + "/LOG.DAT").find("NEW.BSE"));
  // Data named by TACTIKO_DIR are no program's own either.
  Sandbox data;
  const RunResult chosen = install.run({"OTHER.BSE"}, "14.\n", {"TACTIKO_DIR=" + data.dir()});
  EXPECT_EQ(0, chosen.status);
  EXPECT_FALSE(fileExists(data.path("LOG.DAT")));
  EXPECT_NE(std::string::npos, readFile(install.state() + "/LOG.DAT").find("OTHER.BSE"));
}

TEST(Install, ReadOnlyDataSendsStateToTheUserStateDirectory) {
  Installed install(true);
  ASSERT_TRUE(install.ok());
  if (!install.readOnly()) GTEST_SKIP() << "the data directory could not be made read-only here";
  const RunResult edit = install.run({"NEW.BSE"}, "14.\n");
  EXPECT_EQ(0, edit.status);
  EXPECT_EQ("", edit.err);
  EXPECT_FALSE(fileExists(install.data() + "/LOG.DAT"));
  EXPECT_NE(std::string::npos, readFile(install.state() + "/LOG.DAT").find("NEW.BSE"));
  // "." opens the file named there, and G still works without a writable program directory.
  const RunResult again = install.run({"."}, "G\n");
  EXPECT_EQ(0, again.status);
  EXPECT_NE(std::string::npos, again.out.find(sjis("ファイル: ")));
  EXPECT_NE(std::string::npos, again.out.find(sjis("保存しました.")));
}

TEST(Install, StateThatCannotBeWrittenAnywhereIsSaidOnce) {
  Installed install(true);
  ASSERT_TRUE(install.ok());
  if (!install.readOnly()) GTEST_SKIP() << "the data directory could not be made read-only here";
  const RunResult run = install.run({"NEW.BSE"}, "14.\n", {"XDG_STATE_HOME=" + install.data() + "/state"});
  EXPECT_EQ(0, run.status);
  const std::string message = sjis("状態ファイルを書き込めませんでした:");
  const std::size_t at = run.err.find(message);
  ASSERT_NE(std::string::npos, at) << run.err;
  EXPECT_EQ(std::string::npos, run.err.find(message, at + 1));
  EXPECT_NE(std::string::npos, run.err.find("LOG.DAT"));
}

TEST(Install, UserSettingsWinKeyByKey) {
  Installed install;
  ASSERT_TRUE(install.ok());
  fs::create_directories(install.work() + "/.config/tactiko");
  writeFile(install.work() + "/.config/tactiko/CONFIG.DAT", "-k=20\r\n");
  writeFile(install.work() + "/in.txt", crlf(sjis(Kana)));
  ASSERT_EQ(0, install.run({"/N", "in.txt", "out.bse"}).status);
  // Cells from the user's file, lines still from the shipped one.
  EXPECT_EQ("00012022", readFile(install.work() + "/out.bse").substr(504, 8));
}

TEST(Install, ProgramDirectoryHoldingDataWinsOverShare) {
  // A build tree or portable copy: data beside the executable, a different CONFIG.DAT in
  // ../share/tactiko/ that must not be read.
  Sandbox box;
  TempDir tree;
  fs::create_directories(tree.file("bin"));
  fs::create_directories(tree.file("share/tactiko"));
  for (const char* name : {"tactiko", "CONFIG.DAT", "COMMAND.DAT", "TENJI.DAT", "HAN2NUM.DAT", "ZEN2NUM.DAT",
                           "ZEN2ZEN.DAT"}) {
    fs::copy_file(box.path(name), tree.file(std::string("bin/") + name));
    fs::copy_file(box.path(name), tree.file(std::string("share/tactiko/") + name));
  }
  fs::permissions(tree.file("bin/tactiko"), fs::perms::owner_exec, fs::perm_options::add);
  writeFile(tree.file("share/tactiko/CONFIG.DAT"), "-k=20\r\n-g=18\r\n");
  writeFile(tree.file("in.txt"), crlf(sjis(Kana)));
  ASSERT_EQ(0, runProgramIn(tree.path(), tree.file("bin/tactiko"), {"/N", "in.txt", "out.bse"}).status);
  EXPECT_EQ("00013222", readFile(tree.file("out.bse")).substr(504, 8));
  // Without data beside it, the executable finds ../share/tactiko/.
  for (const char* name : {"CONFIG.DAT", "COMMAND.DAT", "TENJI.DAT", "HAN2NUM.DAT", "ZEN2NUM.DAT", "ZEN2ZEN.DAT"}) {
    fs::remove(tree.file(std::string("bin/") + name));
  }
  ASSERT_EQ(0, runProgramIn(tree.path(), tree.file("bin/tactiko"), {"/N", "in.txt", "out2.bse"}).status);
  EXPECT_EQ("00012018", readFile(tree.file("out2.bse")).substr(504, 8));
}
