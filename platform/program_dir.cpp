// platform/program_dir.cpp - the data directory from /proc/self/exe, the state directory
// after the XDG base directory rules.
#include "platform/program_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string executableDir() {
  char exe[4096];
  const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length <= 0) return "";
  std::string path(exe, static_cast<std::size_t>(length));
  return path.erase(path.rfind('/') + 1);
}

// "/usr/bin/" gives "/usr/share/tactiko/"; "" when the directory has no parent.
std::string shareDirBeside(const std::string& exeDir) {
  if (exeDir.size() < 2) return "";
  const std::size_t parent = exeDir.rfind('/', exeDir.size() - 2);
  if (parent == std::string::npos) return "";
  return exeDir.substr(0, parent + 1) + "share/tactiko/";
}

bool holdsDataFiles(const std::string& dir) {
  return ::access((dir + "COMMAND.DAT").c_str(), F_OK) == 0;
}

const char* envValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// An XDG variable counts only when it holds an absolute path; otherwise HOME + fallback.
std::string xdgDir(const char* variable, const char* fallback) {
  if (const char* value = envValue(variable); value != nullptr && value[0] == '/') {
    return withSlash(value) + "tactiko/";
  }
  const char* home = envValue("HOME");
  if (home == nullptr) return "";
  return withSlash(home) + fallback + "tactiko/";
}

}  // namespace

std::string findDataDir() {
  const char* chosen = envValue("TACTIKO_DIR");
  const std::string exeDir = executableDir();
  const std::string candidates[] = {chosen != nullptr ? withSlash(chosen) : "", exeDir, shareDirBeside(exeDir)};
  for (const std::string& dir : candidates) {
    if (!dir.empty() && holdsDataFiles(dir)) return dir;
  }
  return chosen != nullptr ? withSlash(chosen) : exeDir;
}

bool findProgramDir(char* dir, std::size_t size) {
  const std::string path = findDataDir();
  dir[0] = '\0';
  if (path.size() >= size) return false;
  std::memcpy(dir, path.c_str(), path.size() + 1);
  return true;
}

std::string userConfigPath() {
  const std::string dir = xdgDir("XDG_CONFIG_HOME", ".config/");
  return dir.empty() ? "" : dir + "CONFIG.DAT";
}

std::string userStateDir() { return xdgDir("XDG_STATE_HOME", ".local/state/"); }

std::string findStateDir(const std::string& dataDir) {
  // Beside the data only where they are the program's own (a build tree, a portable copy):
  // an installed share/ directory, or one TACTIKO_DIR names, belongs to no one user, and
  // its files to the package manager, whoever may write there.
  if (!dataDir.empty() && dataDir == executableDir() && ::access(dataDir.c_str(), W_OK) == 0) return dataDir;
  return userStateDir();
}

bool ensureDirectory(const std::string& dir) {
  if (dir.empty()) return true;
  std::string path;
  std::size_t from = 0;
  while (from < dir.size()) {
    std::size_t slash = dir.find('/', from + 1);
    if (slash == std::string::npos) slash = dir.size();
    path = dir.substr(0, slash);
    from = slash;
    if (path.empty() || path == "/") continue;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat info;
  return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
