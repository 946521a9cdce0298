#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <random>
#include <system_error>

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
  return "'" + path + "'";
}

std::string HexSuffix(std::mt19937_64& random) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string suffix;
  std::uint64_t bits = random();
  for (int i = 0; i < 12; ++i, bits >>= 4)
    suffix.push_back(kDigits[bits & 0xF]);
  return suffix;
}

// The file the bytes are meant for: a symbolic link is followed so that it survives.
std::string ResolveTarget(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (!error)
      return resolved.string();
  }
  return path;
}
}  // namespace

AtomicFile::AtomicFile(const std::string& targetPath) : target_(ResolveTarget(targetPath)) {
  namespace fs = std::filesystem;
  const fs::path target(target_);
  if (!target.has_filename())
    Throw(EISDIR, "cannot write " + Quoted(targetPath));

  mode_t mode = 0666;  // narrowed by the umask for a new file
  bool keepMode = false;
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode))
      Throw(EISDIR, "cannot write " + Quoted(targetPath));
    // A rename would put a plain file in place of a device, a pipe or a socket (for the
    // superuser even /dev/full or /dev/null), so only regular files are replaced.
    if (!S_ISREG(existing.st_mode))
      Throw(EINVAL, "cannot write " + Quoted(targetPath) + ", which is not a regular file");
    mode = existing.st_mode & 07777;
    keepMode = true;
  }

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
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = candidate;
      break;
    }
    error = errno;
    if (error != EEXIST)
      break;
  }
  if (fd_ < 0)
    Throw(error,
          "cannot create a file in " + Quoted(folder.string()) + " to write " + Quoted(targetPath));
  if (keepMode && ::fchmod(fd_, mode) != 0)
    Fail(errno, "cannot set the permissions of " + Quoted(temporary_));
  buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!committed_ && !temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

void AtomicFile::Fail(int error, const std::string& what) {
  Discard();
  Throw(error, what);
}

void AtomicFile::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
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
  if (buffer_.empty())
    return;
  WriteAll(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0)
    Throw(EBADF, "cannot write " + Quoted(target_) + ": the file is closed");
  if (buffer_.size() + bytes.size() <= kBufferSize) {
    buffer_.append(bytes);
    return;
  }
  Flush();
  // Long texts go out directly rather than through the buffer.
  if (bytes.size() >= kBufferSize)
    WriteAll(bytes.data(), bytes.size());
  else
    buffer_.append(bytes);
}

void AtomicFile::WriteLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  for (const std::string& line : lines) {
    Write(line);
    Write(lineEnd);
  }
}

void AtomicFile::Commit() {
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
  if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    Fail(errno, "cannot replace " + Quoted(target_));
  committed_ = true;
}

void AtomicFile::Save(const std::string& targetPath, const std::vector<std::string>& lines,
                      std::string_view lineEnd) {
  AtomicFile file(targetPath);
  file.WriteLines(lines, lineEnd);
  file.Commit();
}

}  // namespace korvane
