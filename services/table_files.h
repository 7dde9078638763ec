// services/table_files.h - the four table files beside the program, as every tool opens them.
#pragma once

// Opens TENJI.DAT, HAN2NUM.DAT, ZEN2NUM.DAT and ZEN2ZEN.DAT from the program's directory
// (state.programDir, found already) into the run state and reads them into the tables.
// False at the first that cannot be opened: failedPath names it, errno says why; each tool
// words its own message.
bool openTableFiles(const char*& failedPath);
