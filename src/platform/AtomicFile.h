#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Replaces a file as a whole or not at all. The bytes go to a temporary file in the
// target's folder, which Commit renames over the target. Until then the
// target is untouched; a failure, or an object destroyed without Commit, removes the
// temporary file, so nothing new is left where no file existed. SIGINT, SIGTERM and
// SIGHUP remove it too before they end the program.
//
// An existing target is replaced only if it can be opened for writing, so the kernel
// judges its permissions and the links that lead to it. Where its folder takes no new
// file (or the target cannot be renamed over) but the target itself is writable, the
// bytes are kept in memory and written over the target in place at the commit.
//
// Failures throw std::system_error whose message names the path and the OS reason.
class AtomicFile {
 public:
  // Creates the temporary file at once, so an unusable folder is reported before any
  // work is done. An existing target keeps its permissions and, for the superuser, its
  // owner and group; a symbolic link is followed, so the file it points at is replaced
  // (or, for a link to nothing, created) and the link kept. An existing target that is
  // not a regular file (a folder, a device, a pipe) is refused.
  // On Windows a read-only target is refused here, and a target that another program
  // holds open fails the commit with a message that says so.
  explicit AtomicFile(const std::string& targetPath);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(std::string_view bytes);
  // Every entry followed by lineEnd, written from the entries themselves.
  void WriteLines(const std::vector<std::string>& lines, std::string_view lineEnd);
  // Flushes, closes and renames over the target (or writes over it in place).
  void Commit();

  const std::string& TargetPath() const { return target_; }
  // Empty when the target is rewritten in place.
  const std::string& TemporaryPath() const { return temporary_; }

  // Writes the whole file in one call: WriteLines and Commit.
  static void Save(const std::string& targetPath, const std::vector<std::string>& lines,
                   std::string_view lineEnd);

 private:
#ifdef _WIN32
  void Flush();
  void WriteAll(const char* data, std::size_t size);
  // Removes the temporary file and throws for the error code.
  [[noreturn]] void Fail(int error, const std::string& what);
  void Discard();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;  // the temporary file
  std::string buffer_;
  bool committed_ = false;
#else
  void OpenTarget(const std::string& targetPath);
  // False when the folder takes no new file and the target may be rewritten in place.
  bool CreateTemporary(const std::string& targetPath);
  void Flush();
  void WriteAll(int fd, const char* data, std::size_t size, off_t offset);
  void RewriteInPlace(const char* data, std::size_t size);
  void CopyTemporaryInPlace();
  // Removes the temporary file and throws for the OS error code.
  [[noreturn]] void Fail(int error, const std::string& what);
  void Discard();

  std::string target_;          // the file the bytes are for, links resolved
  std::string temporary_;       // the temporary file, empty when there is none
  int fd_ = -1;                 // the temporary file
  int targetFd_ = -1;           // the existing target, opened for writing
  bool createdTarget_ = false;  // made empty through a link to nothing; removed on failure
  bool inPlace_ = false;
  mode_t targetMode_ = 0;
  uid_t targetOwner_ = 0;
  gid_t targetGroup_ = 0;
  int temporarySlot_ = -1;  // where a signal handler finds the paths to remove
  int createdSlot_ = -1;
  std::string buffer_;
  bool committed_ = false;
#endif
};

}  // namespace korvane
