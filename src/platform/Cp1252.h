#pragma once

#include <string>
#include <string_view>

// Conversion between the Windows-1252 texts of the program and UTF-8 at the display
// boundary (terminal, Qt).
namespace korvane {

std::string Cp1252ToUtf8(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'; invalid UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace korvane
