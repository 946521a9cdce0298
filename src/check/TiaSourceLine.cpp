/*
 * Rewrites a TIA Portal declaration line into STL spelling. Type words are raised to upper case,
 * and initial values are passed through Value according to the declared type. Names and the text
 * before " : " stay as written.
 */
#include "check/TiaSourceLine.h"

#include "platform/Text.h"

namespace korvane {

namespace {
std::string_view HexPrefix(S7Literal::Type type) {
  switch (type) {
    case S7Literal::Type::kByte:
      return "B#16#";
    case S7Literal::Type::kWord:
      return "W#16#";
    case S7Literal::Type::kDword:
      return "DW#16#";
    default:
      return {};
  }
}
}  // namespace

std::string_view TiaSourceLine::Value(S7Literal::Type type, std::string_view value,
                                      std::string& buffer) {
  if (type == S7Literal::Type::kBool) {
    if (EqualsIgnoreCase(value, "true"))
      return "TRUE";
    if (EqualsIgnoreCase(value, "false"))
      return "FALSE";
    return value;
  }
  const std::string_view prefix = HexPrefix(type);
  // Only "16#" exactly as written counts. On a WORD, "16#1F" becomes "W#16#1F" in buffer. The
  // returned view then points into buffer, so buffer must outlive its use.
  if (prefix.empty() || value.substr(0, 3) != "16#")
    return value;
  buffer.assign(prefix);
  buffer.append(value.substr(3));
  return buffer;
}

std::string TiaSourceLine::Declaration(std::string_view line) {
  const std::size_t colon = line.find(" : ");
  // Without " : " the line is returned unchanged. Without " := " everything after the colon is
  // raised to upper case, semicolon included.
  if (colon == std::string_view::npos)
    return std::string(line);
  std::string text(line.substr(0, colon + 3));
  const std::string_view rest = line.substr(colon + 3);
  const std::size_t assign = rest.find(" := ");
  if (assign == std::string_view::npos) {
    text += UpperCase(rest);
    return text;
  }
  const std::string_view type = rest.substr(0, assign);
  std::string_view value = rest.substr(assign + 4);
  // The trailing ';' is taken off so Value sees the bare literal, and it is added back after the
  // value.
  const bool closed = !value.empty() && value.back() == ';';
  if (closed)
    value.remove_suffix(1);
  // The buffer lives until the value has been appended, which Value's returned view needs.
  std::string buffer;
  text += UpperCase(type);
  text += " := ";
  // A type missing from the literal table, such as an ARRAY, reads as kUnknown, and its value
  // stays as written.
  text += Value(S7Literal::TypeOf(type), value, buffer);
  if (closed)
    text += ';';
  return text;
}

}  // namespace korvane
