// platform/open_guard.cpp - the guard a harness sets once for its whole run.
#include "platform/open_guard.h"

namespace {

bool (*openGuard)(const char*, const char*) = nullptr;

}  // namespace

void setOpenGuard(bool (*allowed)(const char*, const char*)) { openGuard = allowed; }

bool isOpenAllowed(const char* path, const char* mode) { return openGuard == nullptr || openGuard(path, mode); }
