// editor/dispatcher.h - editor commands: a console line that begins with "$" or "-".
#pragma once

#include <cstdint>

// Carries out the command in state.workLine (prefix included): help sections, the
// information, editing and mode groups, 99 as the end of input. Prints "?" when the
// command failed and one line end after it. Leaves workLine empty, or ";" for 99, and
// empties renderLine after every command but 99.
void dispatchCommand();

// The number after the first "." of the command text in state.workLine (as in 15.7 or
// 25.3222); 0 when there is no ".".
std::int16_t commandArgument();
