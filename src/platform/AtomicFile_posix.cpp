#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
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
  return "'" + SystemTextInMessage(path) + "'";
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
// alive, by folder and name. A signal handler can reach nothing but static storage.
struct CleanupSlot {
  volatile std::sig_atomic_t used;
  int folder;
  char name[NAME_MAX + 1];
};
CleanupSlot cleanupSlots[4];

int RegisterCleanup(int folder, const std::string& name) {
  if (name.size() > NAME_MAX)
    return -1;
  for (int i = 0; i < 4; ++i) {
    if (cleanupSlots[i].used == 0) {
      cleanupSlots[i].folder = folder;
      std::memcpy(cleanupSlots[i].name, name.c_str(), name.size() + 1);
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
      ::unlinkat(slot.folder, slot.name, 0);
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

// Follows a chain of links whose last one points at nothing to the path it names. 0, or
// the OS error of a link that cannot be read or a chain that does not end.
int ResolveDanglingLink(std::string& path) {
  namespace fs = std::filesystem;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
      return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode))
      return EAGAIN;  // made meanwhile
    std::string link(PATH_MAX, '\0');
    const ssize_t got = ::readlink(path.c_str(), link.data(), link.size());
    if (got < 0)
      return errno;
    link.resize(static_cast<std::size_t>(got));
    const fs::path next(link);
    path = next.is_absolute() ? link : (fs::path(path).parent_path() / next).string();
  }
  return ELOOP;
}

// 0 or the OS error.
int PutAll(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, size, offset);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return 0;
}

int ReadAll(int fd, std::string& out, std::size_t size) {
  out.assign(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return errno;
    if (got == 0)
      return EIO;  // shorter than it said
    done += static_cast<std::size_t>(got);
  }
  return 0;
}

// Makes room for size bytes from offset 0 so that writing them cannot run out of space,
// and changes nothing a reader sees. 0 or the OS error.
int Reserve(int fd, off_t oldSize, off_t size) {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(size) > limit.rlim_cur) {
    return EFBIG;
  }
  // Also within the old size: a sparse old file has holes that take room when written.
  if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
    return 0;
  if (errno != EOPNOTSUPP && errno != ENOSYS)
    return errno;
  // Where blocks cannot be reserved beyond the end, the file grows and is cut back on
  // failure; where nothing can be reserved, the write goes ahead unreserved.
  const int error = ::posix_fallocate(fd, 0, size);
  if (error == 0 || error == EOPNOTSUPP || error == EBADF)
    return 0;
  // Should the cut fail too, the old bytes are still there, zeros after them.
  [[maybe_unused]] const int cut = ::ftruncate(fd, oldSize);
  return error;
}

// Names of a file's extended attributes (its access control list among them).
bool AttributeNames(int fd, std::vector<std::string>& names) {
  names.clear();
  std::string list;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0)
      return errno == ENOTSUP;  // a file system without them: nothing to carry over
    list.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = size == 0 ? 0 : ::flistxattr(fd, list.data(), list.size());
    if (got < 0 && errno == ERANGE)
      continue;
    if (got < 0)
      return false;
    list.resize(static_cast<std::size_t>(got));
    for (std::size_t at = 0; at < list.size();) {
      const std::size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end == std::string::npos ? list.size() : end + 1;
    }
    return true;
  }
  return false;
}

bool ReadAttribute(int fd, const std::string& name, std::string& value) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0)
      return false;
    value.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = size == 0 ? 0 : ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE)
      continue;
    if (got < 0)
      return false;
    value.resize(static_cast<std::size_t>(got));
    return true;
  }
  return false;
}

// Holds back the signals that end the program while a file is rewritten in place, so that
// it is whole when they arrive.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    ::sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
      ::sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_{};
};
}  // namespace

AtomicFile::AtomicFile(const std::string& targetPath) : target_(targetPath) {
  InstallCleanupHandlers();
  OpenTarget(targetPath);
  OpenFolder(targetPath);
  ChooseRoad(targetPath);
  buffer_.reserve(kBufferSize);
}

void AtomicFile::OpenTarget(const std::string& targetPath) {
  namespace fs = std::filesystem;
  struct stat existing {};
  if (!fs::path(targetPath).has_filename()) {
    // "folder/" names no file; one whose folder is missing says so.
    const int error = ::stat(targetPath.c_str(), &existing) == 0 ? EISDIR : errno;
    if (error == ENOENT)
      Throw(error, "cannot write " + Quoted(targetPath) + ", a folder that does not exist");
    Throw(error, "cannot write " + Quoted(targetPath));
  }
  if (::stat(targetPath.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode))
      Throw(EISDIR, "cannot write " + Quoted(targetPath));
    // A rename would put a plain file in place of a device, a pipe or a socket (for the
    // superuser even /dev/full or /dev/null), so only regular files are replaced.
    if (!S_ISREG(existing.st_mode))
      Throw(EINVAL, "cannot write " + Quoted(targetPath) + ", which is not a regular file");
  }
  // Opening for writing lets the kernel judge the permissions of the target and the
  // links that lead to it; nothing is truncated. Reading too, where allowed, keeps the
  // old content at hand for an in-place write that fails.
  constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  targetFd_ = ::open(targetPath.c_str(), O_RDWR | kFlags);
  targetReadable_ = targetFd_ >= 0;
  if (targetFd_ < 0 && errno == EACCES)
    targetFd_ = ::open(targetPath.c_str(), O_WRONLY | kFlags);
  if (targetFd_ < 0) {
    int error = errno;
    struct stat link {};
    if (error != ENOENT)
      Throw(error, "cannot write " + Quoted(targetPath));
    if (::lstat(targetPath.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
      return;  // a new file
    // A link to nothing: the file it names is made by the commit's rename, as writing
    // through the link would make it, and nothing exists there before.
    std::string resolved = targetPath;
    error = ResolveDanglingLink(resolved);
    const fs::path folder = fs::path(resolved).parent_path();
    struct stat info {};
    if (error == 0 && ::stat(folder.empty() ? "." : folder.c_str(), &info) != 0)
      error = errno;
    if (error != 0)
      Throw(error, "cannot write " + Quoted(targetPath));
    target_ = resolved;
    return;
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
  targetMode_ = existing.st_mode & 07777;
  targetOwner_ = existing.st_uid;
  targetGroup_ = existing.st_gid;
}

void AtomicFile::OpenFolder(const std::string& targetPath) {
  namespace fs = std::filesystem;
  const fs::path target(target_);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  name_ = target.filename().string();
  // Every later step names its file relative to this folder, so a path as long as the
  // system takes leaves room for the temporary name.
  folderFd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) {
    const int error = errno;
    Discard();
    Throw(error,
          "cannot create a file in " + Quoted(folder.string()) + " to write " + Quoted(targetPath));
  }
}

void AtomicFile::ChooseRoad(const std::string& targetPath) {
  namespace fs = std::filesystem;
  // A folder that lets no name be removed or replaced (append-only) would keep every
  // temporary file: there the target is written directly.
  struct statx folderInfo {};
  if (::statx(folderFd_, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &folderInfo) == 0 &&
      (folderInfo.stx_attributes & STATX_ATTR_APPEND) != 0) {
    road_ = targetFd_ >= 0 ? Road::kInPlace : Road::kCreateAtCommit;
    return;
  }
  // The temporary name adds 18 bytes to the target's; cut so that a target whose name
  // is as long as a name may be still gets a temporary file beside it.
  std::string stem = name_;
  if (stem.size() > kNameMax - kTemporaryNameBytes)
    stem.resize(kNameMax - kTemporaryNameBytes);
  // A replaced file's access is set before anyone else may open the new one.
  const mode_t mode = targetFd_ >= 0 ? 0600 : 0666;
  std::mt19937_64 random(std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()));
  int error = 0;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = "." + stem + "." + HexSuffix(random) + ".tmp";
    // Known to the signal handlers before it exists, so that it never outlives a signal.
    temporarySlot_ = RegisterCleanup(folderFd_, candidate);
    fd_ = ::openat(folderFd_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0) {
      temporaryName_ = candidate;
      temporary_ = (fs::path(target_).parent_path() / candidate).string();
      break;
    }
    error = errno;
    UnregisterCleanup(temporarySlot_);
    if (error != EEXIST)
      break;
  }
  if (fd_ < 0) {
    // The folder takes no new file, but the target itself may be written.
    if (targetFd_ >= 0 && (error == EACCES || error == EPERM || error == EROFS)) {
      road_ = Road::kInPlace;
      return;
    }
    const fs::path target(target_);
    const std::string what =
        "cannot create a file in " +
        Quoted(target.has_parent_path() ? target.parent_path().string() : ".") + " to write " +
        Quoted(targetPath);
    Discard();
    Throw(error, what);
  }
  // Access that cannot be carried over whole would widen or narrow who may use the file.
  if (targetFd_ >= 0 && !CopyAccess()) {
    RemoveTemporary();
    road_ = Road::kInPlace;
  }
}

bool AtomicFile::CopyAccess() {
  struct stat made {};
  if (::fstat(fd_, &made) != 0)
    return false;
  // Owner and group first: changing them clears the set-user-ID and set-group-ID bits.
  if ((made.st_uid != targetOwner_ || made.st_gid != targetGroup_) &&
      ::fchown(fd_, targetOwner_, targetGroup_) != 0) {
    return false;
  }
  if (::fchmod(fd_, targetMode_) != 0)
    return false;
  std::vector<std::string> names;
  std::vector<std::string> inherited;  // a default access control list of the folder
  if (!AttributeNames(targetFd_, names) || !AttributeNames(fd_, inherited))
    return false;
  for (const std::string& name : inherited) {
    if (std::find(names.begin(), names.end(), name) == names.end() &&
        ::fremovexattr(fd_, name.c_str()) != 0) {
      return false;
    }
  }
  std::string value;
  for (const std::string& name : names) {
    if (!ReadAttribute(targetFd_, name, value) ||
        ::fsetxattr(fd_, name.c_str(), value.data(), value.size(), 0) != 0) {
      return false;
    }
  }
  return ::fstat(fd_, &made) == 0 && (made.st_mode & 07777) == targetMode_ &&
         made.st_uid == targetOwner_ && made.st_gid == targetGroup_;
}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::RemoveTemporary() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporaryName_.empty())
    ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
  temporaryName_.clear();
  temporary_.clear();
  UnregisterCleanup(temporarySlot_);
}

void AtomicFile::Discard() {
  RemoveTemporary();
  if (targetFd_ >= 0) {
    ::close(targetFd_);
    targetFd_ = -1;
  }
  if (folderFd_ >= 0) {
    ::close(folderFd_);
    folderFd_ = -1;
  }
}

void AtomicFile::Fail(int error, const std::string& what) {
  Discard();
  Throw(error, what);
}

void AtomicFile::WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      Fail(errno, "cannot write " + Quoted(target_));
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void AtomicFile::Flush() {
  if (buffer_.empty() || road_ != Road::kRename)
    return;
  WriteAll(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
}

void AtomicFile::Write(std::string_view bytes) {
  if (committed_ || (fd_ < 0 && road_ == Road::kRename))
    Throw(EBADF, "cannot write " + Quoted(target_) + ": the file is closed");
  // In place, the whole text is kept until the commit: the target changes only then.
  if (road_ != Road::kRename || buffer_.size() + bytes.size() <= kBufferSize) {
    buffer_.append(bytes);
    return;
  }
  Flush();
  // Long texts go out directly rather than through the buffer.
  if (bytes.size() >= kBufferSize)
    WriteAll(fd_, bytes.data(), bytes.size());
  else
    buffer_.append(bytes);
}

void AtomicFile::WriteLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  for (const std::string& line : lines) {
    Write(line);
    Write(lineEnd);
  }
}

int AtomicFile::RewriteInPlace(const std::string& bytes, bool& restored) {
  const SignalsHeld held;
  restored = true;
  struct stat info {};
  if (::fstat(targetFd_, &info) != 0)
    return errno;
  const off_t oldSize = info.st_size;
  const auto size = static_cast<off_t>(bytes.size());
  std::string old;
  if (targetReadable_) {
    if (const int error =
            ReadAll(targetFd_, old, static_cast<std::size_t>(std::min(oldSize, size)));
        error != 0) {
      return error;
    }
  }
  if (const int error = Reserve(targetFd_, oldSize, size); error != 0)
    return error;
  int error = PutAll(targetFd_, bytes.data(), bytes.size(), 0);
  if (error == 0 && ::ftruncate(targetFd_, size) != 0)
    error = errno;
  if (error != 0) {
    restored = targetReadable_ && PutAll(targetFd_, old.data(), old.size(), 0) == 0 &&
               ::ftruncate(targetFd_, oldSize) == 0;
    return error;
  }
  const int fd = targetFd_;
  targetFd_ = -1;
  if (::close(fd) != 0) {
    restored = false;
    return errno;
  }
  return 0;
}

void AtomicFile::CommitInPlace(const std::string& bytes) {
  bool restored = true;
  const int error = RewriteInPlace(bytes, restored);
  if (error == 0)
    return;
  if (road_ == Road::kCreateAtCommit) {
    if (::unlinkat(folderFd_, name_.c_str(), 0) == 0)
      Fail(error, "cannot write " + Quoted(target_));
    if (restored) {
      Fail(error, "cannot write " + Quoted(target_) +
                      ", which is left empty: its folder lets no file be removed");
    }
  }
  if (!restored)
    Fail(error, "cannot write " + Quoted(target_) + ", which is left damaged");
  Fail(error, "cannot write " + Quoted(target_) + "; its old content is kept");
}

std::string AtomicFile::ReadTemporary() {
  const int in = ::openat(folderFd_, temporaryName_.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (in < 0 || ::fstat(in, &info) != 0)
    Fail(errno, "cannot read " + Quoted(temporary_));
  std::string bytes;
  const int error = ReadAll(in, bytes, static_cast<std::size_t>(info.st_size));
  ::close(in);
  if (error != 0)
    Fail(error, "cannot read " + Quoted(temporary_));
  return bytes;
}

void AtomicFile::Commit() {
  if (committed_)
    Throw(EBADF, "cannot write " + Quoted(target_) + ": the file is closed");
  if (road_ == Road::kCreateAtCommit) {
    targetFd_ =
        ::openat(folderFd_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (targetFd_ < 0)
      Fail(errno, "cannot write " + Quoted(target_));
    targetReadable_ = true;
  }
  if (road_ != Road::kRename) {
    if (targetFd_ < 0)
      Throw(EBADF, "cannot write " + Quoted(target_) + ": the file is closed");
    CommitInPlace(buffer_);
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
  if (::renameat(folderFd_, temporaryName_.c_str(), folderFd_, name_.c_str()) != 0) {
    const int error = errno;
    // A target that is a mount point, or in a folder that lets no file be replaced, is
    // written over in place from the finished temporary file.
    if (targetFd_ < 0 || (error != EBUSY && error != EACCES && error != EPERM))
      Fail(error, "cannot replace " + Quoted(target_));
    CommitInPlace(ReadTemporary());
    if (::unlinkat(folderFd_, temporaryName_.c_str(), 0) != 0)
      leftOver_ = temporary_;
  }
  // Renamed, or served and removed: nothing of it is to be removed any more.
  temporaryName_.clear();
  committed_ = true;
  Discard();
}

void AtomicFile::Save(const std::string& targetPath, const std::vector<std::string>& lines,
                      std::string_view lineEnd) {
  AtomicFile file(targetPath);
  file.WriteLines(lines, lineEnd);
  file.Commit();
}

}  // namespace korvane
