// LanguageRule: which language the texts are in, and why.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane {

// The one rule for the language of every text: the user's choice (the flags, remembered
// in the settings) wins; else the language the configuration names with LANGUAGE=; else
// the system's user-interface language. Languages are 'D' (German) and 'E' (English).
class LanguageRule {
 public:
  enum class Source : std::uint8_t { kSystem, kConfiguration, kUser };

  // The remembered value of the user's choice.
  static constexpr const char* kSettingsValue = "Sprache";

  explicit LanguageRule(char system = 'E') : system_(system) {}

  void SetConfiguration(std::optional<char> code) { configuration_ = code; }
  void SetUser(std::optional<char> code) { user_ = code; }

  char System() const { return system_; }
  std::optional<char> Configuration() const { return configuration_; }
  std::optional<char> User() const { return user_; }

  // The language in force and where it comes from.
  char Code() const { return user_ ? *user_ : Default(); }
  Source Why() const;
  // The language without a choice of the user: the configuration's, else the system's.
  char Default() const { return configuration_ ? *configuration_ : system_; }

  // The flags choose a language. Choosing the one the configuration (or the system)
  // gives drops the choice: gives false when nothing is to be remembered.
  bool Choose(char code);

  // LANGUAGE= of a configuration: none when missing or empty, German for "DEUTSCH" in
  // any a-z case, English for anything else.
  static std::optional<char> FromConfiguration(std::string_view value);
  // The remembered value: "DEUTSCH" or "ENGLISH" in any a-z case; anything else is none.
  static std::optional<char> FromRemembered(std::string_view value);
  static const char* RememberedName(char code) { return code == 'D' ? "DEUTSCH" : "ENGLISH"; }

 private:
  char system_;
  std::optional<char> configuration_;
  std::optional<char> user_;
};

}  // namespace korvane
