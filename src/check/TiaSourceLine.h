#pragma once

#include <string>
#include <string_view>

#include "check/S7Literal.h"

namespace korvane {

// Reads a line of the TIA Portal form as the STL form writes the same thing, so that one
// reader (S7Check, S7Declaration) serves both forms: type words in upper case
// ("Array[1..3] of Struct" reads as "ARRAY[1..3] OF STRUCT"), a plain hexadecimal literal
// with the prefix of its member's type (16#1F on a WORD reads as W#16#1F), true and false
// as TRUE and FALSE. Names and everything else stay as written.
class TiaSourceLine {
 public:
  // A line of the declaration part.
  static std::string Declaration(std::string_view line);
  // A value of a member of the type given; the text is kept in buffer when it changes.
  static std::string_view Value(S7Literal::Type type, std::string_view value, std::string& buffer);
};

}  // namespace korvane
