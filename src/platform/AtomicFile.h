#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Replaces a file as a whole or not at all. The bytes go to a temporary file in the
// target's folder, which Commit renames over the target. Until then the target is
// untouched; a failure, or an object destroyed without Commit, removes the temporary
// file, so nothing new is left where no file existed. SIGINT, SIGTERM and SIGHUP remove
// it too before they end the program. The temporary file is named relative to the open
// folder, so any target path the system takes works.
//
// An existing target is replaced only if it can be opened for writing, so the kernel
// judges its permissions and the links that lead to it. The new file takes the old one's
// permissions, owner, group, access control list and extended attributes (POSIX); the
// old file's DACL (Windows). Where one of these cannot be carried over,
// where the folder takes no new file, lets nothing be removed (append-only) or the
// target cannot be renamed over, but the target itself is writable, the bytes are kept
// in memory and written over the target in place at the commit: its whole size is
// reserved first, and a write that fails still puts the old content back.
//
// Failures throw std::system_error whose message names the path and the OS reason.
class AtomicFile {
 public:
  // Creates the temporary file at once, so an unusable folder is reported before any
  // work is done. A symbolic link is followed, so the file it points at is replaced (or,
  // for a link to nothing, made by the commit) and the link kept. An existing target
  // that is not a regular file (a folder, a device, a pipe) is refused.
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
  // After a commit: a temporary file the folder did not let go (empty when none is left).
  const std::string& LeftOverPath() const { return leftOver_; }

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
  std::string leftOver_;
  bool committed_ = false;
#else
  enum class Road { kRename, kInPlace, kCreateAtCommit };
  void OpenTarget(const std::string& targetPath);
  void OpenFolder(const std::string& targetPath);
  void ChooseRoad(const std::string& targetPath);
  // False when the new file cannot be given the old one's access (owner, group, mode,
  // access control list, extended attributes) exactly.
  bool CopyAccess();
  void RemoveTemporary();
  void Flush();
  void WriteAll(int fd, const char* data, std::size_t size);
  // Writes over the target from offset 0 with its size reserved first and puts the old
  // content back when a write fails anyway (restored). 0 or the OS error.
  int RewriteInPlace(const std::string& bytes, bool& restored);
  void CommitInPlace(const std::string& bytes);
  std::string ReadTemporary();
  // Removes the temporary file and throws for the OS error code.
  [[noreturn]] void Fail(int error, const std::string& what);
  void Discard();

  std::string target_;     // the file the bytes are for, links resolved
  std::string name_;       // its name in folderFd_
  std::string temporary_;  // the temporary file's path, empty when there is none
  std::string temporaryName_;
  int folderFd_ = -1;  // the target's folder
  int fd_ = -1;        // the temporary file
  int targetFd_ = -1;  // the existing target, opened for writing (and reading if allowed)
  bool targetReadable_ = false;
  Road road_ = Road::kRename;
  mode_t targetMode_ = 0;
  uid_t targetOwner_ = 0;
  gid_t targetGroup_ = 0;
  int temporarySlot_ = -1;  // where a signal handler finds the temporary file to remove
  std::string buffer_;
  std::string leftOver_;
  bool committed_ = false;
#endif
};

}  // namespace korvane
