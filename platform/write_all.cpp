// platform/write_all.cpp - writes retried until every byte is out.
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

bool writeAllBytes(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}
