/*
 * Tests the TProfilFile scanner. It splits text into typed tokens and exposes the current one with
 * Text, UpperText, Line and Column. RemoveToken advances only when given the current type, and
 * files can be loaded with failures reported through dialogs. Scan removes each token by its own
 * type until kEndOfText, and the parameterized table fixes the numeric code of each token kind.
 * Further tests cover the upper-case word, type errors, removal at the end, line counting and the
 * cases where a file is missing, empty or unreadable.
 */
#include "scanning/VeskScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/MessageText.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

using Tokens = std::vector<std::pair<int, std::string>>;

// Every token up to the end of the text, each removed with its own type.
Tokens Scan(std::string_view text) {
  // Before any load the token is already kEndOfText; LoadFromText puts the first token in place.
  TProfilFile scanner;
  scanner.LoadFromText(text);
  Tokens tokens;
  // Removing a token by its own type cannot fail, so the loop ends only at kEndOfText.
  while (scanner.Token().Typ != kEndOfText) {
    tokens.emplace_back(scanner.Token().Typ, scanner.Token().Text);
    scanner.RemoveToken(scanner.Token().Typ);
  }
  return tokens;
}

struct ScanCase {
  std::string text;
  Tokens tokens;
};

// Test names show the text with its control and high bytes escaped.
void PrintTo(const ScanCase& c, std::ostream* out) {
  *out << '"';
  // Bytes below 32 and from 127 upward print as \x with two upper-case hex digits, so 0xA7 prints
  // as \xA7.
  for (const char ch : c.text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 32 || byte >= 127) {
      const char* digits = "0123456789ABCDEF";
      *out << "\\x" << digits[byte >> 4] << digits[byte & 15];
    } else {
      *out << ch;
    }
  }
  *out << '"';
}

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

// Codes seen in the table: 1 for identifiers, 33 for numbers, 31 for a point, and 35 shared by ',
// * and +.
TEST_P(ScanTest, GivesTheTokens) {
  EXPECT_EQ(Scan(GetParam().text), GetParam().tokens);
}

// Digits split identifiers, and "." and "-" are separate tokens, so no decimal or negative number
// is ever one token. A comment runs from "<!" to "/>", across line ends or to the end of the text.
// A "<" not followed directly by "!" is the symbol 15, and a NUL byte ends the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScanTest,
    ::testing::Values(
        ScanCase{"", {}}, ScanCase{" \t\r\n", {}},
        // Digits never belong to an identifier.
        ScanCase{"OpNo1", {{1, "OpNo"}, {33, "1"}}},
        ScanCase{"LogicFct1_2", {{1, "LogicFct"}, {33, "1"}, {1, "_"}, {33, "2"}}},
        ScanCase{"12ab34", {{33, "12"}, {1, "ab"}, {33, "34"}}}, ScanCase{"007", {{33, "007"}}},
        ScanCase{"1.5", {{33, "1"}, {31, "."}, {33, "5"}}}, ScanCase{"-3", {{27, "-"}, {33, "3"}}},
        ScanCase{"ARRAY[0..15] OF INT",
                 {{1, "ARRAY"},
                  {7, "["},
                  {33, "0"},
                  {31, "."},
                  {31, "."},
                  {33, "15"},
                  {8, "]"},
                  {1, "OF"},
                  {1, "INT"}}},
        ScanCase{" a b", {{1, "a"}, {1, "b"}}},
        // Every symbol and its code.
        ScanCase{"()[],:=;>$%\"/-.!'*+",
                 {{3, "("},
                  {4, ")"},
                  {7, "["},
                  {8, "]"},
                  {9, ","},
                  {10, ":"},
                  {11, "="},
                  {12, ";"},
                  {16, ">"},
                  {17, "$"},
                  {20, "%"},
                  {22, "\""},
                  {23, "/"},
                  {27, "-"},
                  {31, "."},
                  {32, "!"},
                  {35, "'"},
                  {35, "*"},
                  {35, "+"}}},
        ScanCase{"'x'", {{35, "'"}, {1, "x"}, {35, "'"}}},
        // Whitespace bytes 8, 9, 10, 13, 27 and 32 separate words.
        ScanCase{"a\bb\tc\nd\re\x1B"
                 "f g",
                 {{1, "a"}, {1, "b"}, {1, "c"}, {1, "d"}, {1, "e"}, {1, "f"}, {1, "g"}}},
        // Characters that are no token are skipped but still end a word.
        ScanCase{"a#b", {{1, "a"}, {1, "b"}}},
        ScanCase{"a\xA7"
                 "b",
                 {{1, "a"}, {1, "b"}}},
        ScanCase{"{x}", {{1, "x"}}},
        ScanCase{"a\x01"
                 "b\x7F"
                 "c&?@\\^`|~d",
                 {{1, "a"}, {1, "b"}, {1, "c"}, {1, "d"}}},
        ScanCase{"caf\xE9s", {{1, "caf"}, {1, "s"}}},
        // The seven umlaut letters belong to identifiers.
        ScanCase{"Gr\xF6\xDF"
                 "e \xC4\xD6\xDC\xDF\xE4\xF6\xFC",
                 {{1,
                   "Gr\xF6\xDF"
                   "e"},
                  {1, "\xC4\xD6\xDC\xDF\xE4\xF6\xFC"}}},
        // There is no string literal.
        ScanCase{"\"a b\"", {{22, "\""}, {1, "a"}, {1, "b"}, {22, "\""}}},
        // Comments.
        ScanCase{"<!a/b/>c", {{1, "c"}}}, ScanCase{"<!/>x", {{1, "x"}}},
        ScanCase{"<!a//>b/>c", {{1, "c"}}}, ScanCase{"<!a\r\nb/>c", {{1, "c"}}},
        ScanCase{"x<!", {{1, "x"}}}, ScanCase{"x<!abc", {{1, "x"}}},
        ScanCase{"x<!abc/", {{1, "x"}}}, ScanCase{"<!/", {}},
        ScanCase{"a<b", {{1, "a"}, {15, "<"}, {1, "b"}}}, ScanCase{"<", {{15, "<"}}},
        ScanCase{"< !", {{15, "<"}, {32, "!"}}}, ScanCase{"a/>", {{1, "a"}, {23, "/"}, {16, ">"}}},
        // The text ends at its first NUL byte.
        ScanCase{std::string("a\0b", 3), {{1, "a"}}}, ScanCase{std::string("\0a", 2), {}}));

// UpperText holds the upper-case form of the last identifier while numbers and symbols follow. It
// is empty before the first identifier, umlauts keep their case, and LoadFromText clears it.
TEST(VeskScannerTest, UpperTextFollowsOnlyIdentifiers) {
  TProfilFile scanner;
  EXPECT_EQ(scanner.Token().Typ, kEndOfText);
  scanner.LoadFromText(
      "1 ITC,5 Gr\xF6\xDF"
      "e");
  EXPECT_EQ(scanner.Token().UpperText, "");
  scanner.RemoveToken(kNumber);
  EXPECT_EQ(scanner.Token().UpperText, "ITC");
  scanner.RemoveToken(kIdentifier);
  scanner.RemoveToken(kComma);
  EXPECT_EQ(scanner.Token().Text, "5");
  EXPECT_EQ(scanner.Token().UpperText, "ITC");
  scanner.RemoveToken(kNumber);
  EXPECT_EQ(scanner.Token().UpperText,
            "GR\xF6\xDF"
            "E");
  // A new text starts without the word of the old one.
  scanner.LoadFromText(",");
  EXPECT_EQ(scanner.Token().UpperText, "");
}

// A mismatched type throws InvalidTokenTyp with a German message. The current token stays, so a
// later removal with the right type still works.
TEST(VeskScannerTest, WrongTypeRaisesAndLeavesTheTokenInPlace) {
  TProfilFile scanner;
  scanner.LoadFromText("12 x");
  try {
    scanner.RemoveToken(kComma);
    FAIL() << "no exception";
  } catch (const InvalidTokenTyp& e) {
    EXPECT_STREQ(e.what(),
                 "Fehler in SCANNER: Ung\xFCltiger Tokentyp: Token kann nicht entfernt werden!");
  }
  EXPECT_EQ(scanner.Token().Typ, kNumber);
  EXPECT_EQ(scanner.Token().Text, "12");
  scanner.RemoveToken(kNumber);
  EXPECT_EQ(scanner.Token().Text, "x");
}

// At the end of the text, RemoveToken accepts any type without throwing, and the token stays
// kEndOfText with empty Text.
TEST(VeskScannerTest, EndOfTextAbsorbsEveryRemoval) {
  TProfilFile scanner;
  scanner.LoadFromText("x");
  scanner.RemoveToken(kIdentifier);
  for (std::uint8_t typ : {kIdentifier, kComma, kNumber, kEndOfText}) {
    EXPECT_NO_THROW(scanner.RemoveToken(typ));
    EXPECT_EQ(scanner.Token().Typ, kEndOfText);
    EXPECT_EQ(scanner.Token().Text, "");
  }
}

// Removal follows the tokens of a type text one by one. kOpenBracket matches only "[", so removing
// it at "(" throws.
TEST(VeskScannerTest, TypeTextWalksTokenByToken) {
  TProfilFile scanner;
  scanner.LoadFromText("ARRAY[0..15] OF INT");
  scanner.RemoveToken(kIdentifier);
  scanner.RemoveToken(kOpenBracket);
  EXPECT_EQ(scanner.Token().Text, "0");
  for (std::uint8_t typ : {kNumber, kPoint, kPoint})
    scanner.RemoveToken(typ);
  EXPECT_EQ(scanner.Token().Text, "15");
  for (std::uint8_t typ : {kNumber, kCloseBracket, kIdentifier})
    scanner.RemoveToken(typ);
  EXPECT_EQ(scanner.Token().Text, "INT");

  scanner.LoadFromText("ARRAY(0..15)");
  scanner.RemoveToken(kIdentifier);
  EXPECT_THROW(scanner.RemoveToken(kOpenBracket), InvalidTokenTyp);
}

// Line and column of the token "b" after each kind of line end.
TEST(VeskScannerTest, LinesCountEveryKindOfLineEnd) {
  const std::tuple<std::string, int, int> cases[] = {
      {"a\nb", 2, 1},           {"a\r\nb", 2, 1},    {"a\rb", 2, 1},  {"a\n\rb", 3, 1},
      {"a\r\n\r\nb", 3, 1},     {"a\r\r\nb", 3, 1},  {"ab  b", 1, 5}, {"x,12 b", 1, 6},
      {"<!x\r\ny\r/> b", 3, 4}, {"\xC4\xD6 b", 1, 4}};
  for (const auto& [text, line, column] : cases) {
    TProfilFile scanner;
    scanner.LoadFromText(text);
    while (scanner.Token().Typ != kEndOfText && scanner.Token().Text != "b")
      scanner.RemoveToken(scanner.Token().Typ);
    EXPECT_EQ(scanner.Token().Line, line) << text;
    EXPECT_EQ(scanner.Token().Column, column) << text;
  }
}

// A missing file and a path that runs through an ordinary file both show one "message" dialog and
// leave an empty text instead of throwing.
TEST(VeskScannerTest, MissingFileShowsTheMessageAndReadsAsEmpty) {
  const test::TempDir dir;
  test::WriteFile(dir / "plain.txt", "x");
  for (const std::string& path :
       {(dir / "Cams.csv").string(), (dir / "plain.txt" / "sub.csv").string()}) {
    test::RecordingDialogs dialogs;
    TProfilFile scanner;
    scanner.LoadFromFile(path, dialogs);
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{
                  "Die Nockendatei " + path +
                  " existiert nicht; der Datenbaustein erh\xE4lt keine Zeilen aus ihr."});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].Kind, "message");
    EXPECT_EQ(scanner.Token().Typ, kEndOfText);
  }
}

// The 300000-byte gap before "Last" shows that the whole file is read. An empty file loads with no
// dialog.
TEST(VeskScannerTest, LoadsAFileWholeAndAnEmptyFileSilently) {
  const test::TempDir dir;
  std::string big(300000, ' ');
  big += "Last";
  test::WriteFile(dir / "big.csv", "First" + big);
  test::WriteFile(dir / "empty.csv", "");
  test::RecordingDialogs dialogs;

  TProfilFile scanner;
  scanner.LoadFromFile((dir / "big.csv").string(), dialogs);
  EXPECT_EQ(scanner.FileName(), (dir / "big.csv").string());
  EXPECT_EQ(scanner.Token().Text, "First");
  scanner.RemoveToken(kIdentifier);
  EXPECT_EQ(scanner.Token().Text, "Last");

  TProfilFile empty;
  empty.LoadFromFile((dir / "empty.csv").string(), dialogs);
  EXPECT_EQ(empty.Token().Typ, kEndOfText);
  EXPECT_TRUE(dialogs.shown.empty());
}

// A folder exists but cannot be read as a file: this throws std::runtime_error and shows no
// dialog, unlike a missing file.
TEST(VeskScannerTest, AFileThatCannotBeReadThrows) {
  const test::TempDir dir;
  test::RecordingDialogs dialogs;
  TProfilFile scanner;
  EXPECT_THROW(scanner.LoadFromFile(dir.Path().string(), dialogs), std::runtime_error);
  EXPECT_TRUE(dialogs.shown.empty());
}

#ifndef _WIN32  // /proc
// The message quotes the path and keeps the system's reason. It is compared after
// MessageWithPlainSystemText, because system text in messages is marked.
TEST(VeskScannerTest, AReadErrorKeepsItsReason) {
  // Reading the process's own memory at address 0 fails with EIO.
  test::RecordingDialogs dialogs;
  TProfilFile scanner;
  try {
    scanner.LoadFromFile("/proc/self/mem", dialogs);
    ADD_FAILURE() << "no read error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(MessageWithPlainSystemText(e.what()),
              "Cannot read file \"/proc/self/mem\": Input/output error.");
  }
  EXPECT_TRUE(dialogs.shown.empty());
}
#endif

}  // namespace
}  // namespace korvane
