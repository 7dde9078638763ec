// edit/session.h - tactiko-edit from its command line to its last key: the terminal, the
// journal, saving and the end steps.
#pragma once

// Returns the exit status: 0, or 1 after a message.
int runEditTool(int argc, char** argv);
