// tests/support/main.cpp - every test starts from a fresh RunState and console.
#include <gtest/gtest.h>

#include "frame/run_state.h"
#include "platform/console.h"

namespace {

class FreshState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    resetRunState();
    resetConsole();
  }
  void OnTestEnd(const testing::TestInfo&) override { resetRunState(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return RUN_ALL_TESTS();
}
