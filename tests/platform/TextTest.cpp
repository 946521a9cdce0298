/*
 * Tests the text helpers: integer parsing in an optional and a throwing form, hex and block-number
 * formatting, line-break search, ASCII-only upper-casing, trimming, and numbered placeholders.
 * Parsing runs as a parameterized suite, so every text is checked by TryStrToInt and StrToInt
 * together, and the two must agree. FindLineBreak is compared against a plain byte-by-byte loop
 * for every byte value at every position. The other helpers are checked against fixed input and
 * output pairs.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include "platform/ConversionError.h"

namespace korvane {
namespace {

// An empty value means the text must be rejected.
struct IntCase {
  const char* text;
  std::optional<std::int32_t> value;
};

class StrToIntTest : public ::testing::TestWithParam<IntCase> {};

// The same case drives both forms: TryStrToInt gives the value or nullopt, and StrToInt gives the
// same value or throws ConversionError.
TEST_P(StrToIntTest, ReadsOrRejects) {
  const IntCase& c = GetParam();
  EXPECT_EQ(TryStrToInt(c.text), c.value) << '"' << c.text << '"';
  if (c.value) {
    EXPECT_EQ(StrToInt(c.text), *c.value);
  } else {
    EXPECT_THROW(StrToInt(c.text), ConversionError);
  }
}

// The cases fix the rules. Leading spaces are allowed but a tab is not, and trailing blanks are
// refused. A "$", "x", "X" or "0x" prefix reads hex, which wraps into two's complement, so
// "$FFFFFFFF" gives -1 while nine hex digits are refused. Decimal text must lie in the int32
// range, and a sign before a hex prefix is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntTest,
    ::testing::Values(
        IntCase{"0", 0}, IntCase{"42", 42}, IntCase{"007", 7}, IntCase{"+5", 5}, IntCase{"-5", -5},
        IntCase{" 5", 5}, IntCase{"   -12", -12}, IntCase{"2147483647", 2147483647},
        IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", std::nullopt},
        IntCase{"-2147483649", std::nullopt}, IntCase{"99999999999999999999", std::nullopt},
        IntCase{"$1A", 26}, IntCase{"$1a", 26}, IntCase{"x10", 16}, IntCase{"X10", 16},
        IntCase{"0x10", 16}, IntCase{"0XfF", 255}, IntCase{"$FFFFFFFF", -1},
        IntCase{"$80000000", INT32_MIN}, IntCase{"$7FFFFFFF", 2147483647},
        IntCase{"$123456789", std::nullopt}, IntCase{"$", std::nullopt},
        IntCase{"0x", std::nullopt}, IntCase{"-$10", std::nullopt}, IntCase{"", std::nullopt},
        IntCase{" ", std::nullopt}, IntCase{"5 ", std::nullopt}, IntCase{"abc", std::nullopt},
        IntCase{"1.5", std::nullopt}, IntCase{"+", std::nullopt}, IntCase{"TRUE", std::nullopt},
        IntCase{"\t5", std::nullopt}, IntCase{"1e3", std::nullopt}, IntCase{"$G", std::nullopt}));

// FAIL() is reached only if StrToInt returns instead of throwing.
TEST(StrToIntTest, MessageNamesTheText) {
  try {
    StrToInt("abc");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

// Negative values print as their 32-bit two's complement, so -6 becomes FFFFFFFA.
TEST(HexTextTest, UpperCaseWithoutLeadingZerosAndTwosComplement) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0"},         {26, "1A"},       {4096, "1000"},          {15, "F"},
      {-1, "FFFFFFFF"}, {-6, "FFFFFFFA"}, {INT32_MAX, "7FFFFFFF"}, {INT32_MIN, "80000000"}};
  for (const auto& [value, text] : cases)
    EXPECT_EQ(HexText(value), text) << value;
}

// Text that parses is rewritten in decimal with at least two digits after the sign: "-5" becomes
// "-05" and "$1A" becomes "26". Text that does not parse comes back unchanged, and so does a
// number outside the int32 range.
TEST(BlockNumberTextTest, DecimalWithAtLeastTwoDigitsAsLeavingTheFieldGives) {
  const std::pair<const char*, const char*> cases[] = {{"5", "05"},
                                                       {"05", "05"},
                                                       {"+5", "05"},
                                                       {" 7", "07"},
                                                       {"$1A", "26"},
                                                       {"0x10", "16"},
                                                       {"42", "42"},
                                                       {"65535", "65535"},
                                                       {"0", "00"},
                                                       {"-5", "-05"},
                                                       {"-2147483648", "-2147483648"},
                                                       {"", ""},
                                                       {"abc", "abc"},
                                                       {"5 ", "5 "},
                                                       {"99999999999", "99999999999"}};
  for (const auto& [text, written] : cases)
    EXPECT_EQ(BlockNumberText(text), written) << '"' << text << '"';
}

// Every byte value at every place of a word and across word borders: the first CR, LF or
// stop byte is found, never a byte next to one or a byte with the high bit set.
TEST(TextTest, FindLineBreakFindsTheFirstBreakWhereverItStands) {
  // Reference result: the first CR, LF or stop byte at or after pos, or the text size if there is
  // none.
  const auto naive = [](std::string_view text, std::size_t pos, char stop) {
    while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n' && text[pos] != stop)
      ++pos;
    return pos;
  };
  std::string text(37, 'x');
  for (std::size_t at = 0; at < text.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string probe = text;
      probe[at] = static_cast<char>(byte);
      // A second break later on must not hide the first.
      probe[(at + 9) % probe.size()] = '\n';
      for (const char stop : {'\n', '<'}) {
        // Starting at 0, at 3 and at the probed byte puts the start before, near and exactly on
        // the changed byte.
        for (const std::size_t from : {std::size_t{0}, std::size_t{3}, at}) {
          ASSERT_EQ(FindLineBreak(probe, from, stop), naive(probe, from, stop))
              << "byte " << byte << " at " << at << " from " << from;
        }
      }
    }
  }
  // 0x8D and 0x8A share their low seven bits with CR and LF but are no breaks, so the first break
  // here is the CR at index 2.
  EXPECT_EQ(FindLineBreak("", 0), 0u);
  EXPECT_EQ(FindLineBreak("abc", 3), 3u);
  EXPECT_EQ(FindLineBreak("\x8D\x8A\x0D", 0), 2u);
}

// Bytes above 127, such as Windows-1252 ö and ß, stay as they are, and EqualsIgnoreCase does not
// match ä with Ä either.
TEST(TextTest, UpperCaseMapsOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase("Gr\xF6\xDF"
                      "e_x1"),
            "GR\xF6\xDF"
            "E_X1");
  EXPECT_TRUE(EqualsIgnoreCase("TableType", "TABLETYPE"));
  EXPECT_FALSE(EqualsIgnoreCase("\xE4", "\xC4"));
}

// Bytes below 0x20 are stripped like spaces, while 0xA0 and 0xFF are kept, so only ASCII blanks
// and controls are trimmed.
TEST(TextTest, TrimRemovesBlanksAndControls) {
  EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
  EXPECT_EQ(Trim("\x01x\x1F"), "x");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(TrimView(" \xA0x\xFF "), "\xA0x\xFF");
}

// %n from 1 upward is replaced by argument n. A placeholder without an argument becomes empty, and
// %0, %s or a lone % stay as written.
TEST(TextTest, FormatTextPutsEachArgumentWhereItsNumberStands) {
  EXPECT_EQ(FormatText("Abschnitt \"%1\" des Wertes \"%2\"", {"Cams", "On"}),
            "Abschnitt \"Cams\" des Wertes \"On\"");
  // Word order differs between the languages: the numbers, not the order, place them.
  EXPECT_EQ(FormatText("%2, %1", {"a", "b"}), "b, a");
  EXPECT_EQ(FormatText("%1%1", {"a"}), "aa");
  // An argument is never read as a placeholder.
  EXPECT_EQ(FormatText("%1%2", {"%2", "b"}), "%2b");
  EXPECT_EQ(FormatText("%1 and %2", {"one"}), "one and ");
  EXPECT_EQ(FormatText("100% %s %0", {"x"}), "100% %s %0");
}

}  // namespace
}  // namespace korvane
