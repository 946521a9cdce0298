#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

struct Case {
  const char* Name;
  std::string Cp1252;
  std::string Utf8;
};

// Both directions: every byte of CP1252 has one UTF-8 form and comes back from it.
TEST(Cp1252Test, BothDirections) {
  const Case cases[] = {
      {"ascii", "Offset := W#16#0;\r\n", "Offset := W#16#0;\r\n"},
      {"umlauts", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF",
       "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"},
      {"euro", "\x80", "\xE2\x82\xAC"},
      {"quotes and dashes", "\x84\x93\x94\x96\x97",
       "\xE2\x80\x9E\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93\xE2\x80\x94"},
      {"trade mark and y diaeresis", "\x99\x9F", "\xE2\x84\xA2\xC5\xB8"},
      {"latin-1 edges", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
      // The five bytes without a character keep their value as a C1 control.
      {"undefined 81", "\x81", "\xC2\x81"},
      {"undefined 8D", "\x8D", "\xC2\x8D"},
      {"undefined 8F", "\x8F", "\xC2\x8F"},
      {"undefined 90", "\x90", "\xC2\x90"},
      {"undefined 9D", "\x9D", "\xC2\x9D"},
      {"empty", "", ""},
      {"zero byte", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.Cp1252), c.Utf8) << c.Name;
    EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Cp1252) << c.Name;
  }
}

TEST(Cp1252Test, EveryByteComesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

// What CP1252 cannot hold, and what is not UTF-8, becomes '?'.
TEST(Cp1252Test, QuestionMarkForWhatCp1252Lacks) {
  const Case cases[] = {
      {"CJK", "a?b",
       "a\xE4\xB8\xAD"
       "b"},
      {"Greek", "?", "\xCE\xA9"},
      {"C1 control that CP1252 uses for the euro", "?", "\xC2\x80"},
      {"emoji, four bytes", "?!", "\xF0\x9F\x98\x80!"},
      {"lone continuation byte", "?x", "\x80x"},
      {"lead byte without its continuation", "?x", "\xC3x"},
      {"invalid lead byte", "?", "\xFF"},
      {"truncated at the end", "ab?", "ab\xE2\x82"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Cp1252) << c.Name;
}

}  // namespace
}  // namespace korvane
