#pragma once

#include <string_view>

namespace korvane {

// The S7 literal prefix for a field's type text: "DW#16#", "B#16#", "W#16#", empty for
// BOOL, else the error word "FEHLER:ARRAY" or "FEHLER" that marks an unsupported type in
// the output. Substring tests on the upper-cased text, in this order, so DWORD never
// reads as WORD.
std::string_view LiteralPrefix(std::string_view typeText);

// True when the upper-cased type text contains "BOOL".
bool IsBoolType(std::string_view typeText);

}  // namespace korvane
