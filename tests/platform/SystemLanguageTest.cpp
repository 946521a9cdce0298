/*
 * Checks the mapping from locale settings to a one-letter language code, 'D' for German and 'E'
 * for anything else, first for single locale strings and then for the choice among LC_ALL,
 * LC_MESSAGES and LANG made by SystemLanguageCode.
 */
#include "platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ScopedEnvironment.h"

namespace korvane {
namespace {

TEST(SystemLanguageTest, GermanLocalesAreGerman) {
  // The first two letters decide, in either case, and must end the string or be followed by _, .
  // or @; "dea" and "d" give 'E'.
  for (const char* locale : {"de", "de_DE", "de_DE.UTF-8", "de_AT@euro", "de_CH.ISO-8859-1", "DE"})
    EXPECT_EQ(LanguageOfLocale(locale), 'D') << locale;
  for (const char* locale : {"", "C", "C.UTF-8", "POSIX", "en_US.UTF-8", "fr_FR", "dea", "d"})
    EXPECT_EQ(LanguageOfLocale(locale), 'E') << locale;
}

// The order in which the C library picks the language of messages; an empty value counts
// as unset. Nothing set: English.
TEST(SystemLanguageTest, LcAllThenLcMessagesThenLang) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    char code;
  };
  // The fifth case shows LC_ALL winning even over German in both other variables: C.UTF-8 gives
  // 'E'.
  const Case cases[] = {
      {"", "", "", 'E'},
      {"", "", "de_DE.UTF-8", 'D'},
      {"", "de_DE.UTF-8", "en_US.UTF-8", 'D'},
      {"", "C", "de_DE.UTF-8", 'E'},
      {"C.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", 'E'},
      {"de_AT.UTF-8", "C", "C", 'D'},
  };
  for (const Case& c : cases) {
    // All three variables are set for every case, so the result never depends on the environment
    // the test runs in.
    test::ScopedEnvironment all("LC_ALL", c.all);
    test::ScopedEnvironment messages("LC_MESSAGES", c.messages);
    test::ScopedEnvironment lang("LANG", c.lang);
    EXPECT_EQ(SystemLanguageCode(), c.code) << c.all << "|" << c.messages << "|" << c.lang;
  }
}

}  // namespace
}  // namespace korvane
