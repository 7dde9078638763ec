// platform/file_time.cpp - mtime by name, formatted with fixed English names.
#include "platform/file_time.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

bool formatFileTime(const char* path, char* text, std::size_t size) {
  static const char* const Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  struct stat info;
  if (::stat(path, &info) != 0) return false;
  std::tm local;
  if (::localtime_r(&info.st_mtime, &local) == nullptr) return false;
  if (local.tm_wday < 0 || local.tm_wday > 6 || local.tm_mon < 0 || local.tm_mon > 11) return false;
  const int length = std::snprintf(text, size, "%s %s %02d %02d:%02d:%02d %d\n", Days[local.tm_wday],
                                   Months[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec, local.tm_year + 1900);
  return length > 0 && static_cast<std::size_t>(length) < size;
}

bool fileStamp(const char* path, long long& size, long long& time) {
  struct stat info;
  if (::stat(path, &info) != 0) return false;
  size = static_cast<long long>(info.st_size);
  time = static_cast<long long>(info.st_mtime);
  return true;
}
