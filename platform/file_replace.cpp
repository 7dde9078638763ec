// platform/file_replace.cpp - an exclusive scratch file beside the target, handled by its
// descriptor: fchmod, fchown, fsync, a check of its name, rename, fsync of the directory.
#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>  // renameat2
#include <cstring>

#include "platform/absolute_path.h"
#include "platform/file_lock.h"
#include "platform/open_guard.h"
#include "platform/text_stream.h"
#include "platform/write_all.h"

void (*beforeScratchRename)(const std::string& scratchPath) = nullptr;

namespace {

constexpr char SuffixLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t SuffixLength = 6;

timespec now() {
  timespec time{};
  ::clock_gettime(CLOCK_REALTIME, &time);
  return time;
}

const timespec startTime = now();

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string randomSuffix() {
  unsigned char bytes[SuffixLength];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    const unsigned long mix = static_cast<unsigned long>(now().tv_nsec) ^ static_cast<unsigned long>(::getpid());
    for (std::size_t i = 0; i < SuffixLength; ++i) bytes[i] = static_cast<unsigned char>(mix >> (i * 5));
  }
  std::string suffix;
  for (const unsigned char byte : bytes) suffix += SuffixLetters[byte % (sizeof SuffixLetters - 1)];
  return suffix;
}

// ".NAME." followed by six letters or digits, as create() names the scratch of NAME.
bool isScratchName(const std::string& entry, const std::string& prefix) {
  if (entry.size() != prefix.size() + SuffixLength || entry.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
    if (std::strchr(SuffixLetters, entry[i]) == nullptr || entry[i] == '\0') return false;
  }
  return true;
}

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The target's full name with its directories resolved, the name itself left as it is.
std::string nameInResolvedDirectory(const char* target) {
  const char* slash = std::strrchr(target, '/');
  const std::string dir = slash == nullptr ? "." : slash == target ? "/" : std::string(target, slash);
  std::string name = absolutePath(dir.c_str());
  if (name.empty() || name.back() != '/') name += '/';
  name += slash == nullptr ? target : slash + 1;
  return name;
}

}  // namespace

ScratchFile::~ScratchFile() { remove(); }

bool ScratchFile::create(const char* target, TargetName name) {
  remove();
  nameTaken_ = false;
  const std::string real = name == TargetName::Itself ? nameInResolvedDirectory(target) : absolutePath(target);
  const std::string dir = directoryOf(real);
  targetName_ = baseName(real);
  std::string prefix = ".";
  prefix += targetName_;
  prefix += '.';
  if (!isOpenAllowed((dir + "/" + prefix + "XXXXXX").c_str(), "w+")) {
    errno = EACCES;
    return false;
  }
  dirFd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0) return false;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    name_ = prefix + randomSuffix();
    fd_ = ::openat(dirFd_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  struct stat info;
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
    remove();
    return false;
  }
  device_ = info.st_dev;
  inode_ = info.st_ino;
  path_ = dir + "/" + name_;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    remove();
    return false;
  }
  return true;
}

bool ScratchFile::nameIsThisFile() const {
  struct stat named;
  return ::fstatat(dirFd_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == device_ &&
         named.st_ino == inode_;
}

bool ScratchFile::putInPlace() {
  if (fd_ < 0 || path_.empty()) return false;
  struct stat info;
  if (::fstatat(dirFd_, targetName_.c_str(), &info, 0) == 0) {
    // Only root may give the file away; the owner's own groups are allowed to anyone. A
    // change of owner clears set-id bits, so the bits come after it.
    if (::fchown(fd_, info.st_uid, info.st_gid) != 0) {
      (void)::fchown(fd_, static_cast<uid_t>(-1), info.st_gid);
    }
    if (::fchmod(fd_, info.st_mode & 07777) != 0) return false;
  } else {
    if (errno != ENOENT) return false;
    const mode_t mask = ::umask(0);  // the scratch was made 0600; a new file gets what open would give
    ::umask(mask);
    if (::fchmod(fd_, 0666 & ~mask) != 0) return false;
  }
  if (::fsync(fd_) != 0) return false;
  if (!nameIsThisFile()) {
    nameTaken_ = true;
    errno = EEXIST;
    return false;
  }
  if (beforeScratchRename != nullptr) beforeScratchRename(path_);
  if (!renameChecked()) return false;
  path_.clear();
  // The rename itself is on disk once the directory is.
  ::fsync(dirFd_);
  return true;
}

bool ScratchFile::renameChecked() {
  struct stat old;
  if (::fstatat(dirFd_, targetName_.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::renameat2(dirFd_, name_.c_str(), dirFd_, targetName_.c_str(), RENAME_EXCHANGE) != 0) {
    // No old file, or a file system that cannot exchange two names: the check above stands.
    return ::renameat(dirFd_, name_.c_str(), dirFd_, targetName_.c_str()) == 0;
  }
  // The names were exchanged in one step: the target is this file only if nothing took the
  // scratch name since the check; otherwise both go back as they were.
  struct stat now;
  if (::fstatat(dirFd_, targetName_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != device_ ||
      now.st_ino != inode_) {
    ::renameat2(dirFd_, name_.c_str(), dirFd_, targetName_.c_str(), RENAME_EXCHANGE);
    nameTaken_ = true;
    errno = EEXIST;
    return false;
  }
  // The old file has the scratch name now; it goes, unless that name was taken meanwhile.
  struct stat moved;
  if (::fstatat(dirFd_, name_.c_str(), &moved, AT_SYMLINK_NOFOLLOW) == 0 && moved.st_dev == old.st_dev &&
      moved.st_ino == old.st_ino) {
    ::unlinkat(dirFd_, name_.c_str(), 0);
  }
  return true;
}

void ScratchFile::remove() {
  const int error = errno;  // a failure being reported keeps its reason
  if (!path_.empty() && dirFd_ >= 0 && isOpenAllowed(path_.c_str(), "w") && nameIsThisFile()) {
    ::unlinkat(dirFd_, name_.c_str(), 0);
  }
  path_.clear();
  if (fd_ >= 0) ::close(fd_);
  if (dirFd_ >= 0) ::close(dirFd_);
  fd_ = dirFd_ = -1;
  errno = error;
}

const timespec& programStartTime() { return startTime; }

std::vector<std::string> removeStaleScratchFiles(const char* target, const timespec& startedAt) {
  std::vector<std::string> removed;
  const std::string real = absolutePath(target);
  const std::string dir = directoryOf(real);
  // Built in steps: GCC 12 warns (-Wrestrict) of a chain of + here once it is inlined.
  std::string prefix = ".";
  prefix += baseName(real);
  prefix += '.';
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return removed;
  const int dirFd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (!isScratchName(name, prefix) || !isOpenAllowed((dir + "/" + name).c_str(), "w")) continue;
    // Opened without following a link and without waiting on a pipe; judged by what was opened.
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info, named;
    const bool stale = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                       before(info.st_mtim, startedAt) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                       named.st_dev == info.st_dev && named.st_ino == info.st_ino;
    if (stale && ::unlinkat(dirFd, name.c_str(), 0) == 0) removed.push_back(dir + "/" + name);
    ::close(fd);
  }
  ::closedir(listing);
  return removed;
}

ReplacementFile::~ReplacementFile() { abandon(); }

bool ReplacementFile::begin(const char* target, TargetName name, bool readsBack) {
  abandon();
  if (target[0] == '\0') {  // no name is no file, not the directory's scratch
    errno = ENOENT;
    return false;
  }
  target_ = target;
  struct stat info;
  const bool itself = name == TargetName::Itself;
  const bool exists = (itself ? ::lstat(target, &info) : ::stat(target, &info)) == 0;
  if (itself && exists && !S_ISREG(info.st_mode)) {
    errno = S_ISLNK(info.st_mode) ? ELOOP : EINVAL;
    return false;
  }
  if (exists && (S_ISDIR(info.st_mode) || ::access(target, W_OK) != 0)) return false;
  inPlace_ = exists && !S_ISREG(info.st_mode);
  if (inPlace_ && readsBack && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))) {
    errno = ESPIPE;
    return false;
  }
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
    fd_ = ::open(target, O_WRONLY | O_TRUNC | O_CLOEXEC);
    return fd_ >= 0;
  }
  // The scratch file is locked from its creation, so that the new file is held from the
  // moment it has the name.
  if (!scratch_.create(target, name)) {
    const int error = errno;
    releaseLock();
    errno = error;
    return false;
  }
  fd_ = scratch_.descriptor();
  return true;
}

bool ReplacementFile::openStream(TextStream& stream, const char* mode) {
  if (fd_ < 0) return false;
  if (!inPlace_) return stream.adopt(fd_, mode);  // a scratch file is only reached through its descriptor
  // What is written to a pipe cannot be read back: a writer that reads its output would
  // wait for ever on it.
  struct stat info;
  const bool readsBack = std::strchr(mode, '+') != nullptr;
  if (readsBack && ::fstat(fd_, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))) {
    errno = ESPIPE;
    return false;
  }
  return stream.open(target_.c_str(), mode);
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
  if (inPlace_) {
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return flushed && closed;
  }
  // A run holding the name goes on holding the new file through a copy of its descriptor.
  const int kept = runHeld_ ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1;
  if (!flushed || (runHeld_ && (kept < 0 || isTakenFromRun(target_.c_str()))) || !scratch_.putInPlace()) {
    if (kept >= 0) ::close(kept);
    abandon();
    return false;
  }
  if (runHeld_) holdReplacedForRun(target_.c_str(), kept);
  scratch_.remove();  // only closes: the name is the target's now
  fd_ = -1;
  releaseLock();
  return true;
}

void ReplacementFile::releaseLock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

void ReplacementFile::abandon() {
  if (inPlace_ && fd_ >= 0) ::close(fd_);
  fd_ = -1;
  scratch_.remove();
  buffer_.clear();
  failed_ = inPlace_ = runHeld_ = false;
  releaseLock();
}
