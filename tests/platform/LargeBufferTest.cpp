/*
 * Checks that LargeBuffer gives writable memory of exactly the requested size, aligned to
 * kHugePage once the request reaches that size, and that moving a buffer hands its pointer to the
 * target and leaves the source empty.
 */
#include "platform/LargeBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace korvane {
namespace {

TEST(LargeBufferTest, GivesWritableMemoryOfEverySize) {
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{4096}, LargeBuffer::kHugePage - 1,
        LargeBuffer::kHugePage, 3 * LargeBuffer::kHugePage + 5}) {
    LargeBuffer buffer(size);
    ASSERT_NE(buffer.Data(), nullptr) << size;
    EXPECT_EQ(buffer.Size(), size);
    std::memset(buffer.Data(), 'x', size);
    // Alignment is only required from kHugePage up; smaller sizes, kHugePage - 1 included, need
    // only be writable.
    if (size >= LargeBuffer::kHugePage) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.Data()) % LargeBuffer::kHugePage, 0u);
    }
  }
  // A default-constructed buffer holds no memory, unlike LargeBuffer(0), which must still give a
  // non-null pointer.
  EXPECT_EQ(LargeBuffer().Data(), nullptr);
}

TEST(LargeBufferTest, MovingHandsTheMemoryOver) {
  LargeBuffer first(100);
  char* data = first.Data();
  LargeBuffer second(std::move(first));
  EXPECT_EQ(second.Data(), data);
  EXPECT_EQ(second.Size(), 100u);
  EXPECT_EQ(first.Size(), 0u);  // NOLINT(bugprone-use-after-move)
  first = std::move(second);
  EXPECT_EQ(first.Data(), data);
  EXPECT_EQ(second.Data(), nullptr);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace korvane
