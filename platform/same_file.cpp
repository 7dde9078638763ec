// platform/same_file.cpp - file identity by device and inode.
#include "platform/same_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/absolute_path.h"

bool isSameFile(const char* a, const char* b) {
  struct stat first, second;
  if (::stat(a, &first) != 0 || ::stat(b, &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace {

// The name path will have: its directory resolved, then its own name, a link followed
// even where it leads to no file yet.
std::string resolvedName(const std::string& path, int depth = 0) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) return absolutePath(path.c_str());
  char target[PATH_MAX];
  const ssize_t length = depth < 8 && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)
                             ? ::readlink(path.c_str(), target, sizeof target - 1)
                             : -1;
  if (length > 0) {
    const std::string next(target, static_cast<std::size_t>(length));
    return resolvedName(next[0] == '/' ? next : dir + "/" + next, depth + 1);
  }
  return absolutePath(dir.c_str()) + "/" + path.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

bool namesSameFile(const char* a, const char* b) {
  if (isSameFile(a, b)) return true;
  struct stat first, second;
  // Two files that both exist and differ are two files, whatever their names.
  if (::stat(a, &first) == 0 && ::stat(b, &second) == 0) return false;
  return resolvedName(a) == resolvedName(b);
}
