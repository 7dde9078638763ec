// tests/support/sandbox.h - the built program in a fresh directory, run as a user runs it.
#pragma once

#include <string>
#include <vector>

struct RunResult {
  int status = -1;  // exit status; 128 + signal when killed
  std::string out;  // standard output bytes
  std::string err;  // standard error bytes
};

// Runs exe in dir with the arguments and standard input (kept in dir/.stdin), a 60 s
// limit and a Shift-JIS console unless env says otherwise ("NAME=value" entries).
RunResult runProgramIn(const std::string& dir, const std::string& exe, const std::vector<std::string>& args,
                       const std::string& input = "", const std::vector<std::string>& env = {});

// Copies the executable and a set of data files into a fresh temporary directory.
class Sandbox {
 public:
  enum class Data { Fixtures, Shipped };
  explicit Sandbox(Data data = Data::Fixtures);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Runs the program in the sandbox directory with the arguments and standard input;
  // the console is Shift-JIS unless env says otherwise ("NAME=value" entries).
  RunResult run(const std::vector<std::string>& args, const std::string& input = "",
                const std::vector<std::string>& env = {}) const;
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;
  bool exists(const std::string& name) const;
  std::string path(const std::string& name) const;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};
