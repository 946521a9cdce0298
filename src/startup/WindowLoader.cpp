#include "startup/WindowLoader.h"

#include <filesystem>

#include "BuildInfo.h"
#include "platform/ExecutablePath.h"
#include "platform/NativePath.h"
#include "platform/SharedLibrary.h"

namespace korvane {

bool WindowLoader::DisplayAvailable() {
  return DesktopAvailable();
}

std::unique_ptr<WindowSession> WindowLoader::Load(int& argc, char** argv, std::string& error) {
  const std::string folder = ExecutableFolder();
  const std::string candidates[] = {
      folder + kWindowLibraryName,
      folder + "../" + kWindowLibraryInstallDir + "/" + kWindowLibraryName};
  std::string reasons;
  for (const std::string& candidate : candidates) {
    std::error_code missing;
    if (!std::filesystem::exists(NativePath(candidate), missing))
      continue;
    void* handle = LoadSharedLibrary(candidate, reasons);
    if (handle == nullptr)
      continue;
    auto create = reinterpret_cast<CreateWindowSessionFunction>(
        SharedLibrarySymbol(handle, kCreateWindowSessionSymbol));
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
