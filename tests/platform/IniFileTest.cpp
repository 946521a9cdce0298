/*
 * Tests IniFile, which parses INI text with the Windows profile reader's rules and also puts every
 * line into a class, recording the faults it finds. FromText parses text in memory and Open reads
 * a file. SectionNames, KeyNames and ReadString answer lookups, matching names without regard to
 * letter case, while LineCount, Lines, Faults, SectionLine and KeyLine report the account. The
 * faults never change what is read.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include "platform/Cp1252.h"
#include "platform/MessageText.h"
#include "support/Files.h"

namespace korvane {
namespace {

using Names = std::vector<std::string>;

// When a name repeats in another case, the first one keeps its spelling, position and value. The
// later ALPHA and the whole second [TABLES] section are ignored, and the comment line adds
// nothing.
TEST(IniFileTest, SectionsAndKeysInFileOrderFirstOfANameWins) {
  const IniFile ini = IniFile::FromText(
      "; a comment\r\n"
      "[Tables]\r\n"
      "Zeta=3\r\n"
      "alpha=1\r\n"
      "ALPHA=2\r\n"
      "[Other]\r\n"
      "x=1\r\n"
      "[TABLES]\r\n"
      "late=9\r\n");
  EXPECT_EQ(ini.SectionNames(), (Names{"Tables", "Other"}));
  EXPECT_EQ(ini.KeyNames("tables"), (Names{"Zeta", "alpha"}));
  EXPECT_EQ(ini.ReadString("TABLES", "Alpha", "d"), "1");
  EXPECT_EQ(ini.ReadString("tables", "late", "d"), "d");
}

TEST(IniFileTest, EveryKindOfLineEndAndNulEndsTheText) {
  const IniFile ini = IniFile::FromText(
      std::string("[S]\ra=1\rb=2\r\nc=3\n\r[T]\r\nd=x\0y\r\ne=4\r\nf\0=5\r\n[U\0V]\nz=1", 50));
  // CR, LF and CR LF each end a line, and the NUL inside the last header cuts the section name to
  // U.
  EXPECT_EQ(ini.SectionNames(), (Names{"S", "T", "U"}));
  EXPECT_EQ(ini.KeyNames("S"), (Names{"a", "b", "c"}));
  EXPECT_EQ(ini.ReadString("S", "b", ""), "2");
  // A NUL ends the name or the value it stands in, as in Windows' reader.
  EXPECT_EQ(ini.KeyNames("T"), (Names{"d", "e", "f"}));
  EXPECT_EQ(ini.ReadString("T", "d", ""), "x");
  EXPECT_EQ(ini.ReadString("T", "f", ""), "5");
  // Names asked for are trimmed, as those in the file.
  EXPECT_EQ(ini.ReadString(" t ", "\te ", ""), "4");
}

// Blanks around names and values are trimmed, but those inside a value stay. One matching pair of
// double or single quotes is removed, and only one pair. Lines without '=' or with an empty key
// add no key, while f with nothing after '=' reads as empty rather than the default.
TEST(IniFileTest, ValuesAreTrimmedAndLoseOnePairOfQuotes) {
  const IniFile ini = IniFile::FromText(
      "[S]\n"
      "  a  =  WORD:= 0  \n"
      "b=\"quoted value\"\n"
      "c='single'\n"
      "d=\"unbalanced\n"
      "e=\"\"x\"\"\n"
      "f=\n"
      "no equals sign\n"
      "   ; indented comment\n"
      "=no key\n");
  EXPECT_EQ(ini.KeyNames("S"), (Names{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(ini.ReadString("S", "a", ""), "WORD:= 0");
  EXPECT_EQ(ini.ReadString("S", "b", ""), "quoted value");
  EXPECT_EQ(ini.ReadString("S", "c", ""), "single");
  EXPECT_EQ(ini.ReadString("S", "d", ""), "\"unbalanced");
  EXPECT_EQ(ini.ReadString("S", "e", ""), "\"x\"");
  EXPECT_EQ(ini.ReadString("S", "f", "default"), "");
  EXPECT_EQ(ini.ReadString("S", "missing", "default"), "default");
  EXPECT_EQ(ini.ReadString("Missing", "a", "0"), "0");
}

// Each kind of line end, and any mix of them, gives the same section with the same two keys and
// values.
TEST(IniFileTest, CrLfLfAndLoneCrEachEndALine) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"CR LF", "[S]\r\nPosition=DWORD\r\nTurns2=WORD\r\n"},
      {"LF", "[S]\nPosition=DWORD\nTurns2=WORD\n"},
      {"lone CR", "[S]\rPosition=DWORD\rTurns2=WORD\r"},
      {"mixed", "[S]\r\nPosition=DWORD\rTurns2=WORD\n"},
      {"LF CR", "[S]\n\rPosition=DWORD\n\rTurns2=WORD"},
  };
  for (const Case& c : cases) {
    const IniFile ini = IniFile::FromText(c.text);
    EXPECT_EQ(ini.SectionNames(), Names{"S"}) << c.name;
    EXPECT_EQ(ini.KeyNames("S"), (Names{"Position", "Turns2"})) << c.name;
    EXPECT_EQ(ini.ReadString("S", "Position", ""), "DWORD") << c.name;
    EXPECT_EQ(ini.ReadString("S", "Turns2", ""), "WORD") << c.name;
  }
}

// A CR ends the line even inside a header or a quoted value, so [A\rB] loses its closing bracket
// and x keeps only its opening quote and 1.
TEST(IniFileTest, NoCrOrLfStaysInANameOrValue) {
  const IniFile ini = IniFile::FromText("[A\rB]\rk\r=v\r\n[C]\nx=\"1\r2\"\r");
  for (const std::string& section : ini.SectionNames()) {
    EXPECT_EQ(section.find_first_of("\r\n"), std::string::npos);
    for (const std::string& key : ini.KeyNames(section)) {
      EXPECT_EQ(key.find_first_of("\r\n"), std::string::npos);
      EXPECT_EQ(ini.ReadString(section, key, "").find_first_of("\r\n"), std::string::npos);
    }
  }
  // The quote that the line end leaves alone stays.
  EXPECT_EQ(ini.ReadString("C", "x", "d"), "\"1");
}

// The s suffix keeps the NULs in the text. After a NUL the rest of that name or value is dropped:
// Tu reads WO, and Quoted loses its closing quote, so its opening one stays. Blank's value is only
// the blanks before the NUL, trimmed to empty.
TEST(IniFileTest, ANulEndsTheNameOrValueItStandsIn) {
  using namespace std::string_literals;
  const IniFile ini = IniFile::FromText(
      "[Tab\0les]\r\n"
      "Tu\0rns=WO\0RD\r\n"
      "Quoted=\"a\0b\"\r\n"
      "Blank=  \0x\r\n"
      // Before the name, a NUL is trimmed with the blanks and control characters.
      "\0Lead=1\r\n"
      "[S\0]\r\n"
      "k=1\r\n"s);
  EXPECT_EQ(ini.SectionNames(), (Names{"Tab", "S"}));
  EXPECT_EQ(ini.KeyNames("Tab"), (Names{"Tu", "Quoted", "Blank", "Lead"}));
  EXPECT_EQ(ini.ReadString("Tab", "Tu", ""), "WO");
  EXPECT_EQ(ini.ReadString("Tab", "Quoted", ""), "\"a");
  EXPECT_EQ(ini.ReadString("Tab", "Blank", "d"), "");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "1");
}

// Names are folded with Windows-1252 case pairs, including Œ, Š, Ž and Ÿ with œ, š, ž and ÿ. ß, ÷
// and × have no partner, so MASS and × find nothing.
TEST(IniFileTest, NamesMatchWithoutRegardToTheCaseOfWindows1252Letters) {
  // Written in UTF-8 here for reading; the reader sees Windows-1252 bytes.
  const IniFile ini =
      IniFile::FromText(Utf8ToCp1252("[Übergabe]\nGröße=1\nŒuvre=2\nŠum=3\nŽal=4\nŸ=5\nMaß=6\n÷=7\n"
                                     "[üBERGABE]\nlate=9\n"));
  EXPECT_EQ(ini.SectionNames(), Names{Utf8ToCp1252("Übergabe")});
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"GRÖßE", "1"},
      {"größe", "1"},
      {"œUVRE", "2"},
      {"šum", "3"},
      {"žAL", "4"},
      {"ÿ", "5"},
      {"MAß", "6"},
      {"÷", "7"},
      // No pairs: sharp s and SS, the division and the multiplication sign.
      {"MASS", "-"},
      {"×", "-"},
      // The repeated section adds nothing.
      {"late", "-"},
  };
  for (const char* section : {"übergabe", "ÜBERGABE", "Übergabe"}) {
    // Every spelling of the section finds the same seven keys.
    EXPECT_EQ(ini.KeyNames(Utf8ToCp1252(section)).size(), 7u) << section;
    for (const Case& c : cases) {
      EXPECT_EQ(ini.ReadString(Utf8ToCp1252(section), Utf8ToCp1252(c.key), "-"), c.value)
          << section << " " << c.key;
    }
  }
}

// A 10,000,000-character value reads back as only its first 2047 characters.
TEST(IniFileTest, ValuesAreCutTo2047Characters) {
  const std::string big(10'000'000, 'v');
  const IniFile ini = IniFile::FromText("[S]\nk=" + big + "\n");
  EXPECT_EQ(ini.ReadString("S", "k", ""), std::string(2047, 'v'));
}

TEST(IniFileTest, NameListsAreCutAt16384Bytes) {
  // 20,000 keys of 6 characters: each takes 7 bytes with its zero byte.
  std::string text = "[S]\n";
  for (int i = 0; i < 20000; ++i)
    text += "k" + std::to_string(10000 + i) + "=1\n";
  // KeyNames applies the same cut as CutNameList: names and their zero bytes must fit before the
  // closing zero byte, and the name that reaches the limit is cut to what fits.
  const Names keys = IniFile::FromText(text).KeyNames("S");
  // 16382 bytes hold 2340 whole names (16380 bytes) and two bytes of the next one.
  ASSERT_EQ(keys.size(), 2341u);
  EXPECT_EQ(keys[2339], "k12339");
  EXPECT_EQ(keys[2340], "k1");
}

// Two short names stay unchanged, and a 20,000-character name is cut to 16382. After 16381
// characters and one zero byte, 16382 bytes are used, so "tail" and every name after it are
// dropped.
TEST(IniFileTest, CutNameListCases) {
  EXPECT_EQ(IniFile::CutNameList({"a", "b"}), (Names{"a", "b"}));
  // Exactly full: 16382 bytes of name, its zero byte and the closing zero byte.
  Names exact{std::string(16382, 'x')};
  EXPECT_EQ(IniFile::CutNameList(exact), exact);
  EXPECT_EQ(IniFile::CutNameList({std::string(20000, 'x')}), (Names{std::string(16382, 'x')}));
  // The second name would start past the room left for names: dropped.
  EXPECT_EQ(IniFile::CutNameList({std::string(16381, 'x'), "tail", "more"}),
            (Names{std::string(16381, 'x')}));
}

// A missing file reads as an empty configuration. A path that exists but cannot be read as a file,
// here a folder, throws IniFileError.
TEST(IniFileTest, MissingFileReadsAsEmptyUnreadableFileThrows) {
  test::TempDir dir;
  const IniFile missing = IniFile::Open((dir / "nothing.ini").string());
  EXPECT_TRUE(missing.SectionNames().empty());
  EXPECT_THROW(IniFile::Open(dir.Path().string()), IniFileError);
}

#ifndef _WIN32  // /proc
// The message joins the path with the system's reason for the failed read.
TEST(IniFileTest, ReadErrorThrowsInsteadOfReadingAsEmpty) {
  // Opens, but its first read fails (EIO): once taken for an empty configuration.
  try {
    IniFile::Open("/proc/self/mem");
    ADD_FAILURE() << "no failure";
  } catch (const IniFileError& e) {
    EXPECT_EQ(MessageWithPlainSystemText(e.what()),
              "Cannot read /proc/self/mem: Input/output error");
  }
}
#endif

// (i * 7919) % 256 runs through every byte value, since 7919 is odd. Every section and key found
// is then looked up, and the test passes as long as nothing crashes or throws.
TEST(IniFileTest, BinaryGarbageDoesNotCrash) {
  std::string garbage;
  for (int i = 0; i < 100000; ++i)
    garbage.push_back(static_cast<char>((i * 7919) % 256));
  const IniFile ini = IniFile::FromText(garbage);
  for (const std::string& section : ini.SectionNames()) {
    for (const std::string& key : ini.KeyNames(section))
      ini.ReadString(section, key, "");
  }
  SUCCEED();
}

// Every line is in exactly one class; a fault class names the line, its text and the
// name concerned. One row per class.
TEST(IniFileTest, EveryLineIsAccountedForInOneClass) {
  using Class = IniFile::LineClass;
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    // The class that must hold at least one line of the text.
    Class lineClass;
    std::int64_t line;      // the line of the class's (first) fault, 0 for no fault
    std::string faultName;  // the section or key the fault names
    // The line where a repeated section or key first appeared, or 0 for other faults.
    std::int64_t firstLine;
  };
  // One character past kValueLimit, so the value must be classed as too long.
  const std::string longValue(IniFile::kValueLimit + 1, 'v');
  const Case cases[] = {
      {"blank", "[S]\n   \n\t\n", Class::kBlank, 0, "", 0},
      {"comment", "[S]\n; note\n  ;indented\n", Class::kComment, 0, "", 0},
      {"section", "[S]\n[T]\n", Class::kSection, 0, "", 0},
      {"key", "[S]\na=1\n", Class::kKey, 0, "", 0},
      {"no equals", "[S]\nKind=WORD\nOpNo2 BYTE\n", Class::kNoEquals, 3, "", 0},
      {"outside a section", "a=1\n[S]\n", Class::kOutsideSection, 1, "a", 0},
      {"empty key", "[S]\n=WORD\n", Class::kEmptyKey, 2, "", 0},
      {"header without ]", "[S\nk=1\n", Class::kBadHeader, 1, "S", 0},
      {"text after ]", "[S] x\n", Class::kBadHeader, 1, "S", 0},
      {"empty header", "[ ]\n", Class::kBadHeader, 1, "", 0},
      {"repeated section", "[S]\na=1\n[T]\n[s]\nb=2\n", Class::kRepeatedSection, 4, "s", 1},
      {"repeated key", "[S]\nOn=WORD\nx=1\nON=BYTE\n", Class::kRepeatedKey, 4, "ON", 2},
      {"value too long", "[S]\nk=" + longValue + "\n", Class::kValueTooLong, 2, "k", 0},
      {"NUL", "[S]\nk=WO\0RD\n"s, Class::kNul, 2, "k", 0},
      {"line of a repeated section", "[S]\n[S]\nb=2\nno equals\n", Class::kInRepeatedSection, 2,
       "S", 1},
  };
  for (const Case& c : cases) {
    const IniFile ini = IniFile::FromText(c.text);
    EXPECT_GT(ini.LineCount(c.lineClass), 0) << c.name;
    std::int64_t total = 0;
    for (std::size_t k = 0; k < IniFile::kLineClasses; ++k)
      total += ini.LineCount(static_cast<Class>(k));
    // The class counts must add up to Lines(), so no line is left out or counted twice.
    EXPECT_EQ(total, ini.Lines()) << c.name;
    // Cases without a fault must leave Faults empty; otherwise only the first fault is checked.
    if (c.line == 0) {
      EXPECT_TRUE(ini.Faults().empty()) << c.name;
      continue;
    }
    ASSERT_FALSE(ini.Faults().empty()) << c.name;
    const IniFile::LineFault& fault = ini.Faults().front();
    EXPECT_EQ(fault.Line, c.line) << c.name;
    EXPECT_EQ(fault.Name, c.faultName) << c.name;
    EXPECT_EQ(fault.FirstLine, c.firstLine) << c.name;
    EXPECT_TRUE(IniFile::IsFault(fault.Class)) << c.name;
  }
}

TEST(IniFileTest, LinesAreCountedAsTheReaderEndsThem) {
  // Empty text has no lines, and a last line without a line end still counts. A final line end
  // does not start another line, while LF followed by CR ends two lines, which is how
  // "[S]\r\rk=1\n\r" reaches 4.
  EXPECT_EQ(IniFile::FromText("").Lines(), 0);
  EXPECT_EQ(IniFile::FromText("[S]").Lines(), 1);
  EXPECT_EQ(IniFile::FromText("[S]\r\n").Lines(), 1);
  EXPECT_EQ(IniFile::FromText("[S]\r\rk=1\n\r").Lines(), 4);
  const IniFile ini = IniFile::FromText("; c\r\n[Tables]\r\n\r\nOffsets=1\rX=2\n");
  EXPECT_EQ(ini.SectionLine("TABLES"), 2);
  EXPECT_EQ(ini.KeyLine("tables", "x"), 5);
  EXPECT_EQ(ini.KeyLine("tables", "none"), 0);
  EXPECT_EQ(ini.SectionLine("none"), 0);
}

// Reading keeps the profile reader's rules whatever the account says.
TEST(IniFileTest, FaultsDoNotChangeWhatIsRead) {
  // The repeated key A, the line without '=' and the repeated section [s] are three faults.
  // Reading still sees one section with only a=1, and b from [s] is never added.
  const IniFile ini = IniFile::FromText("[S]\na=1\nA=2\nOpNo2 BYTE\n[s]\nb=3\n");
  EXPECT_EQ(ini.KeyNames("S"), Names{"a"});
  EXPECT_EQ(ini.ReadString("S", "a", ""), "1");
  EXPECT_EQ(ini.Faults().size(), 3u);
  EXPECT_EQ(ini.KeyCount("S"), 1u);
  EXPECT_EQ(ini.SectionCount(), 1u);
}

}  // namespace
}  // namespace korvane
