#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// After windows.h.
#include <aclapi.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/MessageText.h"
#include "platform/WideText.h"

namespace korvane {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kNameAttempts = 64;
// A name holds at most 255 UTF-16 units; the temporary name adds 18 to the target's.
constexpr std::size_t kNameMax = 255;
constexpr std::size_t kTemporaryNameUnits = 1 + 1 + 12 + 4;
// The largest piece one _write takes.
constexpr std::size_t kWriteChunk = 1u << 30;

// Messages of the system's error codes (GetLastError), with a plain one for the case a
// user meets most: the output file is open in another program.
class WindowsErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }
  std::string message(int code) const override {
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION)
      return "the file is open in another program; close it there and try again";
    return SystemErrorText(static_cast<unsigned long>(code));
  }
};

const WindowsErrorCategory& WindowsErrors() {
  static const WindowsErrorCategory category;
  return category;
}

[[noreturn]] void Throw(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

std::string Quoted(const std::string& path) {
  return "'" + SystemTextInMessage(path) + "'";
}

std::wstring HexSuffix(std::mt19937_64& random) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring suffix;
  std::uint64_t bits = random();
  for (int i = 0; i < 12; ++i, bits >>= 4)
    suffix.push_back(kDigits[bits & 0xF]);
  return suffix;
}

// Why a file that the replace could not remove is held: a program that has it open
// without sharing gives a sharing violation on this probe, where the rename only said
// that access was denied.
DWORD HeldBy(const std::wstring& target, DWORD error) {
  if (error != ERROR_ACCESS_DENIED)
    return error;
  const HANDLE probe =
      ::CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    ::CloseHandle(probe);
    return error;
  }
  const DWORD probeError = ::GetLastError();
  return probeError == ERROR_SHARING_VIOLATION ? probeError : error;
}
// Gives to the DACL of from, protected from inheritance or not as it is there.
// ERROR_SUCCESS also where from has none (a file system without access control).
DWORD CopyDacl(const std::wstring& from, const std::wstring& to) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  DWORD error = ::GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                        nullptr, nullptr, &dacl, nullptr, &descriptor);
  if (error != ERROR_SUCCESS || dacl == nullptr) {
    if (descriptor != nullptr)
      ::LocalFree(descriptor);
    return error == ERROR_NOT_SUPPORTED ? ERROR_SUCCESS : error;
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ::GetSecurityDescriptorControl(descriptor, &control, &revision);
  const SECURITY_INFORMATION what =
      DACL_SECURITY_INFORMATION |
      ((control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION
                                          : UNPROTECTED_DACL_SECURITY_INFORMATION);
  std::wstring target = to;
  error =
      ::SetNamedSecurityInfoW(target.data(), SE_FILE_OBJECT, what, nullptr, nullptr, dacl, nullptr);
  ::LocalFree(descriptor);
  return error;
}
}  // namespace

AtomicFile::AtomicFile(const std::string& targetPath) : target_(targetPath) {
  namespace fs = std::filesystem;
  const fs::path target(Utf8ToWide(target_));
  if (!target.has_filename()) {
    // "folder\" names no file; one whose folder is missing says so.
    if (::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES)
      Throw(ENOENT, "cannot write " + Quoted(targetPath) + ", a folder that does not exist");
    Throw(EISDIR, "cannot write " + Quoted(targetPath));
  }

  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      Throw(EISDIR, "cannot write " + Quoted(targetPath));
    // Windows refuses to replace a read-only file; say so before any work is done.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
      Throw(EACCES, "cannot write " + Quoted(targetPath) + ", which is read-only");
  }

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(L".");
  std::wstring stem = target.filename().native();
  if (stem.size() > kNameMax - kTemporaryNameUnits)
    stem.resize(kNameMax - kTemporaryNameUnits);
  std::mt19937_64 random(std::random_device{}() ^ ::GetCurrentProcessId());
  int error = 0;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path candidate = folder / (L"." + stem + L"." + HexSuffix(random) + L".tmp");
    fd_ = ::_wopen(candidate.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
    if (fd_ >= 0) {
      temporary_ = WideToUtf8(candidate.native());
      break;
    }
    error = errno;
    if (error != EEXIST)
      break;
  }
  if (fd_ < 0) {
    Throw(error, "cannot create a file in " + Quoted(WideToUtf8(folder.native())) + " to write " +
                     Quoted(targetPath));
  }
  // The rename keeps the temporary file's security descriptor, inherited from the folder:
  // it takes the old file's DACL first, so that whoever could read or write the file
  // still can, and no one else.
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    const DWORD copied = CopyDacl(target.native(), Utf8ToWide(temporary_));
    if (copied != ERROR_SUCCESS) {
      Discard();
      throw std::system_error(static_cast<int>(copied), WindowsErrors(),
                              "cannot give the new file the access of " + Quoted(targetPath));
    }
  }
  buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Discard() {
  if (fd_ >= 0) {
    ::_close(fd_);
    fd_ = -1;
  }
  if (!committed_ && !temporary_.empty()) {
    ::DeleteFileW(Utf8ToWide(temporary_).c_str());
    temporary_.clear();
  }
}

void AtomicFile::Fail(int error, const std::string& what) {
  Discard();
  Throw(error, what);
}

void AtomicFile::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const unsigned int piece = static_cast<unsigned int>(size < kWriteChunk ? size : kWriteChunk);
    const int written = ::_write(fd_, data, piece);
    if (written < 0)
      Fail(errno, "cannot write " + Quoted(target_));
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
  const int fd = fd_;
  fd_ = -1;
  if (::_close(fd) != 0)
    Fail(errno, "cannot write " + Quoted(target_));
  const std::wstring target = Utf8ToWide(target_);
  // On NTFS the replace is one step: a reader sees the old file or the new one.
  const BOOL replaced = ::MoveFileExW(Utf8ToWide(temporary_).c_str(), target.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!replaced) {
    const DWORD error = HeldBy(target, ::GetLastError());
    Discard();
    throw std::system_error(static_cast<int>(error), WindowsErrors(),
                            "cannot replace " + Quoted(target_));
  }
  committed_ = true;
}

void AtomicFile::Save(const std::string& targetPath, const std::vector<std::string>& lines,
                      std::string_view lineEnd) {
  AtomicFile file(targetPath);
  file.WriteLines(lines, lineEnd);
  file.Commit();
}

}  // namespace korvane
