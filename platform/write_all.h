// platform/write_all.h - every byte of a buffer written to a file descriptor.
#pragma once

#include <cstddef>

// Writes the size bytes to fd, again where a signal cut a write short; false at the first
// write that fails or writes nothing (errno says why). Calls only write(2), so a signal
// handler may use it.
bool writeAllBytes(int fd, const char* data, std::size_t size);
