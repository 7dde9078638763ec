// platform/program_dir.cpp - the executable's directory from /proc/self/exe.
#include "platform/program_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

bool findProgramDir(char* dir, std::size_t size) {
  dir[0] = '\0';
  std::string path;
  if (const char* data = std::getenv("TACTIKO_DIR"); data != nullptr && data[0] != '\0') {
    path = data;
    if (path.back() != '/') path += '/';
  } else {
    char exe[4096];
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) return true;
    path.assign(exe, static_cast<std::size_t>(length));
    path.erase(path.rfind('/') + 1);
  }
  if (path.size() >= size) return false;
  std::memcpy(dir, path.c_str(), path.size() + 1);
  return true;
}
