// frame/run_state.cpp - the one RunState of the program.
#include "frame/run_state.h"

#include <new>

#include "platform/console.h"

RunState state;

void resetRunState() {
  closeAllStreams();
  state.~RunState();
  ::new (&state) RunState();
}
