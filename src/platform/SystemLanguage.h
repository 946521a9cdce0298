// The user-interface language of the system.
#pragma once

#include <optional>
#include <string_view>

namespace korvane {

// 'D' when the system's user-interface language is German, else 'E': the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, as it does for the C
// library's messages (also on Windows, where a Unix-like shell sets them); without them,
// on Windows the user's default user-interface language, on Linux English.
char SystemLanguageCode();

// 'D' for a locale name of German ("de", "de_DE.UTF-8", "de_AT@euro"), else 'E'.
char LanguageOfLocale(std::string_view locale);

// The language the locale variables name, none when none of them is set.
std::optional<char> LanguageOfEnvironment();

}  // namespace korvane
