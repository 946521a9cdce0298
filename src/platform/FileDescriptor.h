#pragma once

#include <cstddef>
#include <string>

namespace korvane {

// Owns an open file descriptor and closes it once, on every path out of its scope.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  // Opens a file for reading, without waiting for the writer of a pipe; Valid() is false
  // and errno tells why when it fails. The path is UTF-8 on Windows, opened wide.
  static FileDescriptor OpenForReading(const std::string& path);

  // Reads up to size bytes: the count read, 0 at the end, -1 with errno on a failure.
  std::ptrdiff_t Read(void* data, std::size_t size) const;

  bool Valid() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  int Release();

 private:
  int fd_ = -1;
};

}  // namespace korvane
