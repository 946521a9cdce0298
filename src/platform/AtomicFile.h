#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Replaces a file as a whole or not at all. The bytes go to a temporary file in the
// target's folder, which Commit renames over the target. Until then the
// target is untouched; a failure, or an object destroyed without Commit, removes the
// temporary file, so nothing new is left where no file existed.
//
// Failures throw std::system_error whose message names the path and the OS reason.
class AtomicFile {
 public:
  // Creates the temporary file at once, so an unusable folder is reported before any
  // work is done. An existing target's permissions carry over; a symbolic link is
  // followed, so the file it points at is replaced and the link kept. An existing target
  // that is not a regular file (a folder, a device, a pipe) is refused.
  explicit AtomicFile(const std::string& targetPath);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(std::string_view bytes);
  // Every entry followed by lineEnd, written from the entries themselves.
  void WriteLines(const std::vector<std::string>& lines, std::string_view lineEnd);
  // Flushes, closes and renames over the target.
  void Commit();

  const std::string& TargetPath() const { return target_; }
  const std::string& TemporaryPath() const { return temporary_; }

  // Writes the whole file in one call: WriteLines and Commit.
  static void Save(const std::string& targetPath, const std::vector<std::string>& lines,
                   std::string_view lineEnd);

 private:
  void Flush();
  void WriteAll(const char* data, std::size_t size);
  // Removes the temporary file and throws for the OS error code.
  [[noreturn]] void Fail(int error, const std::string& what);
  void Discard();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  std::string buffer_;
  bool committed_ = false;
};

}  // namespace korvane
