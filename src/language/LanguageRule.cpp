/*
 * Decides which language is in force by ranking the user's choice over the configuration's
 * LANGUAGE and that over the system's. It also turns configuration and remembered setting texts
 * into the codes 'D' and 'E'.
 */
#include "language/LanguageRule.h"

#include "platform/Text.h"

namespace korvane {

LanguageRule::Source LanguageRule::Why() const {
  if (user_)
    return Source::kUser;
  return configuration_ ? Source::kConfiguration : Source::kSystem;
}

bool LanguageRule::Choose(char code) {
  // A choice equal to the default adds nothing, so it is dropped and the caller has nothing to
  // save.
  if (code == Default()) {
    user_.reset();
    return false;
  }
  user_ = code;
  return true;
}

std::optional<char> LanguageRule::FromConfiguration(std::string_view value) {
  const std::string_view trimmed = TrimView(value);
  if (trimmed.empty())
    return std::nullopt;
  // Unlike FromRemembered, any non-empty text other than DEUTSCH gives English here.
  return UpperCase(trimmed) == "DEUTSCH" ? 'D' : 'E';
}

std::optional<char> LanguageRule::FromRemembered(std::string_view value) {
  const std::string upper = UpperCase(TrimView(value));
  if (upper == "DEUTSCH")
    return 'D';
  if (upper == "ENGLISH")
    return 'E';
  return std::nullopt;
}

}  // namespace korvane
