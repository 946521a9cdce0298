/*
 * Spells the pieces of a data block in STL or TIA form. For hands out one of two shared dialect
 * instances, which answer type names, literal prefixes, boolean values, struct and array syntax,
 * and indents. Each method checks Tia() and otherwise returns the STL text, so callers walk the
 * model once and only pick the dialect.
 */
#include "generator/SourceDialect.h"

#include "generator/Literals.h"
#include "platform/Text.h"

namespace korvane {

namespace {
// Holds one elementary type's upper-case STL word and its TIA spelling.
struct Spelling {
  std::string_view Stl;
  std::string_view Tia;
};

// The elementary types as TIA Portal writes them in the sources it generates.
constexpr Spelling kTypes[] = {
    {"BOOL", "Bool"},   {"BYTE", "Byte"}, {"CHAR", "Char"}, {"WORD", "Word"},
    {"DWORD", "DWord"}, {"INT", "Int"},   {"DINT", "DInt"}, {"REAL", "Real"},
};
}  // namespace

const SourceDialect& SourceDialect::For(SourceForm form) {
  static const SourceDialect stl(SourceForm::kStl);
  static const SourceDialect tia(SourceForm::kTia);
  return form == SourceForm::kTia ? tia : stl;
}

std::string SourceDialect::TypeName(std::string_view typeText) const {
  std::string upper = UpperCase(typeText);
  if (!Tia())
    return upper;
  for (const Spelling& type : kTypes) {
    // This is an exact match only, so "ARRAY [ 1 .. 4 ] OF WORD" finds no entry and comes back
    // upper case.
    if (upper == type.Stl)
      return std::string(type.Tia);
  }
  return upper;
}

std::string_view SourceDialect::Prefix(std::string_view typeText) const {
  const std::string_view prefix = LiteralPrefix(typeText);
  if (!Tia())
    return prefix;
  // DW#16#, W#16# and B#16# all become the plain hexadecimal literal of the member's type.
  const std::size_t hash = prefix.find("#16#");
  // For example, "DWORD" gives DW#16# in STL and 16# in TIA. BOOL's empty prefix and the FEHLER
  // words contain no "#16#" and pass unchanged.
  return hash == std::string_view::npos ? prefix : std::string_view("16#");
}

std::string SourceDialect::Value(std::string value) const {
  if (Tia()) {
    if (value == "TRUE")
      return "true";
    if (value == "FALSE")
      return "false";
  }
  return value;
}

std::string_view SourceDialect::StructOpen() const {
  return Tia() ? " : Struct" : " : STRUCT";
}

std::string_view SourceDialect::StructClose() const {
  return Tia() ? "END_STRUCT;" : "END_STRUCT ;";
}

void SourceDialect::AppendRecordArray(std::string& out, std::int64_t count, bool byteArray) const {
  if (Tia()) {
    out += "Array[1..";
    AppendDecimal(out, count);
    // The byte form ends the declaration with ";", while the struct form leaves it open for the
    // members that follow.
    out += byteArray ? "] of Byte;" : "] of Struct";
    return;
  }
  out += "ARRAY [ 1 .. ";
  AppendDecimal(out, count);
  out += byteArray ? " ] OF BYTE;" : " ] OF STRUCT";
}

void SourceDialect::AppendFixedArray(std::string& out, std::int64_t low, std::int64_t high,
                                     std::string_view elementType) const {
  if (Tia()) {
    out += "Array[";
    AppendDecimal(out, low);
    out += "..";
    AppendDecimal(out, high);
    out += "] of ";
    out += TypeName(elementType);
    return;
  }
  out += "ARRAY [ ";
  AppendDecimal(out, low);
  out += " .. ";
  AppendDecimal(out, high);
  out += " ] OF ";
  // Unlike TIA, STL appends the element type as given, without upper-casing it.
  out += elementType;
}

std::string_view SourceDialect::TableIndent() const {
  return Tia() ? "      " : "  ";
}

std::string_view SourceDialect::Step() const {
  return Tia() ? "   " : " ";
}

std::string_view SourceDialect::ValueIndent() const {
  return "   ";
}

}  // namespace korvane
