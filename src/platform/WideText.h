#pragma once

#include <string>
#include <string_view>

// Windows only: the system's wide (UTF-16) texts and the program's narrow ones. Paths
// travel through the program as UTF-8 and become wide where a file is opened.
namespace korvane {

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
// Characters that Windows-1252 cannot hold become '?'.
std::string WideToCp1252(std::wstring_view text);
std::wstring Cp1252ToWide(std::string_view text);

// The system's text for an error code of GetLastError, in the program's Windows-1252.
std::string SystemErrorText(unsigned long error);

}  // namespace korvane
