// platform/file_replace.cpp - mkstemp beside the target, fsync, rename, fsync of the directory.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/absolute_path.h"
#include "platform/open_guard.h"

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
  if (::stat(real.c_str(), &info) != 0) return false;
  if (::chmod(scratch.c_str(), info.st_mode & 07777) != 0) return false;
  if (::chown(scratch.c_str(), info.st_uid, info.st_gid) != 0) {
    // Only the owner's own group may be given by someone who is not root; the bits stay.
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
