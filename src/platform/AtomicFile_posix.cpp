#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/MessageText.h"

namespace korvane {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kNameAttempts = 64;
constexpr std::size_t kNameMax = NAME_MAX;
// "." before the target's name, then "." with 12 hexadecimal digits and ".tmp".
constexpr std::size_t kTemporaryNameBytes = 1 + 1 + 12 + 4;

[[noreturn]] void Throw(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

std::string Quoted(const std::string& path) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "'" + text.
  std::string text(1, '\'');
  text += SystemTextInMessage(path);
  text += '\'';
  return text;
}

std::string HexSuffix(std::mt19937_64& random) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string suffix;
  std::uint64_t bits = random();
  for (int i = 0; i < 12; ++i, bits >>= 4)
    suffix.push_back(kDigits[bits & 0xF]);
  return suffix;
}

// What a signal that ends the program must remove: the temporary files of the objects
// alive. A signal handler can reach nothing but static storage.
struct CleanupSlot {
  volatile std::sig_atomic_t used;
  char path[PATH_MAX];
};
CleanupSlot cleanupSlots[4];

int RegisterCleanup(const std::string& path) {
  if (path.size() >= PATH_MAX)
    return -1;
  for (int i = 0; i < 4; ++i) {
    if (cleanupSlots[i].used == 0) {
      std::memcpy(cleanupSlots[i].path, path.c_str(), path.size() + 1);
      cleanupSlots[i].used = 1;
      return i;
    }
  }
  return -1;
}

void UnregisterCleanup(int& slot) {
  if (slot >= 0)
    cleanupSlots[slot].used = 0;
  slot = -1;
}

extern "C" void RemoveAndEnd(int signal) {
  const int savedErrno = errno;
  for (CleanupSlot& slot : cleanupSlots) {
    if (slot.used != 0)
      ::unlink(slot.path);
  }
  errno = savedErrno;
  // The handler was reset on entry: the signal, delivered once the handler returns,
  // ends the program with its usual status.
  ::raise(signal);
}

extern "C" void Ignore(int) {}

void InstallCleanupHandlers() {
  static const bool installed = [] {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction old {};
      // A signal ignored by whoever started the program (nohup) stays ignored.
      if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
        continue;
      struct sigaction action {};
      action.sa_handler = RemoveAndEnd;
      action.sa_flags = static_cast<int>(SA_RESETHAND);
      ::sigemptyset(&action.sa_mask);
      ::sigaction(signal, &action, nullptr);
    }
    // Beyond the file size limit a write then fails with EFBIG and is reported, instead
    // of the signal ending the program without a word and leaving the temporary file. A
    // handler rather than SIG_IGN, so that programs started later get the default.
    struct sigaction action {};
    action.sa_handler = Ignore;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
    return true;
  }();
  (void)installed;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
}  // namespace

AtomicFile::AtomicFile(const std::string& targetPath) : target_(targetPath) {
  InstallCleanupHandlers();
  OpenTarget(targetPath);
  if (!CreateTemporary(targetPath))
    inPlace_ = true;
  buffer_.reserve(kBufferSize);
}

void AtomicFile::OpenTarget(const std::string& targetPath) {
  namespace fs = std::filesystem;
  if (!fs::path(targetPath).has_filename())
    Throw(EISDIR, "cannot write " + Quoted(targetPath));
  struct stat existing {};
  if (::stat(targetPath.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode))
      Throw(EISDIR, "cannot write " + Quoted(targetPath));
    // A rename would put a plain file in place of a device, a pipe or a socket (for the
    // superuser even /dev/full or /dev/null), so only regular files are replaced.
    if (!S_ISREG(existing.st_mode))
      Throw(EINVAL, "cannot write " + Quoted(targetPath) + ", which is not a regular file");
  }
  // Opening for writing lets the kernel judge the permissions of the target and the
  // links that lead to it; nothing is truncated.
  constexpr int kFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  targetFd_ = ::open(targetPath.c_str(), kFlags);
  if (targetFd_ < 0) {
    const int error = errno;
    struct stat link {};
    if (error != ENOENT)
      Throw(error, "cannot write " + Quoted(targetPath));
    if (::lstat(targetPath.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
      return;  // a new file
    // A link to nothing: its target is made, as writing through the link would make it.
    targetFd_ = ::open(targetPath.c_str(), kFlags | O_CREAT, 0666);
    if (targetFd_ < 0)
      Throw(errno, "cannot write " + Quoted(targetPath));
    createdTarget_ = true;
  }
  if (::fstat(targetFd_, &existing) != 0) {
    const int error = errno;
    Discard();
    Throw(error, "cannot write " + Quoted(targetPath));
  }
  if (!S_ISREG(existing.st_mode)) {
    Discard();
    Throw(EINVAL, "cannot write " + Quoted(targetPath) + ", which is not a regular file");
  }
  struct stat link {};
  if (::lstat(targetPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    // The file the link leads to is the one replaced, so that the link survives.
    std::error_code error;
    const fs::path resolved = fs::canonical(targetPath, error);
    struct stat info {};
    if (error || ::stat(resolved.c_str(), &info) != 0 || !SameFile(info, existing)) {
      Discard();
      Throw(error ? error.value() : EAGAIN, "cannot resolve the link " + Quoted(targetPath));
    }
    target_ = resolved.string();
  }
  if (createdTarget_)
    createdSlot_ = RegisterCleanup(target_);
  targetMode_ = existing.st_mode & 07777;
  targetOwner_ = existing.st_uid;
  targetGroup_ = existing.st_gid;
}

bool AtomicFile::CreateTemporary(const std::string& targetPath) {
  namespace fs = std::filesystem;
  const fs::path target(target_);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The temporary name adds 18 bytes to the target's; cut so that a target whose name
  // is as long as a name may be still gets a temporary file beside it.
  std::string stem = target.filename().string();
  if (stem.size() > kNameMax - kTemporaryNameBytes)
    stem.resize(kNameMax - kTemporaryNameBytes);
  std::mt19937_64 random(std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()));
  int error = 0;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate =
        (folder / ("." + stem + "." + HexSuffix(random) + ".tmp")).string();
    // Known to the signal handlers before it exists, so that it never outlives a signal.
    temporarySlot_ = RegisterCleanup(candidate);
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = candidate;
      break;
    }
    error = errno;
    UnregisterCleanup(temporarySlot_);
    if (error != EEXIST)
      break;
  }
  if (fd_ < 0) {
    // The folder takes no new file, but the target itself may be written.
    if (targetFd_ >= 0 && (error == EACCES || error == EPERM || error == EROFS))
      return false;
    const std::string what =
        "cannot create a file in " + Quoted(folder.string()) + " to write " + Quoted(targetPath);
    Discard();
    Throw(error, what);
  }
  if (targetFd_ >= 0 && !createdTarget_) {
    // Owner and group first: changing them clears the set-user-ID and set-group-ID bits.
    if (::geteuid() == 0 && ::fchown(fd_, targetOwner_, targetGroup_) != 0)
      Fail(errno, "cannot set the owner of " + Quoted(temporary_));
    if (::fchmod(fd_, targetMode_) != 0)
      Fail(errno, "cannot set the permissions of " + Quoted(temporary_));
  }
  return true;
}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!committed_ && !temporary_.empty())
    ::unlink(temporary_.c_str());
  temporary_.clear();
  UnregisterCleanup(temporarySlot_);
  if (targetFd_ >= 0) {
    // A target made through a link to nothing goes again, unless something was written.
    struct stat made {};
    struct stat now {};
    if (createdTarget_ && !committed_ && ::fstat(targetFd_, &made) == 0 && made.st_size == 0 &&
        ::stat(target_.c_str(), &now) == 0 && SameFile(made, now)) {
      ::unlink(target_.c_str());
    }
    ::close(targetFd_);
    targetFd_ = -1;
  }
  UnregisterCleanup(createdSlot_);
}

void AtomicFile::Fail(int error, const std::string& what) {
  Discard();
  Throw(error, what);
}

void AtomicFile::WriteAll(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      Fail(errno, "cannot write " + Quoted(target_));
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    if (offset >= 0)
      offset += written;
  }
}

void AtomicFile::Flush() {
  if (buffer_.empty() || inPlace_)
    return;
  WriteAll(fd_, buffer_.data(), buffer_.size(), -1);
  buffer_.clear();
}

void AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0 && !inPlace_)
    Throw(EBADF, "cannot write " + Quoted(target_) + ": the file is closed");
  // In place, the whole text is kept until the commit: the target changes only then.
  if (inPlace_ || buffer_.size() + bytes.size() <= kBufferSize) {
    buffer_.append(bytes);
    return;
  }
  Flush();
  // Long texts go out directly rather than through the buffer.
  if (bytes.size() >= kBufferSize)
    WriteAll(fd_, bytes.data(), bytes.size(), -1);
  else
    buffer_.append(bytes);
}

void AtomicFile::WriteLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  for (const std::string& line : lines) {
    Write(line);
    Write(lineEnd);
  }
}

void AtomicFile::RewriteInPlace(const char* data, std::size_t size) {
  WriteAll(targetFd_, data, size, 0);
  if (::ftruncate(targetFd_, static_cast<off_t>(size)) != 0)
    Fail(errno, "cannot write " + Quoted(target_));
  const int fd = targetFd_;
  targetFd_ = -1;
  if (::close(fd) != 0)
    Fail(errno, "cannot write " + Quoted(target_));
}

void AtomicFile::Commit() {
  // From here on a target made through a link is the output, not a leftover.
  UnregisterCleanup(createdSlot_);
  if (inPlace_) {
    if (targetFd_ < 0)
      Throw(EBADF, "cannot write " + Quoted(target_) + ": the file is closed");
    RewriteInPlace(buffer_.data(), buffer_.size());
    committed_ = true;
    Discard();
    return;
  }
  if (fd_ < 0)
    Throw(EBADF, "cannot write " + Quoted(target_) + ": the file is closed");
  Flush();
  // No fsync: like a compiler's output, the block can be written again, and a sync
  // would double the cost of a batch run. The rename alone keeps readers from ever
  // seeing a half-written file, also when the program is killed.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0)
    Fail(errno, "cannot write " + Quoted(target_));
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    // A target that is a mount point, or in a folder that lets no file be replaced, is
    // written over in place from the finished temporary file.
    if (targetFd_ < 0 || (error != EBUSY && error != EACCES && error != EPERM))
      Fail(error, "cannot replace " + Quoted(target_));
    CopyTemporaryInPlace();
  }
  committed_ = true;
  Discard();
}

void AtomicFile::CopyTemporaryInPlace() {
  const int in = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0)
    Fail(errno, "cannot read " + Quoted(temporary_));
  std::string chunk(kBufferSize, '\0');
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::read(in, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      const int error = errno;
      ::close(in);
      Fail(error, "cannot read " + Quoted(temporary_));
    }
    if (got == 0)
      break;
    WriteAll(targetFd_, chunk.data(), static_cast<std::size_t>(got), offset);
    offset += got;
  }
  ::close(in);
  if (::ftruncate(targetFd_, offset) != 0)
    Fail(errno, "cannot write " + Quoted(target_));
  const int fd = targetFd_;
  targetFd_ = -1;
  if (::close(fd) != 0)
    Fail(errno, "cannot write " + Quoted(target_));
  // The temporary file has served; committed_ would keep it.
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

void AtomicFile::Save(const std::string& targetPath, const std::vector<std::string>& lines,
                      std::string_view lineEnd) {
  AtomicFile file(targetPath);
  file.WriteLines(lines, lineEnd);
  file.Commit();
}

}  // namespace korvane
