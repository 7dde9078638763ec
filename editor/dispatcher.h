// editor/dispatcher.h - editor commands: a console line that begins with "$" or "-".
#pragma once

#include <cstdint>
#include <optional>

// What the editor loop does once a console line is handled.
enum class LineOutcome { GoOn, End };

// Carries out the command line (its "$" or "-" prefix included): help sections, the
// information, editing and mode groups, 99 as the end of input. Prints "?" when the
// command failed and one line end after it, and empties state.render.text; 99 prints
// nothing, leaves the rendered text alone and returns End.
LineOutcome dispatchCommand(const char* line);

// The number after the first "." of the command text (as in 15.7 or 25.3222); 0 when
// there is no "."; nothing when the number lies beyond 16 bits.
std::optional<std::int16_t> commandArgument(const char* commandText);
