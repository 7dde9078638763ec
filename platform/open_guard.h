// platform/open_guard.h - which paths the program may open or remove.
//
// A harness that feeds the program arbitrary input (a fuzzer) can keep it from opening
// paths outside its own directory; by default every path may be opened.
#pragma once

void setOpenGuard(bool (*allowed)(const char* path, const char* mode));
// What the guard says of path and mode ("r", "w", ... as for opening; "w" for a removal).
bool isOpenAllowed(const char* path, const char* mode);
