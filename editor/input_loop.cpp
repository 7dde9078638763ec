// editor/input_loop.cpp - PLACEHOLDER: reads the console to its end until the loop lands.
#include "editor/input_loop.h"

#include "frame/run_state.h"
#include "platform/console.h"

void runEditorLoop() {
  while (consoleReadLine(state.workLine, WorkLineSize)) {
  }
}
