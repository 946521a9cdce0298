#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// The numbered user-interface texts in German ('D') and English ('E'), as
// Windows-1252 bytes.
class LangRessource {
 public:
  // "DEUTSCH" in any a-z case gives German; every other name gives English.
  explicit LangRessource(std::string_view name = "0");

  // Leaves text as it was when the number has no text in the language in force.
  void GetText(std::int32_t number, std::string& text) const;
  // The text of the number in the language in force, or an empty text.
  std::string Text(std::int32_t number) const;
  // The text of the number with %1 to %9 replaced by the arguments.
  std::string Format(std::int32_t number, const std::vector<std::string>& arguments) const;
  // The reason of a system error code (errno), in the language in force.
  std::string Reason(int errorCode) const;

  // Every number that has a text in either language, ascending.
  static std::vector<std::int32_t> Numbers();
  // The text of the number in German ('D') or English ('E'), or nothing.
  static const char* TextIn(char langCode, std::int32_t number);

  // Reasons without an errno code of their own.
  static constexpr int kNotRegularFile = -1;
  static constexpr int kFileInUse = -2;

  char LangCode = 'E';
};

}  // namespace korvane
