// convert/layout_room.h - refusing a layout on which the cell writer could never finish.
#pragma once

// The layout a new BASE file gets: state.settings.layoutCode when it gives one, else the settings.
void prospectiveLayout(int& cells, int& lines);

// Ends the program through exitWithError, with a message that names the layout, when it
// leaves no place for a cell (cells or lines below 1, lines below 2 with state.settings.convertPageLine
// on) or cannot be held by the header's two digits each. The name is the BASE file's.
void requireLayoutRoom(int cells, int lines, const char* name);
