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
  // The same with %1 to %9 replaced by the arguments.
  std::string Text(std::int32_t number, const std::vector<std::string>& arguments) const;

  char LangCode = 'E';
};

}  // namespace korvane
