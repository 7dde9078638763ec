// platform/stream_input.cpp - stream inputs copied into a nameless scratch file.
#include "platform/stream_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/open_guard.h"
#include "platform/write_all.h"

namespace {

bool isStream(const struct stat& info) {
  return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || S_ISCHR(info.st_mode);
}

std::string scratchDirectory() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && dir[0] != '\0' ? dir : "/tmp";
}

// Readable and writable by the owner only, and gone from the directory at once; where
// the file system has no O_TMPFILE, a unique name is made and removed.
int openScratch() {
  const std::string dir = scratchDirectory();
#ifdef O_TMPFILE
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  std::string pattern = dir + "/tactiko-input-XXXXXX";
  const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (named < 0) return -1;
  ::unlink(pattern.c_str());
  return named;
}

bool copyAll(int from, int to) {
  static constexpr std::size_t ChunkSize = 1 << 16;
  char* chunk = new char[ChunkSize];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(from, chunk, ChunkSize);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (!writeAllBytes(to, chunk, static_cast<std::size_t>(got))) {
      ok = false;
      break;
    }
  }
  const int error = errno;
  delete[] chunk;
  errno = error;
  return ok;
}

// Closes both and keeps the errno of what failed.
int failWith(int a, int b) {
  const int error = errno;
  ::close(a);
  if (b >= 0) ::close(b);
  errno = error;
  return -1;
}

}  // namespace

bool isStreamInput(const char* path) {
  struct stat info;
  return ::stat(path, &info) == 0 && isStream(info);
}

int openInputToRead(const char* path) {
  if (!isOpenAllowed(path, "r")) {
    errno = EACCES;
    return -1;
  }
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0) return failWith(fd, -1);
  if (!isStream(info)) return fd;
  const int copy = openScratch();
  if (copy < 0) return failWith(fd, -1);
  if (!copyAll(fd, copy) || ::lseek(copy, 0, SEEK_SET) != 0) return failWith(fd, copy);
  ::close(fd);
  return copy;
}
