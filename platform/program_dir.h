// platform/program_dir.h - where the data files are read and where per-user state is kept.
#pragma once

#include <cstddef>
#include <string>

// The data directory with its trailing "/": the first of TACTIKO_DIR, the executable's
// own directory and ../share/tactiko/ beside it that holds COMMAND.DAT. When none does,
// TACTIKO_DIR (or else the executable's directory), so that the missing file is named
// where the user would look first; "" when not even that can be had.
std::string findDataDir();

// Fills dir with findDataDir(); false when it did not fit.
bool findProgramDir(char* dir, std::size_t size);

// The user's own settings file, read after the shipped one: $XDG_CONFIG_HOME/tactiko/
// CONFIG.DAT, by default ~/.config/tactiko/CONFIG.DAT; "" without a home directory.
std::string userConfigPath();

// Where state files (LOG.DAT) go, with a trailing "/": the data directory when it is the
// executable's own directory and writable (a build tree, a portable copy), otherwise
// $XDG_STATE_HOME/tactiko/ (by default ~/.local/state/tactiko/), even for root; "" when
// there is neither (no home directory). The directory is not created here.
std::string findStateDir(const std::string& dataDir);

// The per-user state directory, whether or not the data directory is writable.
std::string userStateDir();

// Creates dir and its missing parents (mode 0700 for new ones); true when it exists after.
bool ensureDirectory(const std::string& dir);
