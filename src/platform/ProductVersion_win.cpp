/*
 * Finds the running executable's path, loads its version record and reads its ProductVersion
 * string, converted from wide text to Windows-1252.
 */
#include "platform/ProductVersion.h"

#include <windows.h>

#include <vector>

#include "platform/WideText.h"

namespace korvane {

std::string ProductVersion() {
  std::wstring path(MAX_PATH, L'\0');
  // A length equal to the buffer size means the path was cut, so the buffer doubles and the call
  // repeats.
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return "";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0)
    return "";
  std::vector<unsigned char> record(size);
  if (!::GetFileVersionInfoW(path.c_str(), 0, size, record.data()))
    return "";
  void* value = nullptr;
  UINT length = 0;
  if (::VerQueryValueW(record.data(), L"\\StringFileInfo\\040704E4\\ProductVersion", &value,
                       &length) &&
      value != nullptr) {
    // The length counts the terminating zero where the record has one.
    std::wstring_view text(static_cast<const wchar_t*>(value), length);
    // Stopping at the first zero keeps a counted terminator out of the result.
    text = text.substr(0, text.find(L'\0'));
    return WideToCp1252(text);
  }
  return " ProductVersion not available";
}

}  // namespace korvane
