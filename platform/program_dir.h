// platform/program_dir.h - the directory that holds the program's data files.
#pragma once

#include <cstddef>

// Fills dir with the running executable's directory and its trailing "/", or with
// TACTIKO_DIR (a "/" added) when that is set; "" when neither can be had, so that the
// data files are read from the current directory. False when the path did not fit.
bool findProgramDir(char* dir, std::size_t size);
