#include "platform/FileIdentity.h"

#include <windows.h>

#include "platform/WideText.h"

namespace korvane {

std::optional<FileIdentity> FileIdentity::Of(const std::string& path) {
  // No access rights are needed to ask for the numbers; every sharing mode is allowed so
  // that a file another program holds open is still recognised. Backup semantics opens
  // folders too; links are followed as CreateFileW does without FILE_FLAG_OPEN_REPARSE_POINT.
  const HANDLE file = ::CreateFileW(Utf8ToWide(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const BOOL known = ::GetFileInformationByHandle(file, &info);
  ::CloseHandle(file);
  if (!known)
    return std::nullopt;
  return FileIdentity(info.dwVolumeSerialNumber,
                      (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow);
}

}  // namespace korvane
