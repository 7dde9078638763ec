// platform/end_signals.h - SIGINT, SIGTERM and SIGHUP end the editor through its end steps.
#pragma once

// Installs the one handler of SIGINT, SIGTERM and SIGHUP: it restores a raw terminal and
// notes the signal, nothing more. It is installed without SA_RESTART, so a blocking read
// of the console returns (EINTR) and the program goes on to its end steps.
void catchEndSignals();
// True once catchEndSignals has run: raw mode then leaves these three signals to it.
bool endSignalsCaught();
// The end signal that arrived, 0 for none.
int endSignal();
// True for SIGINT, SIGTERM and SIGHUP.
bool isEndSignal(int sig);

// While on (a prompt waits for its answer), SIGINT does not end the run: it only breaks
// off the read under way and is noted for promptInterrupted. SIGTERM and SIGHUP still end it.
void setPromptInterruptible(bool on);
// True when SIGINT broke off the prompt since the last take.
bool promptInterrupted();
// As promptInterrupted, and forgets it.
bool takePromptInterrupt();
