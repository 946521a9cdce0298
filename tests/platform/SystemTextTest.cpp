#include "platform/SystemText.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

std::u32string Escaped(std::string_view bytes) {
  std::u32string out;
  for (const char c : bytes)
    out.push_back(kEscapedByte + static_cast<unsigned char>(c));
  return out;
}

TEST(SystemTextTest, Utf8DecodesAndInvalidBytesStandForThemselves) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string decoded;
  };
  const Case cases[] = {
      {"plain", "NAME", U"NAME"},
      {"umlauts",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       U"Gr\u00F6\u00DFe"},
      {"euro sign", "\xE2\x82\xAC", U"\u20AC"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"empty", "", U""},
      {"Windows-1252 bytes",
       "Gr\xF6\xDF"
       "e",
       U"Gr" + Escaped("\xF6\xDF") + U"e"},
      {"overlong slash", "\xC0\xAF", Escaped("\xC0\xAF")},
      {"surrogate", "\xED\xA0\x80", Escaped("\xED\xA0\x80")},
      {"past Unicode", "\xF4\x90\x80\x80", Escaped("\xF4\x90\x80\x80")},
      {"cut short", "a\xC3", U"a" + Escaped("\xC3")},
      {"lead byte before ASCII",
       "\xC3"
       "A",
       Escaped("\xC3") + U"A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeText(c.bytes, "UTF-8"), c.decoded) << c.name;
}

TEST(SystemTextTest, TheCLocaleCountsAsUtf8) {
  EXPECT_EQ(DecodeText("\xC3\xB6", "ANSI_X3.4-1968"), U"\u00F6");
}

TEST(SystemTextTest, OtherEncodingsGoThroughIconv) {
  // ISO-8859-15 has the euro sign at A4, where ISO-8859-1 has the currency sign.
  EXPECT_EQ(DecodeText("\xA4\xF6", "ISO-8859-15"), U"\u20AC\u00F6");
  EXPECT_EQ(DecodeText("\xA4", "ISO-8859-1"), U"\u00A4");
  EXPECT_EQ(DecodeText("\xC4", "KOI8-R"), U"\u0434");
  // Shift_JIS: a two-byte character, then a lead byte without its second byte.
  EXPECT_EQ(DecodeText("\x93\xFA"
                       "a\x93",
                       "SHIFT_JIS"),
            U"\u65E5a" + Escaped("\x93"));
  // An encoding that iconv does not know: read as UTF-8.
  EXPECT_EQ(DecodeText("\xC3\xB6", "NO-SUCH-ENCODING"), U"\u00F6");
  // Long texts pass the converter's buffer in several rounds.
  const std::string longText(10000, '\xF6');
  EXPECT_EQ(DecodeText(longText, "ISO-8859-1"), std::u32string(10000, U'\u00F6'));
}

TEST(SystemTextTest, TheLocaleNamesTheEncoding) {
  // The tests run with LC_ALL=C.UTF-8.
  EXPECT_EQ(SystemEncoding(), "UTF-8");
}

}  // namespace
}  // namespace korvane
