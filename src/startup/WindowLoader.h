#pragma once

#include <memory>
#include <string>

#include "language/LangRessource.h"
#include "startup/WindowApi.h"

namespace korvane {

// Loads the window library (beside the executable, else in the install tree's
// library folder) and creates the window session.
class WindowLoader {
 public:
  // True when a display (X11, Wayland or a platform chosen by QT_QPA_PLATFORM) is there.
  static bool DisplayAvailable();

  // Null with a one-line reason in error, in the language, when the library cannot be
  // loaded.
  static std::unique_ptr<WindowSession> Load(int& argc, char** argv, const LangRessource& language,
                                             std::string& error);
};

}  // namespace korvane
