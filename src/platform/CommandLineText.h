#pragma once

#include <string>
#include <string_view>

namespace korvane {

// A text given on the command line (a block name, version, number or count) in the
// program's Windows-1252. On Windows the arguments reach the program as UTF-8 from the
// wide command line, and characters that Windows-1252 lacks become '?'; elsewhere they
// are taken as they are.
std::string CommandLineText(std::string_view argument);

}  // namespace korvane
