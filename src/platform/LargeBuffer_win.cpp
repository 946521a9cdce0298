#include "platform/LargeBuffer.h"

#include <malloc.h>
#include <new>

namespace korvane {

LargeBuffer::LargeBuffer(std::size_t size) : size_(size) {
  // Every size from the aligned allocator, so that one deleter fits all; large ones on
  // the same 2 MiB boundary as on Linux.
  const std::size_t alignment = size < kHugePage ? alignof(std::max_align_t) : kHugePage;
  data_.reset(static_cast<char*>(::_aligned_malloc(size == 0 ? 1 : size, alignment)));
  if (data_ == nullptr)
    throw std::bad_alloc();
}

void LargeBuffer::Release(char* data) {
  ::_aligned_free(data);
}

}  // namespace korvane
