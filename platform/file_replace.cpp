// platform/file_replace.cpp - mkstemp beside the target, fsync, rename, fsync of the directory.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/absolute_path.h"
#include "platform/file_lock.h"
#include "platform/open_guard.h"
#include "platform/write_all.h"

namespace {

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool syncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace

std::string createScratchBeside(const char* target) {
  const std::string real = absolutePath(target);
  std::string pattern = directoryOf(real) + "/." + baseName(real) + ".XXXXXX";
  if (!isOpenAllowed(pattern.c_str(), "w+")) return "";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return "";
  ::close(fd);
  return pattern;
}

bool replaceWithScratch(const std::string& scratch, const char* target) {
  const std::string real = absolutePath(target);
  struct stat info;
  if (::stat(real.c_str(), &info) == 0) {
    if (::chmod(scratch.c_str(), info.st_mode & 07777) != 0) return false;
    if (::chown(scratch.c_str(), info.st_uid, info.st_gid) != 0) {
      // Only the owner's own group may be given by someone who is not root; the bits stay.
    }
  } else {
    if (errno != ENOENT) return false;
    const mode_t mask = ::umask(0);  // the scratch was made 0600; a new file gets what open would give
    ::umask(mask);
    if (::chmod(scratch.c_str(), 0666 & ~mask) != 0) return false;
  }
  if (!syncPath(scratch, O_RDONLY)) return false;
  if (::rename(scratch.c_str(), real.c_str()) != 0) return false;
  // The rename itself is on disk once the directory is.
  syncPath(directoryOf(real), O_RDONLY | O_DIRECTORY);
  return true;
}

void removeScratch(const std::string& scratch) {
  if (!scratch.empty()) std::remove(scratch.c_str());
}

ReplacementFile::~ReplacementFile() { abandon(); }

bool ReplacementFile::begin(const char* target) {
  abandon();
  if (target[0] == '\0') {  // no name is no file, not the directory's scratch
    errno = ENOENT;
    return false;
  }
  target_ = target;
  struct stat info;
  const bool exists = ::stat(target, &info) == 0;
  if (exists && (S_ISDIR(info.st_mode) || ::access(target, W_OK) != 0)) return false;
  inPlace_ = exists && !S_ISREG(info.st_mode);
  // The lock an editor holds on the file: taken before anything is written, kept until
  // the new file is in place or dropped. A run that holds the name already takes none.
  runHeld_ = isHeldForRun(target);
  if (runHeld_ && isTakenFromRun(target)) {
    errno = EWOULDBLOCK;
    return false;
  }
  if (exists && !inPlace_ && !runHeld_ && (lockFd_ = lockFile(target)) < 0) return false;
  if (inPlace_) {
    if (!isOpenAllowed(target, "w")) return false;
    path_ = target;
    fd_ = ::open(target, O_WRONLY | O_TRUNC | O_CLOEXEC);
    return fd_ >= 0;
  }
  path_ = createScratchBeside(target);
  if (path_.empty()) {
    const int error = errno;
    releaseLock();
    errno = error;
    return false;
  }
  fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  // Locked while it is written, so that the new file is held from the moment it has the name.
  if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    abandon();
    errno = error;
    return false;
  }
  return true;
}

bool ReplacementFile::flushBuffer() {
  if (!failed_ && !writeAllBytes(fd_, buffer_.data(), buffer_.size())) failed_ = true;
  buffer_.clear();
  return !failed_;
}

bool ReplacementFile::write(const char* data, std::size_t size) {
  constexpr std::size_t BufferSize = 1 << 16;
  if (fd_ < 0 || failed_) return false;
  buffer_.append(data, size);
  return buffer_.size() < BufferSize || flushBuffer();
}

bool ReplacementFile::commit() {
  if (fd_ < 0) return false;
  const bool flushed = flushBuffer();
  // A run holding the name goes on holding the new file through a copy of its descriptor.
  const int kept = runHeld_ && !inPlace_ ? ::dup(fd_) : -1;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (inPlace_) {
    path_.clear();
    return flushed && closed;
  }
  if (!flushed || !closed || (runHeld_ && (kept < 0 || isTakenFromRun(target_.c_str()))) ||
      !replaceWithScratch(path_, target_.c_str())) {
    if (kept >= 0) ::close(kept);
    abandon();
    return false;
  }
  if (runHeld_) holdReplacedForRun(target_.c_str(), kept);
  path_.clear();
  releaseLock();
  return true;
}

void ReplacementFile::releaseLock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

void ReplacementFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!inPlace_) removeScratch(path_);
  path_.clear();
  buffer_.clear();
  failed_ = inPlace_ = runHeld_ = false;
  releaseLock();
}
