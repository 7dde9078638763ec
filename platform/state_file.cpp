// platform/state_file.cpp - lstat before anything, O_NOFOLLOW | O_NONBLOCK to open, replacement to write.
#include "platform/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_replace.h"
#include "platform/open_guard.h"

namespace {

// What the name itself is, a link not followed.
StateFileStatus kindOf(const char* path) {
  struct stat info;
  if (::lstat(path, &info) != 0) return errno == ENOENT ? StateFileStatus::Missing : StateFileStatus::Failed;
  if (S_ISLNK(info.st_mode)) return StateFileStatus::Link;
  return S_ISREG(info.st_mode) ? StateFileStatus::Done : StateFileStatus::NotRegular;
}

}  // namespace

int openStateFile(const char* path, StateFileStatus& status) {
  status = kindOf(path);
  if (status != StateFileStatus::Done) return -1;
  if (!isOpenAllowed(path, "r")) {
    status = StateFileStatus::Failed;
    return -1;
  }
  // The name may have changed since it was looked at: the open itself refuses a link and
  // does not wait for a FIFO's writer, and what it opened is looked at again.
  const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    status = errno == ELOOP ? StateFileStatus::Link : errno == ENOENT ? StateFileStatus::Missing : StateFileStatus::Failed;
    return -1;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    status = StateFileStatus::NotRegular;
    ::close(fd);
    return -1;
  }
  status = StateFileStatus::Done;
  return fd;
}

StateFileStatus readStateFile(const char* path, std::string& bytes, std::size_t limit) {
  bytes.clear();
  StateFileStatus status = StateFileStatus::Failed;
  const int fd = openStateFile(path, status);
  if (fd < 0) return status;
  char buffer[4096];
  while (bytes.size() < limit) {
    const std::size_t want = limit - bytes.size() < sizeof buffer ? limit - bytes.size() : sizeof buffer;
    const ssize_t got = ::read(fd, buffer, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) status = StateFileStatus::Failed;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  const int error = errno;
  ::close(fd);
  errno = error;
  return status;
}

StateFileStatus writeStateFile(const char* path, const std::string& bytes, unsigned newMode) {
  const StateFileStatus kind = kindOf(path);
  if (kind != StateFileStatus::Done && kind != StateFileStatus::Missing) return kind;
  if (!isOpenAllowed(path, "w")) return StateFileStatus::Failed;
  if (kind == StateFileStatus::Missing) {
    // Made first with its own mode, which the replacement then keeps; never through a link.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(newMode));
    if (fd < 0 && errno != EEXIST) return StateFileStatus::Failed;
    if (fd >= 0) ::close(fd);
    const StateFileStatus made = kindOf(path);
    if (made != StateFileStatus::Done) return made;
  }
  // The name itself: a link or a FIFO put there since the look above is refused, and one
  // put there while the file is written is replaced, never followed.
  ReplacementFile file;
  if (!file.begin(path, TargetName::Itself)) {
    if (errno == ELOOP) return StateFileStatus::Link;
    return errno == EINVAL ? StateFileStatus::NotRegular : StateFileStatus::Failed;
  }
  if (!file.write(bytes) || !file.commit()) return StateFileStatus::Failed;
  return StateFileStatus::Done;
}
