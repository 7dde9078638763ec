// tests/support/kill_runs.cpp - strace's fault injection over a writer's system calls.
#include "support/kill_runs.h"

#include <gtest/gtest.h>

#include <csignal>

#include <map>

const std::string OldOutput = "OLD CONTENTS\r\n";

std::string digitsAsOne(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool digit = bytes[i] >= '0' && bytes[i] <= '9';
    if (!digit) text += bytes[i];
    else if (i == 0 || bytes[i - 1] < '0' || bytes[i - 1] > '9') text += '0';
  }
  return text;
}

void expectOldOrNewAtEveryKill(const Sandbox& box, const Writer& run) {
  SCOPED_TRACE(run.what);
  auto seen = [&](const std::string& bytes) { return run.digitsVary ? digitsAsOne(bytes) : bytes; };
  auto reset = [&] {
    for (const std::string& name : run.outputs) box.write(name, run.old);
  };
  reset();
  const RunResult lone = runProgramIn(box.dir(), run.program, run.args, run.input);
  ASSERT_EQ(0, lone.status) << lone.err << lone.out;
  std::map<std::string, std::string> made;
  for (const std::string& name : run.outputs) {
    made[name] = seen(box.read(name));
    ASSERT_NE(seen(run.old), made[name]) << name;
  }
  int killed = 0;
  // One kill: the outputs are each old or whole; true when the run went through instead.
  auto killAt = [&](const std::string& injection) {
    SCOPED_TRACE(injection);
    reset();
    std::vector<std::string> args{"-o", "/dev/null", "-f", "-e", injection, run.program};
    args.insert(args.end(), run.args.begin(), run.args.end());
    const RunResult r = runProgramIn(box.dir(), StracePath, args, run.input);
    for (const std::string& name : run.outputs) {
      const std::string now = box.exists(name) ? seen(box.read(name)) : "(none)";
      EXPECT_TRUE(now == seen(run.old) || now == made[name]) << name << " is " << now.size() << " bytes";
    }
    if (r.status == 128 + SIGKILL) ++killed;
    return r.status != 128 + SIGKILL && r.status != 128 + SIGINT && r.status != 128 + SIGTERM;
  };
  std::vector<std::string> calls{"write"};
  calls.insert(calls.end(), run.alsoKilledAt.begin(), run.alsoKilledAt.end());
  for (const std::string& call : calls) {
    bool finished = false;
    for (int n = 1; n <= 200 && !finished; ++n) {
      finished = killAt("inject=" + call + ":signal=SIGKILL:when=" + std::to_string(n));
    }
    EXPECT_TRUE(finished) << call;  // fewer calls than n: the later n would run undisturbed too
    for (const std::string& name : run.outputs) EXPECT_EQ(made[name], seen(box.read(name))) << name;
  }
  for (int n = 1; n <= static_cast<int>(run.outputs.size()); ++n) {
    killAt("inject=rename,renameat,renameat2:signal=SIGKILL:when=" + std::to_string(n));
  }
  // The scratch file's and the directory's sync of every output.
  for (int n = 1; n <= 2 * static_cast<int>(run.outputs.size()); ++n) {
    killAt("inject=fsync:signal=SIGKILL:when=" + std::to_string(n));
  }
  // Ctrl-C and SIGTERM in the middle of the output, as a user or a shutdown sends them.
  killAt("inject=write:signal=SIGINT:when=2");
  killAt("inject=write:signal=SIGTERM:when=2");
  EXPECT_GT(killed, 2);
}
