/*
 * Windows side of FileDescriptor on the C runtime's descriptor calls: the UTF-8 path is widened,
 * files open binary and not inherited, and -1 marks an empty object, which closing skips.
 */
#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <io.h>

#include <climits>
#include <utility>

#include "platform/WideText.h"

namespace korvane {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0)
    ::_close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Self-assignment must not close the descriptor it would then take over again.
  if (this != &other) {
    if (fd_ >= 0)
      ::_close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

FileDescriptor FileDescriptor::OpenForReading(const std::string& path) {
  return FileDescriptor(::_wopen(Utf8ToWide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
}

std::ptrdiff_t FileDescriptor::Read(void* data, std::size_t size) const {
  // One call reads at most INT_MAX bytes; the callers read on until the end.
  const unsigned int piece = size < INT_MAX ? static_cast<unsigned int>(size) : INT_MAX;
  return ::_read(fd_, data, piece);
}

int FileDescriptor::Release() {
  return std::exchange(fd_, -1);
}

}  // namespace korvane
