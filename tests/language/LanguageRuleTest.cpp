/*
 * Checks LanguageRule. It holds the system's language code given at construction, plus an optional
 * configuration code and an optional user code, and reports the winner through Code and its source
 * through Why. Choose stores a user choice only when it differs from what the rule would pick
 * without one. The static helpers turn LANGUAGE= values and remembered names into codes.
 */
#include "language/LanguageRule.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvane {
namespace {

using Source = LanguageRule::Source;

// The user's choice wins, then the configuration's LANGUAGE=, then the system's.
TEST(LanguageRuleTest, OneRuleDecidesTheLanguageAndSaysWhy) {
  struct Case {
    char system;
    std::optional<char> configuration;
    std::optional<char> user;
    char code;
    Source why;
  };
  // The last two rows show a user's choice winning both when it matches the system's code and when
  // the configuration names another.
  const Case cases[] = {
      {'E', std::nullopt, std::nullopt, 'E', Source::kSystem},
      {'D', std::nullopt, std::nullopt, 'D', Source::kSystem},
      {'E', 'D', std::nullopt, 'D', Source::kConfiguration},
      {'D', 'E', std::nullopt, 'E', Source::kConfiguration},
      {'D', 'D', 'E', 'E', Source::kUser},
      {'E', std::nullopt, 'D', 'D', Source::kUser},
  };
  for (const Case& c : cases) {
    LanguageRule rule(c.system);
    rule.SetConfiguration(c.configuration);
    rule.SetUser(c.user);
    EXPECT_EQ(rule.Code(), c.code);
    EXPECT_EQ(rule.Why(), c.why);
  }
}

TEST(LanguageRuleTest, ChoosingTheConfigurationsLanguageDropsTheChoice) {
  LanguageRule rule('E');
  rule.SetConfiguration('D');
  // Choose returns true when it stores a choice. Choosing the code the configuration already gives
  // returns false and clears the stored choice, so Why falls back to kConfiguration.
  EXPECT_TRUE(rule.Choose('E'));
  EXPECT_EQ(rule.Why(), Source::kUser);
  EXPECT_FALSE(rule.Choose('D'));
  EXPECT_EQ(rule.User(), std::nullopt);
  EXPECT_EQ(rule.Why(), Source::kConfiguration);
  // Without LANGUAGE=, the system's language is the one a choice returns to.
  LanguageRule system('D');
  EXPECT_TRUE(system.Choose('E'));
  EXPECT_FALSE(system.Choose('D'));
  EXPECT_EQ(system.Why(), Source::kSystem);
}

TEST(LanguageRuleTest, TheConfigurationsAndTheRememberedValues) {
  // An empty or all-blank LANGUAGE= value counts as not given, so the rule keeps the system's
  // code.
  EXPECT_EQ(LanguageRule::FromConfiguration(""), std::nullopt);
  EXPECT_EQ(LanguageRule::FromConfiguration("  "), std::nullopt);
  EXPECT_EQ(LanguageRule::FromConfiguration("deutsch"), 'D');
  EXPECT_EQ(LanguageRule::FromConfiguration("ENGLISH"), 'E');
  // Any other name is English, as the catalogue has always read it.
  EXPECT_EQ(LanguageRule::FromConfiguration("FRANCAIS"), 'E');
  EXPECT_EQ(LanguageRule::FromRemembered("Deutsch"), 'D');
  EXPECT_EQ(LanguageRule::FromRemembered("english"), 'E');
  // Unlike configuration values, a remembered name must be one of the two known names, in any
  // letter case; anything else gives no code rather than English.
  EXPECT_EQ(LanguageRule::FromRemembered("x"), std::nullopt);
  EXPECT_EQ(LanguageRule::FromRemembered(LanguageRule::RememberedName('D')), 'D');
  EXPECT_EQ(LanguageRule::FromRemembered(LanguageRule::RememberedName('E')), 'E');
}

}  // namespace
}  // namespace korvane
