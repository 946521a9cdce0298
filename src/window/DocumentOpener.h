#pragma once

#include <optional>
#include <string>

#include "language/LangRessource.h"

namespace korvane {

// Opens a help page or manual with the program the system associates with its type.
class DocumentOpener {
 public:
  // Nothing when the file was handed to its program; else the reason it was not, in the
  // language in force (Windows: the reason ShellExecute gives).
  static std::optional<std::string> Open(const std::string& path, const LangRessource& language);
};

}  // namespace korvane
