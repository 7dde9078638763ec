// tests/support/scratch_refused.h - a scope in which no scratch file can be created.
#pragma once

#include <cstring>

#include "platform/open_guard.h"

// While it lives, the open guard refuses every name that begins with "." (the scratch
// files written beside a file that is replaced whole); every other path stays allowed.
class ScratchRefused {
 public:
  ScratchRefused() { setOpenGuard(refuseHidden); }
  ~ScratchRefused() { setOpenGuard(nullptr); }
  ScratchRefused(const ScratchRefused&) = delete;
  ScratchRefused& operator=(const ScratchRefused&) = delete;

 private:
  static bool refuseHidden(const char* path, const char*) {
    const char* slash = std::strrchr(path, '/');
    return (slash != nullptr ? slash[1] : path[0]) != '.';
  }
};
