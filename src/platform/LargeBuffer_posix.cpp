/*
 * Allocates with malloc below 2 MiB and with aligned_alloc from 2 MiB up, so std::free releases
 * both.
 */
#include "platform/LargeBuffer.h"

#include <sys/mman.h>
#include <cstdlib>
#include <new>

namespace korvane {

LargeBuffer::LargeBuffer(std::size_t size) : size_(size) {
  if (size < kHugePage) {
    data_.reset(static_cast<char*>(std::malloc(size == 0 ? 1 : size)));
  } else {
    // The size is rounded up to a multiple of the alignment, which aligned_alloc requires: 3 MiB
    // becomes 4 MiB.
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    data_.reset(static_cast<char*>(std::aligned_alloc(kHugePage, rounded)));
#ifdef MADV_HUGEPAGE
    // Only advice: without huge pages the memory works all the same.
    if (data_ != nullptr)
      ::madvise(data_.get(), rounded, MADV_HUGEPAGE);
#endif
  }
  if (data_ == nullptr)
    throw std::bad_alloc();
}

void LargeBuffer::Release(char* data) {
  std::free(data);
}

}  // namespace korvane
