// platform/file_lock.cpp - flock(LOCK_EX | LOCK_NB) on the file, and the names a run holds.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/absolute_path.h"

namespace {

struct RunHold {
  std::string path;  // absolute, links resolved when the file was there
  int fd = -1;       // the open file that holds the lock; -1 for a name with no file yet
};

// Written by holdForRun and holdReplacedForRun; lives as long as the process.
std::vector<RunHold>& runHolds() {
  static std::vector<RunHold> holds;
  return holds;
}

RunHold* findHold(const char* path) {
  const std::string real = absolutePath(path);
  struct stat named;
  const bool exists = ::stat(path, &named) == 0;
  for (RunHold& hold : runHolds()) {
    struct stat held;
    if (hold.fd >= 0 && exists && ::fstat(hold.fd, &held) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      return &hold;
    }
    if (hold.path == real) return &hold;
  }
  return nullptr;
}

}  // namespace

int lockFile(const char* path) {
  // Read access is enough for flock; a file that may only be written is opened for that.
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

bool holdForRun(const char* path) {
  if (isTakenFromRun(path)) {
    errno = EWOULDBLOCK;
    return false;
  }
  if (findHold(path) != nullptr) return true;
  struct stat info;
  if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) {
    // Nothing to lock: no file yet, or a device or a pipe, which is written in place.
    runHolds().push_back({absolutePath(path), -1});
    return true;
  }
  const int fd = lockFile(path);
  if (fd < 0) return false;
  runHolds().push_back({absolutePath(path), fd});
  return true;
}

bool isHeldForRun(const char* path) { return findHold(path) != nullptr; }

bool isTakenFromRun(const char* path) {
  const RunHold* hold = findHold(path);
  struct stat info;
  return hold != nullptr && hold->fd < 0 && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

void holdReplacedForRun(const char* path, int fd) {
  RunHold* hold = findHold(path);
  if (hold == nullptr) {
    runHolds().push_back({absolutePath(path), fd});
    return;
  }
  if (hold->fd >= 0) ::close(hold->fd);
  hold->fd = fd;
  hold->path = absolutePath(path);
}

void releaseRunHolds() {
  for (const RunHold& hold : runHolds()) {
    if (hold.fd >= 0) ::close(hold.fd);
  }
  runHolds().clear();
}
