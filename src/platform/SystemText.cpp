#include "platform/SystemText.h"

namespace korvane {

namespace {
char32_t Escaped(char byte) {
  return kEscapedByte + static_cast<unsigned char>(byte);
}

// The length of a valid UTF-8 sequence at the start of bytes and its code point; 0 when
// the bytes there are not one.
std::size_t Utf8Sequence(std::string_view bytes, char32_t& cp) {
  const auto b = static_cast<unsigned char>(bytes[0]);
  std::size_t extra = 0;
  char32_t least = 0;
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
    cp = b & 0x1Fu;
    least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    cp = b & 0x0Fu;
    least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    cp = b & 0x07u;
    least = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() <= extra)
    return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(bytes[k]);
    if ((c & 0xC0) != 0x80)
      return 0;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  // Overlong forms, surrogates and code points past Unicode are not UTF-8.
  if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    return 0;
  return extra + 1;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t cp = 0;
    std::size_t length = Utf8Sequence(bytes, cp);
    if (length == 0) {
      cp = Escaped(bytes[0]);
      length = 1;
    }
    out.push_back(cp);
    bytes.remove_prefix(length);
  }
  return out;
}

std::u32string DecodeSystemText(std::string_view bytes) {
  static const std::string encoding = SystemEncoding();
  return DecodeText(bytes, encoding);
}

}  // namespace korvane
