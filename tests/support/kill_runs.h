// tests/support/kill_runs.h - a writer killed at each of its writes, renames and syncs under strace.
#pragma once

#include <string>
#include <vector>

#include "support/sandbox.h"

constexpr char StracePath[] = "/usr/bin/strace";

// The contents every output starts from in a killed run, unless the writer names its own.
extern const std::string OldOutput;

struct Writer {
  const char* what;
  std::string program;  // run from the sandbox
  std::vector<std::string> args;
  std::string input;  // what the program reads on standard input
  std::vector<std::string> outputs;
  std::string old = OldOutput;  // each output before every run
  // Every run of digits read as one (a PEF's date, a record's file time vary from run to run).
  bool digitsVary = true;
  // System calls besides write that put the outputs' bytes down (pwrite64 for a header).
  std::vector<std::string> alsoKilledAt = {};
};

// A file with every run of digits read as one 0. No output ends in a digit, so a cut file
// still differs from a whole one.
std::string digitsAsOne(const std::string& bytes);

// Each output of run, killed at its n-th write (and n-th call of each of alsoKilledAt) for
// every n until a run goes through, at each rename and fsync, and stopped by SIGINT and
// SIGTERM in the middle: every output is the old file or the whole new one.
void expectOldOrNewAtEveryKill(const Sandbox& box, const Writer& run);
