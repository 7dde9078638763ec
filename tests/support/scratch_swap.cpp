// tests/support/scratch_swap.cpp - preloaded into a program under test: the first time a
// scratch file of SCRATCH_SWAP_OF (".NAME.XXXXXX") is synced, its name is given to a
// symbolic link to SCRATCH_SWAP_TO, as another user could in a folder open to them.
// The sync is the last step before a replacement's rename, so the swap falls between
// the last write and the rename every time, not by chance.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool swapped = false;

void swapIfScratch(int fd) {
  const char* of = std::getenv("SCRATCH_SWAP_OF");
  const char* to = std::getenv("SCRATCH_SWAP_TO");
  if (swapped || of == nullptr || to == nullptr) return;
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t size = ::readlink(link.c_str(), path, sizeof path - 1);
  if (size <= 0) return;
  path[size] = '\0';
  const char* slash = std::strrchr(path, '/');
  const std::string name = slash != nullptr ? slash + 1 : path;
  const std::string prefix = std::string(".") + of + ".";
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return;
  swapped = true;
  ::unlink(path);
  if (::symlink(to, path) != 0) std::abort();
}

}  // namespace

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  swapIfScratch(fd);
  return real(fd);
}
