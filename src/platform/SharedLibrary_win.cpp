/*
 * Loads libraries with LoadLibraryExW and finds symbols with GetProcAddress; a desktop always
 * counts as present.
 */
#include "platform/SharedLibrary.h"

#include <windows.h>

#include "platform/WideText.h"

namespace korvane {

void* LoadSharedLibrary(const std::string& path, std::string& error) {
  HMODULE module =
      ::LoadLibraryExW(Utf8ToWide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr)
    error = path + ": " + SystemErrorText(::GetLastError());
  return reinterpret_cast<void*>(module);
}

void* SharedLibrarySymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

bool DesktopAvailable() {
  return true;
}

}  // namespace korvane
