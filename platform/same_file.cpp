// platform/same_file.cpp - file identity by device and inode.
#include "platform/same_file.h"

#include <sys/stat.h>

bool isSameFile(const char* a, const char* b) {
  struct stat first, second;
  if (::stat(a, &first) != 0 || ::stat(b, &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
