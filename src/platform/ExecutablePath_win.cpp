#include "platform/ExecutablePath.h"

#include <windows.h>

#include <string>

#include "platform/WideText.h"

namespace korvane {

std::string ExecutableFolder() {
  // The system's own record of the file, not argv[0], which the caller chooses.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return ".\\";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return WideToUtf8(path.substr(0, path.find_last_of(L"\\/") + 1));
}

}  // namespace korvane
