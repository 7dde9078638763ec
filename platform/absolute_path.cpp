// platform/absolute_path.cpp - realpath, with the working directory for a missing file.
#include "platform/absolute_path.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

// Resolves name with realpath; when that fails, a relative name is put behind the working
// directory, while an empty or absolute one comes back as given.
std::string absolutePath(const char* name) {
  if (name[0] == '\0') return name;
  if (char* resolved = ::realpath(name, nullptr); resolved != nullptr) {
    std::string path(resolved);
    std::free(resolved);
    return path;
  }
  if (name[0] == '/') return name;
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return name;
  return std::string(cwd) + "/" + name;
}
