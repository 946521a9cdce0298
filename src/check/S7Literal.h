#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

// The elementary S7 types a data block declares, their sizes, and whether a literal in
// the source fits one of them (S7RULES.md, "Types, sizes and initial values").
class S7Literal {
 public:
  enum class Type { kUnknown, kBool, kByte, kChar, kWord, kInt, kDword, kDint, kReal };

  enum class Fit {
    kFits,
    kNumberForBool,  // 0 or 1 where TRUE or FALSE belongs
    kOtherType,      // a literal, but of another type (W#16#5 on a BYTE)
    kOutOfRange,     // the type's literal, beyond its range (B#16#100)
    kErrorWord,      // Korvane's mark of a type it writes no literal for (FEHLER...)
    kNotALiteral,    // anything else
  };

  // The type of a declared type word; blanks around it do not count, letter case does not.
  static Type TypeOf(std::string_view typeText);
  static std::string_view Name(Type type);
  // Bytes; a BOOL is one bit and reports 0.
  static std::int64_t Bytes(Type type);
  // The literals a type takes, as S7 writes them (for messages).
  static std::string_view Range(Type type);
  static Fit Check(Type type, std::string_view literal);
  // The hexadecimal value of a B#16#, W#16# or DW#16# literal; -1 when it is none.
  static std::int64_t HexValue(std::string_view literal);
};

}  // namespace korvane
