#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace korvane {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0)
    ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

FileDescriptor FileDescriptor::OpenForReading(const std::string& path) {
  // Without blocking: a pipe opens at once, so that its reader can refuse it.
  return FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

std::ptrdiff_t FileDescriptor::Read(void* data, std::size_t size) const {
  return ::read(fd_, data, size);
}

int FileDescriptor::Release() {
  return std::exchange(fd_, -1);
}

}  // namespace korvane
