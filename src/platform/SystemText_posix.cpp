#include "platform/SystemText.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>

namespace korvane {

namespace {
// The C locale's name for ASCII.
constexpr const char* kAscii = "ANSI_X3.4-1968";

void AppendUtf32(std::u32string& out, const char* bytes, std::size_t size) {
  for (std::size_t k = 0; k + 3 < size; k += 4) {
    const auto byte = [&](std::size_t n) {
      return static_cast<char32_t>(static_cast<unsigned char>(bytes[k + n]));
    };
    out.push_back(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
  }
}

std::u32string DecodeWithIconv(iconv_t converter, std::string_view bytes) {
  std::string input(bytes);
  char* in = input.data();
  std::size_t inLeft = input.size();
  std::u32string out;
  char buffer[256];
  while (inLeft != 0) {
    char* next = buffer;
    std::size_t room = sizeof buffer;
    const bool failed =
        ::iconv(converter, &in, &inLeft, &next, &room) == static_cast<std::size_t>(-1);
    const int error = failed ? errno : 0;
    AppendUtf32(out, buffer, sizeof buffer - room);
    if (!failed || error == E2BIG)
      continue;
    // Invalid or cut short (or any other refusal): the byte stands for itself and the
    // text goes on after it.
    out.push_back(kEscapedByte + static_cast<unsigned char>(*in));
    ++in;
    --inLeft;
  }
  // A stateful encoding may still owe its closing bytes.
  char* next = buffer;
  std::size_t room = sizeof buffer;
  ::iconv(converter, nullptr, nullptr, &next, &room);
  AppendUtf32(out, buffer, sizeof buffer - room);
  return out;
}
}  // namespace

std::string SystemEncoding() {
  // A locale object of its own: the program's global locale stays "C", so nothing else
  // comes to depend on the environment.
  const locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr))
    return "UTF-8";
  std::string encoding = ::nl_langinfo_l(CODESET, locale);
  ::freelocale(locale);
  if (encoding.empty() || encoding == kAscii)
    return "UTF-8";
  return encoding;
}

std::u32string DecodeText(std::string_view bytes, const std::string& encoding) {
  if (encoding == "UTF-8" || encoding == kAscii)
    return DecodeUtf8(bytes);
  const iconv_t converter = ::iconv_open("UTF-32LE", encoding.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1))
    return DecodeUtf8(bytes);
  std::u32string decoded = DecodeWithIconv(converter, bytes);
  ::iconv_close(converter);
  return decoded;
}

}  // namespace korvane
