// platform/iconv_chunks.cpp - iconv into a stack chunk until the input is used up or stops.
#include "platform/iconv_chunks.h"

#include <cerrno>

int appendIconv(iconv_t cd, char*& in, std::size_t& inLeft, std::string& out) {
  char chunk[4096];
  while (inLeft > 0) {
    char* outPtr = chunk;
    std::size_t outLeft = sizeof chunk;
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(chunk, outPtr);
    if (result != static_cast<std::size_t>(-1)) return 0;
    if (errno != E2BIG) return errno;
  }
  return 0;
}
