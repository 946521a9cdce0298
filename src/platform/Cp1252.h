#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversion between the Windows-1252 texts of the program and UTF-8 at the display
// boundary (terminal, Qt).
namespace korvane {

std::string Cp1252ToUtf8(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'; invalid UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view text);

// The byte of a code point; nullopt when Windows-1252 lacks the character.
std::optional<char> Cp1252Byte(char32_t cp);
}  // namespace korvane
