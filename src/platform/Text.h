#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by every subsystem. Texts are Windows-1252 bytes; nothing here
// depends on the locale.
namespace korvane {

// Maps a-z to A-Z; every other byte, umlauts included, stays as it is.
std::string UpperCase(std::string_view text);
// Inline: the S7 check upper-cases every path of a block, millions of characters.
inline constexpr char UpperChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
// Inline too: cam rows compare their words with a handful of keywords each.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperChar(a[i]) != UpperChar(b[i]))
      return false;
  }
  return true;
}

// Section and key names of the configuration are compared as the platform's profile
// reader compares them: the lower-case letters of Windows-1252 (a-z, \xE0-\xFE but the
// division sign, \x9A, \x9C, \x9E, \xFF) equal their capitals. Letters without a
// capital in the code page (\xDF, \xB5) stay as they are.
char FoldChar(char c);
std::string FoldCase(std::string_view text);
bool SameName(std::string_view a, std::string_view b);

// Removes leading and trailing blanks and control characters (bytes up to 32).
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);
// Removes leading and trailing spaces only, as S7 reads a block's source.
std::string_view TrimSpaces(std::string_view text);

// The pattern with each "%1" to "%9" replaced by that argument (from 1), as the catalogue's
// texts mark them; one without its argument is left out.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

// The position of the first CR or LF from pos on, or of the first byte equal to stop when
// that comes before; text.size() when there is none. Eight bytes a step: cam files are
// read line by line twice, and megabytes of them.
std::size_t FindLineBreak(std::string_view text, std::size_t pos, char stop = '\n');

// The line end of every text file the program writes.
inline constexpr std::string_view kLineEnd = "\r\n";

// Reads a signed 32-bit integer: leading blanks, then an optional sign and decimal
// digits, or hexadecimal digits (at most eight) after "$", "x", "X", "0x" or "0X".
// Nothing may follow. Throws ConversionError.
std::int32_t StrToInt(std::string_view text);
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// A block number as every road writes it: a text that reads as an integer becomes that
// integer in decimal with at least two digits ("5" and "+5" give "05", "$1A" gives "26");
// any other text stays as it is.
std::string BlockNumberText(std::string_view text);

// Upper-case hexadecimal without prefix or leading zeros; negatives as 32-bit two's
// complement in eight digits.
std::string HexText(std::int32_t value);
void AppendHex(std::string& out, std::int32_t value);
void AppendDecimal(std::string& out, std::int64_t value);

}  // namespace korvane
