/*
 * Locale-free helpers over Windows-1252 bytes: case mapping and folding, trimming, %n formatting,
 * scanning for line breaks, and reading and writing integers. TryStrToInt underlies both StrToInt
 * and BlockNumberText, and BlockNumberText writes its result with AppendDecimal.
 */
#include "platform/Text.h"

#include <bit>
#include <cstring>

#include "platform/ConversionError.h"

namespace korvane {

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    c = UpperChar(c);
  return result;
}

std::size_t FindLineBreak(std::string_view text, std::size_t pos, char stop) {
  const auto isBreak = [stop](char c) { return c == '\n' || c == '\r' || c == stop; };
  // The word scan runs only on little-endian machines, where the lowest set bit of found belongs
  // to the lowest address; elsewhere only the byte loop below runs.
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    // The high bit of each byte that is zero; bits above the first one may be wrong, so
    // only the lowest is used.
    const auto zeros = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    const std::uint64_t cr = kOnes * '\r';
    const std::uint64_t lf = kOnes * '\n';
    const std::uint64_t other = kOnes * static_cast<unsigned char>(stop);
    // The last fewer-than-eight bytes are left to the byte loop below.
    for (; pos + 8 <= text.size(); pos += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + pos, 8);
      const std::uint64_t found = zeros(word ^ cr) | zeros(word ^ lf) | zeros(word ^ other);
      if (found != 0)
        return pos + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (pos < text.size() && !isBreak(text[pos]))
    ++pos;
  return pos;
}

char FoldChar(char c) {
  const auto b = static_cast<unsigned char>(c);
  // In Windows-1252, the letters 0xE0 to 0xFE other than 0xF7 have their capitals 0x20 lower,
  // 0x9A, 0x9C and 0x9E have theirs 0x10 lower, and 0xFF maps to 0x9F.
  if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
    return static_cast<char>(b - 0x20);
  switch (b) {
    case 0x9A:
    case 0x9C:
    case 0x9E:
      return static_cast<char>(b - 0x10);
    case 0xFF:
      return static_cast<char>(0x9F);
    default:
      return c;
  }
}

std::string FoldCase(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    c = FoldChar(c);
  return result;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldChar(a[i]) != FoldChar(b[i]))
      return false;
  }
  return true;
}

namespace {
bool IsBlankOrControl(char c) {
  // The cast to unsigned keeps bytes from 0x80 upward from counting as blanks.
  return static_cast<unsigned char>(c) <= ' ';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

std::string_view TrimView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlankOrControl(text[begin]))
    ++begin;
  while (end > begin && IsBlankOrControl(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

std::string Trim(std::string_view text) {
  return std::string(TrimView(text));
}

namespace {
template <typename Arguments>
std::string Format(std::string_view pattern, const Arguments& args) {
  std::string out;
  out.reserve(pattern.size() + 64);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Only one digit is read: "%12" gives argument 1 followed by "2", while "%0", "%x" and a
    // trailing "%" are copied as they are; "%2 of %1" with {"a", "b"} gives "b of a".
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < args.size())
        out.append(*(args.begin() + static_cast<std::ptrdiff_t>(n)));
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}
}  // namespace

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  return Format(pattern, args);
}

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
  return Format(pattern, args);
}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  if (i == text.size())
    return std::nullopt;

  std::size_t hexStart = std::string_view::npos;
  // Hex prefixes are accepted only before any sign, so "-$1" fails. Eight digits wrap into the
  // sign, so "$FFFFFFFF" gives -1, and trailing blanks reject the text.
  if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
    hexStart = i + 1;
  } else if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hexStart = i + 2;
  }
  if (hexStart != std::string_view::npos) {
    const std::size_t digits = text.size() - hexStart;
    if (digits == 0 || digits > 8)
      return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t k = hexStart; k < text.size(); ++k) {
      const int d = HexDigit(text[k]);
      if (d < 0)
        return std::nullopt;
      value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(value);
  }

  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size())
    return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + (c - '0');
    // The limit allows 2147483648 so that "-2147483648" gets through; the positive case is
    // rejected after the sign is applied.
    if (value > 2147483648LL)
      return std::nullopt;
  }
  if (negative)
    value = -value;
  if (value > 2147483647LL)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::string_view text) {
  const auto value = TryStrToInt(text);
  if (!value)
    throw ConversionError(std::string(text));
  return *value;
}

void AppendHex(std::string& out, std::int32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Working unsigned makes negatives come out as eight digits: -1 gives FFFFFFFF.
  std::uint32_t v = static_cast<std::uint32_t>(value);
  char buffer[8];
  int n = 0;
  do {
    buffer[n++] = kDigits[v & 0xF];
    v >>= 4;
  } while (v != 0);
  while (n > 0)
    out.push_back(buffer[--n]);
}

std::string BlockNumberText(std::string_view text) {
  const std::optional<std::int32_t> number = TryStrToInt(text);
  if (!number)
    return std::string(text);
  std::string out;
  if (*number < 0)
    out += '-';
  // Widened first: the magnitude of the smallest integer does not fit 32 bits.
  const std::int64_t magnitude = *number < 0 ? -static_cast<std::int64_t>(*number) : *number;
  // The padding goes after the sign: "-5" gives "-05".
  if (magnitude < 10)
    out += '0';
  AppendDecimal(out, magnitude);
  return out;
}

std::string HexText(std::int32_t value) {
  std::string out;
  AppendHex(out, value);
  return out;
}

void AppendDecimal(std::string& out, std::int64_t value) {
  char buffer[24];
  int n = 0;
  std::uint64_t v =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    buffer[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0)
    out.push_back('-');
  while (n > 0)
    out.push_back(buffer[--n]);
}

}  // namespace korvane
