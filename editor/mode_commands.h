// editor/mode_commands.h - commands 21 to 29: page-line rule, mode and layout.
#pragma once

#include <cstdint>
#include <optional>

// Carries out mode command n: 21 and 22 set the editor's pageLine, 23 and 24 its inputMode, 25
// the layout in the header of state.brailleFile (argument as cells * 100 + lines, or
// asked at the console when it is no layout or none), which resets page, line and cell to
// the start of page 1 in browse mode. Returns n for 21 to 25, -1 for any other number.
std::int16_t modeCommand(std::int16_t n, std::optional<std::int16_t> argument);
