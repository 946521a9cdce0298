/*
 * Decides between German and English from a locale name or from the first non-empty locale
 * variable.
 */
#include "platform/SystemLanguage.h"

#include <cstdlib>

namespace korvane {

char LanguageOfLocale(std::string_view locale) {
  // "de_DE.UTF-8" and "DE" give 'D'; "deu" gives 'E' because its third character is a letter, and
  // "C" gives 'E'.
  const bool german = locale.size() >= 2 && (locale[0] == 'd' || locale[0] == 'D') &&
                      (locale[1] == 'e' || locale[1] == 'E') &&
                      (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' ||
                       locale[2] == '@' || locale[2] == '-');
  return german ? 'D' : 'E';
}

std::optional<char> LanguageOfEnvironment() {
  // The order in which the C library picks the language of messages.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable is skipped, so LC_ALL="" hands the choice on to LC_MESSAGES.
    if (value != nullptr && value[0] != '\0')
      return LanguageOfLocale(value);
  }
  return std::nullopt;
}

}  // namespace korvane
