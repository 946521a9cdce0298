#include "platform/SystemLanguage.h"

#include <windows.h>

namespace korvane {

char SystemLanguageCode() {
  if (const std::optional<char> shell = LanguageOfEnvironment())
    return *shell;
  // The language of the user's Windows user interface (German Windows, German menus).
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? 'D' : 'E';
}

}  // namespace korvane
