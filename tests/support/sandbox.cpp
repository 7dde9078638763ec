// tests/support/sandbox.cpp - fork and exec of the program with files for its streams.
#include "support/sandbox.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/files.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned RunTimeLimitSeconds = 60;  // a hang ends as a failed test, not a stuck suite

std::string makeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/tactiko-box-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void copyDataFiles(const std::string& from, const std::string& to) {
  for (const char* name : {"CONFIG.DAT", "COMMAND.DAT", "TENJI.DAT", "HAN2NUM.DAT", "ZEN2NUM.DAT", "ZEN2ZEN.DAT"}) {
    fs::copy_file(from + "/" + name, to + "/" + name, fs::copy_options::overwrite_existing);
  }
}

}  // namespace

Sandbox::Sandbox(Data data) : dir_(makeTempDir()) {
  fs::copy_file(TACTIKO_EXE, dir_ + "/tactiko");
  copyDataFiles(data == Data::Fixtures ? FIXTURE_DIR : DATA_DIR, dir_);
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

RunResult Sandbox::run(const std::vector<std::string>& args, const std::string& input,
                       const std::vector<std::string>& env) const {
  return runProgramIn(dir_, dir_ + "/tactiko", args, input, env);
}

RunResult runProgramIn(const std::string& dir, const std::string& exe, const std::vector<std::string>& args,
                       const std::string& input, const std::vector<std::string>& env) {
  const std::string inPath = dir + "/.stdin", outPath = dir + "/.stdout", errPath = dir + "/.stderr";
  writeFile(inPath, input);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int in = ::open(inPath.c_str(), O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::unsetenv("TACTIKO_DIR");
    ::unsetenv("TACTIKO_TEXT");
    ::setenv("TACTIKO_CONSOLE", "sjis", 1);
    // The user running the tests may have settings and state of their own.
    ::setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (dir + "/.state").c_str(), 1);
    for (const std::string& entry : env) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<std::string> argvText = {exe};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::alarm(RunTimeLimitSeconds);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  RunResult result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

std::string Sandbox::read(const std::string& name) const { return readFile(path(name)); }
void Sandbox::write(const std::string& name, const std::string& bytes) const { writeFile(path(name), bytes); }
bool Sandbox::exists(const std::string& name) const { return fileExists(path(name)); }
std::string Sandbox::path(const std::string& name) const { return name[0] == '/' ? name : dir_ + "/" + name; }
