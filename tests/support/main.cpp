// tests/support/main.cpp - every test starts from a fresh RunState and console.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include "frame/run_state.h"
#include "platform/console.h"

namespace {

// A fault that loops while writing must end as a failed test, not as a full disk or a
// suite that never ends.
constexpr rlim_t MaxFileBytes = 256L << 20;
constexpr unsigned MaxTestSeconds = 120;

class FreshState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    ::alarm(MaxTestSeconds);
    resetRunState();
    resetConsole();
  }
  void OnTestEnd(const testing::TestInfo&) override {
    resetRunState();
    ::alarm(0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const struct rlimit fileLimit = {MaxFileBytes, MaxFileBytes};
  ::setrlimit(RLIMIT_FSIZE, &fileLimit);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return RUN_ALL_TESTS();
}
