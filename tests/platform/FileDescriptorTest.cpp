/*
 * Tests FileDescriptor's ownership on POSIX device files. A move hands the descriptor over and
 * leaves the source invalid. Destruction or assignment closes the descriptor held, exactly once,
 * and a failed open gives an invalid object with errno set by the open.
 */
#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <utility>

namespace korvane {
namespace {

// fcntl with F_GETFD returns -1 for a descriptor number that is not open, so this checks openness
// without reading or writing anything.
bool IsOpen(int fd) {
  return ::fcntl(fd, F_GETFD) != -1;
}

TEST(FileDescriptorTest, ClosesOnceWhenItsOwnerEnds) {
  int fd = -1;
  {
    FileDescriptor first = FileDescriptor::OpenForReading("/dev/null");
    ASSERT_TRUE(first.Valid());
    fd = first.Get();
    FileDescriptor second = std::move(first);
    EXPECT_FALSE(first.Valid());
    EXPECT_EQ(second.Get(), fd);
    EXPECT_TRUE(IsOpen(fd));
  }
  EXPECT_FALSE(IsOpen(fd));
}

TEST(FileDescriptorTest, AssigningClosesTheOldOne) {
  FileDescriptor kept = FileDescriptor::OpenForReading("/dev/null");
  const int old = kept.Get();
  kept = FileDescriptor::OpenForReading("/dev/zero");
  EXPECT_TRUE(kept.Valid());
  EXPECT_NE(kept.Get(), old);
  EXPECT_TRUE(IsOpen(kept.Get()));
  EXPECT_FALSE(IsOpen(old));
}

TEST(FileDescriptorTest, AFailedOpenIsInvalidAndLeavesErrno) {
  errno = 0;
  const FileDescriptor missing = FileDescriptor::OpenForReading("/nonexistent/korvane");
  EXPECT_FALSE(missing.Valid());
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace korvane
