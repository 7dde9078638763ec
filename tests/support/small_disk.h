// tests/support/small_disk.h - a tiny file system of its own, to run a disk full on purpose.
#pragma once

#include <string>

// A tmpfs of the given size mounted on a fresh directory; mounting needs root, so a test
// skips itself when ok() is false. Unmounted, with everything on it, at the end.
class SmallDisk {
 public:
  explicit SmallDisk(long kilobytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool ok() const { return mounted_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // Fills the disk to its last byte with the file name; remove it to free the space again.
  void fill(const std::string& name) const;

 private:
  std::string dir_;
  bool mounted_ = false;
};
