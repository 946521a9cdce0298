// The user-interface language of the system.
#pragma once

#include <string_view>

namespace korvane {

// 'D' when the system's user-interface language is German, else 'E'. Linux: the first
// of LC_ALL, LC_MESSAGES and LANG that is set and not empty; Windows: the user's
// default user-interface language.
char SystemLanguageCode();

#ifndef _WIN32
// 'D' for a locale name of German ("de", "de_DE.UTF-8", "de_AT@euro"), else 'E'.
char LanguageOfLocale(std::string_view locale);
#endif

}  // namespace korvane
