/*
 * Finds the window library beside the executable or in the install tree. It loads the first
 * candidate that exists and exports the creation function, and returns the session that function
 * creates. Otherwise it fills error and returns null.
 */
#include "startup/WindowLoader.h"

#include <filesystem>

#include "BuildInfo.h"
#include "language/LangRessource.h"
#include "platform/ExecutablePath.h"
#include "platform/MessageText.h"
#include "platform/NativePath.h"
#include "platform/SharedLibrary.h"

namespace korvane {

bool WindowLoader::DisplayAvailable() {
  return DesktopAvailable();
}

std::unique_ptr<WindowSession> WindowLoader::Load(int& argc, char** argv,
                                                  const LangRessource& language,
                                                  std::string& error) {
  const std::string folder = ExecutableFolder();
  const std::string candidates[] = {
      folder + kWindowLibraryName,
      folder + "../" + kWindowLibraryInstallDir + "/" + kWindowLibraryName};
  std::string reasons;
  for (const std::string& candidate : candidates) {
    std::error_code missing;
    // A candidate that is not there, or whose existence cannot be checked, is skipped without
    // adding a reason.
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
  // With reasons still empty, only the library is named; otherwise the last reason recorded is
  // shown as well.
  error = reasons.empty()
              ? language.Format(9653, {kWindowLibraryName})
              : language.Format(9654, {kWindowLibraryName, SystemTextInMessage(reasons)});
  return nullptr;
}

}  // namespace korvane
