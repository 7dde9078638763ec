// platform/file_time.h - a file's last-modification time as the editor shows it.
#pragma once

#include <cstddef>

// Writes the modification time of the named file, in local time, as
// "%a %b %d %H:%M:%S %Y\n" with English names. False when it cannot be read.
bool formatFileTime(const char* path, char* text, std::size_t size);

// The size in bytes and the modification time (seconds since the epoch) of the named
// file. False when it cannot be read.
bool fileStamp(const char* path, long long& size, long long& time);
