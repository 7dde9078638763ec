// platform/end_signals.cpp - a flag for SIGINT, SIGTERM and SIGHUP, and the terminal restored.
#include "platform/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/terminal.h"

namespace {

constexpr int EndSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t arrived = 0;
volatile sig_atomic_t promptOn = 0;        // a prompt's read: SIGINT cancels it
volatile sig_atomic_t promptBrokenOff = 0;
bool installed = false;
int nothingToRead = -1;  // /dev/null, put over standard input when a signal arrives

// Standard input becomes empty: a read that was about to start when the signal came
// finds the end of input at once instead of waiting for the user.
void onEndSignal(int sig) {
  if (sig == SIGINT && promptOn != 0) {
    promptBrokenOff = 1;  // the read returns with EINTR; the run goes on
    return;
  }
  restoreTerminalNow();  // the end steps print, and the user's shell takes the terminal next
  arrived = sig;
  if (nothingToRead >= 0) ::dup2(nothingToRead, 0);
}

}  // namespace

void catchEndSignals() {
  if (nothingToRead < 0) nothingToRead = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  struct sigaction action = {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : EndSignals) sigaddset(&action.sa_mask, sig);
  action.sa_flags = 0;  // no SA_RESTART: the read that waits for the user must return
  for (int sig : EndSignals) {
    struct sigaction found = {};
    ::sigaction(sig, nullptr, &found);
    // A signal ignored when we started (nohup, a background job) stays ignored.
    if (found.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &action, nullptr);
  }
  installed = true;
}

bool endSignalsCaught() { return installed; }

int endSignal() { return arrived; }

void setPromptInterruptible(bool on) { promptOn = on ? 1 : 0; }

bool promptInterrupted() { return promptBrokenOff != 0; }

bool takePromptInterrupt() {
  const bool was = promptBrokenOff != 0;
  promptBrokenOff = 0;
  return was;
}

bool isEndSignal(int sig) {
  for (int end : EndSignals) {
    if (end == sig) return true;
  }
  return false;
}
