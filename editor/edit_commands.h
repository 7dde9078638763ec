// editor/edit_commands.h - commands 11 to 19: corrections of the last line of the file.
#pragma once

#include <cstdint>
#include <optional>

// Carries out editing command n on the last line of state.brailleFile: 11 delete the
// last cell, 12 the cells of the last line, 13 the final line end, 14 join with the line
// before, 15 overwrite from a cell, 16 insert a blank cell, 17 delete a cell, 18 go to
// the end. Only while the stream stands on the last line; argument is the 1-based cell
// of 15 to 17 (0 aims at the first; none, a number beyond 16 bits, is refused). Sets page,
// line and cell and the stream position. Returns n, or -1 when it does not exist or
// cannot be done.
std::int16_t editCommand(std::int16_t n, std::optional<std::int16_t> argument);
