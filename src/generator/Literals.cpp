/*
 * Classifies a field's type text by substring tests on its upper-cased form, giving the S7 literal
 * prefix or telling whether the type is BOOL.
 */
#include "generator/Literals.h"

#include <string>

#include "platform/Text.h"

namespace korvane {

std::string_view LiteralPrefix(std::string_view typeText) {
  const std::string upper = UpperCase(typeText);
  if (upper.find("DWORD") != std::string::npos)
    return "DW#16#";
  if (upper.find("BYTE") != std::string::npos)
    return "B#16#";
  if (upper.find("WORD") != std::string::npos)
    return "W#16#";
  if (upper.find("BOOL") != std::string::npos)
    return "";
  // An array of a known element type never gets here: "ARRAY [ 1 .. 4 ] OF WORD" already matched
  // WORD and took W#16#.
  if (upper.find("ARRAY") != std::string::npos)
    return "FEHLER:ARRAY";
  return "FEHLER";
}

bool IsBoolType(std::string_view typeText) {
  return UpperCase(typeText).find("BOOL") != std::string::npos;
}

}  // namespace korvane
