// platform/absolute_path.h - a file name as it reads from any working directory.
#pragma once

#include <string>

// The absolute path of name, links resolved when the file exists; otherwise name joined to
// the working directory. An empty name, or one that no directory can be had for, comes back
// as it is.
std::string absolutePath(const char* name);
