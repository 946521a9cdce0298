#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace korvane {

// Uninitialised memory for large data that is written once and then read: a cam file's
// text, the imported records. Buffers of 2 MiB and more are aligned to 2 MiB and offered
// to the kernel for huge pages, which saves one page fault per 4 KiB.
class LargeBuffer {
 public:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  LargeBuffer() = default;
  // Throws std::bad_alloc.
  explicit LargeBuffer(std::size_t size);
  LargeBuffer(LargeBuffer&& other) noexcept
      : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}
  LargeBuffer& operator=(LargeBuffer&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  char* Data() const { return data_.get(); }
  std::size_t Size() const { return size_; }

 private:
  // Returns memory to the allocator that gave it (aligned memory has its own on Windows).
  static void Release(char* data);
  struct Free {
    void operator()(char* data) const { Release(data); }
  };
  std::unique_ptr<char, Free> data_;
  std::size_t size_ = 0;
};

}  // namespace korvane
