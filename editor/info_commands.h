// editor/info_commands.h - commands 1 to 9: reports on the edited file and the mode.
#pragma once

#include <cstdint>

// Carries out information command n on state.brailleFile at its stream position: 1
// position, 2 name, 3 size and last position, 4 file time, 5 current line, 6 last
// finished line, 7 current line substituted, 8 mode. Never writes to the file; 1 and 3
// set page, line and cell; 5 to 7 render into state.render.text. Returns n, or
// -1 when its precondition does not hold and for any other number.
std::int16_t infoCommand(std::int16_t n);
