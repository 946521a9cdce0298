#include "startup/WindowLoader.h"

#include <dlfcn.h>
#include <cstdlib>
#include <filesystem>

#include "BuildInfo.h"
#include "platform/ExecutablePath.h"

namespace korvane {

namespace {
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}
}  // namespace

bool WindowLoader::DisplayAvailable() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM");
}

std::unique_ptr<WindowSession> WindowLoader::Load(int& argc, char** argv, std::string& error) {
  const std::string folder = ExecutableFolder();
  const std::string candidates[] = {
      folder + kWindowLibraryName,
      folder + "../" + kWindowLibraryInstallDir + "/" + kWindowLibraryName};
  std::string reasons;
  for (const std::string& candidate : candidates) {
    if (!std::filesystem::exists(candidate))
      continue;
    // Never closed: Qt does not survive being unloaded.
    void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      reasons = ::dlerror();
      continue;
    }
    auto create =
        reinterpret_cast<CreateWindowSessionFunction>(::dlsym(handle, kCreateWindowSessionSymbol));
    if (create == nullptr) {
      reasons = candidate + " does not offer the window";
      continue;
    }
    return std::unique_ptr<WindowSession>(create(argc, argv));
  }
  error = "The window library " + std::string(kWindowLibraryName) + " cannot be loaded" +
          (reasons.empty() ? std::string(" (not found beside the program)") : ": " + reasons) +
          "; use /O=FILE for a batch run.";
  return nullptr;
}

}  // namespace korvane
