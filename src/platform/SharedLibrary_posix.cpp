/*
 * Loads libraries with dlopen and finds symbols with dlsym. A desktop counts as present when
 * DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set and not empty.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>
#include <cstdlib>

namespace korvane {

namespace {
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}
}  // namespace

void* LoadSharedLibrary(const std::string& path, std::string& error) {
  // RTLD_NOW resolves every symbol at load, so an unresolved one fails here rather than at its
  // first call; RTLD_LOCAL keeps the library's symbols out of later lookups.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    error = ::dlerror();
  return handle;
}

void* SharedLibrarySymbol(void* library, const char* name) {
  return ::dlsym(library, name);
}

bool DesktopAvailable() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM");
}

}  // namespace korvane
