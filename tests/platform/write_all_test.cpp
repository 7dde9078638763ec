// tests/platform/write_all_test.cpp - every byte goes out, and a failing write is told.
#include "platform/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace {

// A pipe takes a few pages per write: a megabyte goes out in many short writes.
TEST(WriteAllBytes, ShortWritesAreContinuedAndAFullDiskIsAFailure) {
  int fds[2];
  ASSERT_EQ(0, ::pipe(fds));
  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  std::string got;
  std::thread reader([&] {
    char chunk[3000];
    ssize_t n;
    while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) got.append(chunk, static_cast<std::size_t>(n));
  });
  EXPECT_TRUE(writeAllBytes(fds[1], bytes.data(), bytes.size()));
  ::close(fds[1]);
  reader.join();
  ::close(fds[0]);
  EXPECT_EQ(bytes, got);

  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  errno = 0;
  EXPECT_FALSE(writeAllBytes(full, "ab", 2));
  EXPECT_EQ(ENOSPC, errno);
  ::close(full);
}

}  // namespace
