/*
 * Checks the message catalogue. LangRessource picks a language code from a name when it is built,
 * and Text and GetText look a number up in that language's table. Text gives an empty string where
 * no text exists, while GetText then leaves the caller's string as it was. Texts come back as
 * single-byte code page bytes with %1 to %9 as placeholders.
 */
#include "language/LangRessource.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(LangRessourceTest, LanguageNameChoosesTheCode) {
  // Only DEUTSCH, in any letter case, gives 'D'; every other name falls back to 'E', whether
  // empty, unknown or with a leading blank.
  const std::pair<const char*, char> cases[] = {
      {"DEUTSCH", 'D'},  {"deutsch", 'D'}, {"DeUtScH", 'D'}, {"ENGLISH", 'E'}, {"english", 'E'},
      {"FRANCAIS", 'E'}, {"", 'E'},        {"0", 'E'},       {" DEUTSCH", 'E'}};
  for (const auto& [name, code] : cases)
    EXPECT_EQ(LangRessource(name).LangCode, code) << name;
}

TEST(LangRessourceTest, TextsInBothLanguagesAsCp1252Bytes) {
  const LangRessource german("DEUTSCH");
  const LangRessource english("ENGLISH");
  EXPECT_EQ(german.Text(1520), "Prozessdaten");
  EXPECT_EQ(german.Text(1202),
            "M\xF6"
            "chten Sie die vorhandene Datei %1 ersetzen?");
  EXPECT_EQ(english.Text(1201), "The file has been created successfully!");
  EXPECT_EQ(german.Text(1111),
            "Die Konfigurationsdatei konnte nicht geladen werden! \r\nDas Programm wird beendet!");
  // Line breaks stay as written in the catalogue, including the \n\r order of this text.
  EXPECT_EQ(english.Text(9217),
            "Determine whether direction-dependent cams are to be used.\n\rEnter the number of "
            "the last output with direction cams.");
  EXPECT_EQ(english.Text(10101), "Data import from ");
  EXPECT_EQ(english.Text(10102), " successfully");
  // The device control explanation has an English text of its own.
  EXPECT_NE(english.Text(9216), german.Text(9216));
  EXPECT_EQ(german.Text(9208), "Anzahl Totzeiten");
}

TEST(LangRessourceTest, NumbersWithoutTextLeaveTheCallersTextAlone) {
  const LangRessource german("DEUTSCH");
  const LangRessource english("ENGLISH");
  // German holds no text for these numbers, so GetText must leave "kept" in place; 1110, 10101 and
  // 10102 do have English texts.
  for (const std::int32_t number : {1110, 1100, 10101, 10102}) {
    std::string text = "kept";
    german.GetText(number, text);
    EXPECT_EQ(text, "kept") << number;
  }
  std::string text;
  english.GetText(1110, text);
  EXPECT_EQ(text, "Configuration file not found.\r\nPlease open a valid file.");
  // Numbers outside both tables, negatives and the largest int32 included, leave the string alone
  // in either language; 1501 + 1000 is 2501.
  for (const std::int32_t number : {0, 1001, 1501 + 1000, -1, 92014, 2147483647}) {
    std::string kept = "kept";
    german.GetText(number, kept);
    english.GetText(number, kept);
    EXPECT_EQ(kept, "kept") << number;
  }
  // A code other than 'D' or 'E', set by hand after construction, finds no table at all, even for
  // 1000, which both languages hold.
  LangRessource other("DEUTSCH");
  other.LangCode = 'F';
  std::string kept = "kept";
  other.GetText(1000, kept);
  EXPECT_EQ(kept, "kept");
}

// The one formatter reads %1 to %9; a text marked otherwise would show its mark, not its
// argument.
TEST(LangRessourceTest, EveryPlaceholderIsNumbered) {
  for (const char* name : {"DEUTSCH", "ENGLISH"}) {
    const LangRessource language(name);
    // All 100000 numbers are read; a missing text is empty and passes, and a '%' at the very end
    // reads '\0' and fails.
    for (std::int32_t number = 0; number < 100000; ++number) {
      const std::string text = language.Text(number);
      for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        EXPECT_TRUE(next >= '1' && next <= '9') << name << ' ' << number << ": " << text;
      }
    }
  }
}

TEST(LangRessourceTest, EveryNumberTheProgramAsksForHasBothLanguages) {
  const LangRessource german("DEUTSCH");
  const LangRessource english("ENGLISH");
  for (const std::int32_t number :
       {1000, 1111, 1201, 1202, 1203, 1500, 1501, 1502, 1503, 1504, 1510, 1511, 1512,  1513,
        1520, 1530, 1532, 1540, 1550, 1570, 1580, 1581, 1582, 1590, 9000, 9001, 9200,  9201,
        9202, 9203, 9204, 9205, 9206, 9207, 9208, 9214, 9215, 9216, 9217, 9218, 92012, 92013}) {
    // A non-empty Text is how the test shows that a number exists in a language.
    EXPECT_FALSE(german.Text(number).empty()) << number;
    EXPECT_FALSE(english.Text(number).empty()) << number;
  }
}

}  // namespace
}  // namespace korvane
