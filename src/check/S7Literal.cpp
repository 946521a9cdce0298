/*
 * Classifies literals of a data block against its declared elementary types by their written form
 * alone. One table gives each type its name, size and range text, and Name, Bytes and Range look a
 * type up there. Check first tries the declared type's own literal form. When that form is absent,
 * it falls back to the literal's own type to tell why the literal does not fit. Prefixes, TRUE,
 * FALSE and FEHLER match in any letter case.
 */
#include "check/S7Literal.h"

#include "platform/Text.h"

namespace korvane {

namespace {
struct TypeInfo {
  S7Literal::Type Type;
  std::string_view Name;
  std::int64_t Bytes;
  std::string_view Range;
};

// kUnknown has no entry, so Find returns null for it: Name and Range give an empty view and Bytes
// gives 0.
constexpr TypeInfo kTypes[] = {
    {S7Literal::Type::kBool, "BOOL", 0, "TRUE, FALSE"},
    {S7Literal::Type::kByte, "BYTE", 1, "B#16#0 .. B#16#FF"},
    {S7Literal::Type::kChar, "CHAR", 1, "'c'"},
    {S7Literal::Type::kWord, "WORD", 2, "W#16#0 .. W#16#FFFF"},
    {S7Literal::Type::kInt, "INT", 2, "-32768 .. 32767"},
    {S7Literal::Type::kDword, "DWORD", 4, "DW#16#0 .. DW#16#FFFFFFFF"},
    {S7Literal::Type::kDint, "DINT", 4, "L#-2147483648 .. L#2147483647"},
    {S7Literal::Type::kReal, "REAL", 4, "1.5, 1.0e+2"},
};

const TypeInfo* Find(S7Literal::Type type) {
  for (const TypeInfo& info : kTypes) {
    if (info.Type == type)
      return &info;
  }
  return nullptr;
}

// The head is in upper case. Runs on every value of a block, so no call per letter.
bool StartsWith(std::string_view text, std::string_view head) {
  if (text.size() < head.size())
    return false;
  for (std::size_t i = 0; i < head.size(); ++i) {
    // Only the text is raised to upper case, so the head must already be in upper case or it never
    // matches.
    if (UpperChar(text[i]) != head[i])
      return false;
  }
  return true;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (IsDigit(c))
    return c - '0';
  const char upper = UpperChar(c);
  if (upper >= 'A' && upper <= 'F')
    return upper - 'A' + 10;
  return -1;
}

// Hex digits after a prefix; -1 when there are none or something else follows, a value
// beyond 32 bits reads as 2^32.
std::int64_t HexDigits(std::string_view digits) {
  if (digits.empty())
    return -1;
  std::int64_t value = 0;
  for (const char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0)
      return -1;
    value = value * 16 + digit;
    // The value is pinned at 2^32 once it passes 32 bits, so long digit strings cannot overflow.
    // "1FFFFFFFF" reads as 2^32, which is beyond every maximum HexFit is given.
    if (value > 0xFFFFFFFFLL)
      value = 0x100000000LL;
  }
  return value;
}

// A decimal integer with an optional sign; nothing when it is none. Saturates far beyond
// every range checked here.
bool DecimalValue(std::string_view text, std::int64_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // A lone sign or an empty text is not a number.
  if (i == text.size())
    return false;
  value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i]))
      return false;
    // Digits after 2^40 are still checked but no longer added. This keeps the value far inside
    // int64 and still beyond the DINT range.
    if (value < (std::int64_t{1} << 40))
      value = value * 10 + (text[i] - '0');
  }
  if (negative)
    value = -value;
  return true;
}

// Accepts "1.", ".5", "1e5" and "-2.5E-3". It needs at least one mantissa digit and, after an e,
// at least one exponent digit. A plain "7" passes too, but LiteralType tests DecimalValue first
// and calls it INT.
bool IsRealNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0)
    return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      ++i;
    std::size_t exponent = 0;
    while (i < text.size() && IsDigit(text[i])) {
      ++i;
      ++exponent;
    }
    if (exponent == 0)
      return false;
  }
  return i == text.size();
}

// The literal's own type by its form, kUnknown when it has none.
S7Literal::Type LiteralType(std::string_view literal) {
  std::int64_t ignored = 0;
  if (StartsWith(literal, "DW#16#"))
    return S7Literal::Type::kDword;
  if (StartsWith(literal, "W#16#"))
    return S7Literal::Type::kWord;
  if (StartsWith(literal, "B#16#"))
    return S7Literal::Type::kByte;
  if (StartsWith(literal, "L#"))
    return S7Literal::Type::kDint;
  if (EqualsIgnoreCase(literal, "TRUE") || EqualsIgnoreCase(literal, "FALSE"))
    return S7Literal::Type::kBool;
  // Exactly one character between quotes makes a CHAR. 'ab' and '' have no type.
  if (literal.size() == 3 && literal.front() == '\'' && literal.back() == '\'')
    return S7Literal::Type::kChar;
  // The decimal test comes before the real test, so "5" counts as INT, and REAL accepts it in
  // Check.
  if (DecimalValue(literal, ignored))
    return S7Literal::Type::kInt;
  if (IsRealNumber(literal))
    return S7Literal::Type::kReal;
  return S7Literal::Type::kUnknown;
}

// prefix is the length of the prefix already matched. B#16#100 gives 256 > 0xFF, so kOutOfRange.
// B#16# with no digits, or B#16#1G, gives kNotALiteral.
S7Literal::Fit HexFit(std::string_view literal, std::size_t prefix, std::int64_t maximum) {
  const std::int64_t value = HexDigits(literal.substr(prefix));
  if (value < 0)
    return S7Literal::Fit::kNotALiteral;
  return value > maximum ? S7Literal::Fit::kOutOfRange : S7Literal::Fit::kFits;
}
}  // namespace

S7Literal::Type S7Literal::TypeOf(std::string_view typeText) {
  // "  int " gives kInt; a type word missing from the table, such as STRING, gives kUnknown.
  const std::string word = Trim(typeText);
  for (const TypeInfo& info : kTypes) {
    if (EqualsIgnoreCase(word, info.Name))
      return info.Type;
  }
  return Type::kUnknown;
}

std::string_view S7Literal::Name(Type type) {
  const TypeInfo* info = Find(type);
  return info != nullptr ? info->Name : std::string_view();
}

std::int64_t S7Literal::Bytes(Type type) {
  const TypeInfo* info = Find(type);
  return info != nullptr ? info->Bytes : 0;
}

std::string_view S7Literal::Range(Type type) {
  const TypeInfo* info = Find(type);
  return info != nullptr ? info->Range : std::string_view();
}

S7Literal::Fit S7Literal::Check(Type type, std::string_view literal) {
  // The generator's fast cases first: the declared type's own form of literal.
  std::int64_t value = 0;
  switch (type) {
    case Type::kInt:
      // INT "40000" returns kOutOfRange here. An INT given "L#5" fails this test, falls through,
      // and is reported as kOtherType by its own type DINT.
      if (DecimalValue(literal, value))
        return value < -32768 || value > 32767 ? Fit::kOutOfRange : Fit::kFits;
      break;
    case Type::kDint:
      if (StartsWith(literal, "L#")) {
        // "L#" followed by anything but a signed decimal is no literal at all, e.g. "L#1.5".
        if (!DecimalValue(literal.substr(2), value))
          return Fit::kNotALiteral;
        return value < -2147483648LL || value > 2147483647LL ? Fit::kOutOfRange : Fit::kFits;
      }
      break;
    case Type::kByte:
      if (StartsWith(literal, "B#16#"))
        return HexFit(literal, 5, 0xFF);
      break;
    case Type::kWord:
      if (StartsWith(literal, "W#16#"))
        return HexFit(literal, 5, 0xFFFF);
      break;
    case Type::kDword:
      if (StartsWith(literal, "DW#16#"))
        return HexFit(literal, 6, 0xFFFFFFFFLL);
      break;
    default:
      break;
  }
  // Tested after the fast cases and before the literal's own type, so a FEHLER mark is never taken
  // for an unknown word.
  if (StartsWith(literal, "FEHLER"))
    return Fit::kErrorWord;
  const Type own = LiteralType(literal);
  switch (type) {
    case Type::kBool:
      if (own == Type::kBool)
        return Fit::kFits;
      // On a BOOL, "1" gives kNumberForBool, "W#16#1" gives kOtherType and "abc" gives
      // kNotALiteral.
      return own == Type::kInt ? Fit::kNumberForBool
                               : (own == Type::kUnknown ? Fit::kNotALiteral : Fit::kOtherType);
    case Type::kReal:
      // A REAL takes an integer literal such as "3" as well as its own form.
      if (own == Type::kReal || own == Type::kInt)
        return Fit::kFits;
      break;
    case Type::kChar:
      if (own == Type::kChar)
        return Fit::kFits;
      break;
    default:
      break;
  }
  // For example, INT given "1.5" has its own type REAL and yields kOtherType. BYTE given "5" has
  // no prefix, reads as INT and also yields kOtherType.
  return own == Type::kUnknown ? Fit::kNotALiteral : Fit::kOtherType;
}

std::int64_t S7Literal::HexValue(std::string_view literal) {
  // DW#16# is tried first. The result follows HexDigits: -1 for a bad or empty digit part, and
  // 2^32 for anything beyond 32 bits.
  for (const std::string_view prefix : {"DW#16#", "W#16#", "B#16#"}) {
    if (StartsWith(literal, prefix))
      return HexDigits(literal.substr(prefix.size()));
  }
  return -1;
}

}  // namespace korvane
