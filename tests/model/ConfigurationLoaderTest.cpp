/*
 * Checks ConfigurationLoader, which reads an INI configuration into a TableList, sets the
 * LangRessource to the language the file names, and reports faults through a dialogs object. Load
 * takes text parsed in memory and reports it as config.ini, while LoadFile goes through
 * LoadConfiguration with a real path. The result is Loaded, EndRequest for a refused file, or
 * NotLoadable for a file that cannot be opened. Refused files show one message ending in text
 * 9820, and the tests compare every message word for word in the language in force.
 */
#include "model/ConfigurationLoader.h"

#include <gtest/gtest.h>

#include "support/Files.h"
#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

using Result = ConfigurationLoader::Result;
using Texts = std::vector<std::string>;

// The texts of a refused file: its message, then that the configuration was not loaded.
std::string Refused(char language, std::int32_t number, const Texts& arguments) {
  // A default catalogue with its code set by hand, so the expected text follows the language the
  // file names. The message for number is formatted first and becomes the only argument of 9820.
  LangRessource catalogue;
  catalogue.LangCode = language;
  return catalogue.Format(9820, {catalogue.Format(number, arguments)});
}

// Holds everything one load writes into, so the references handed to the loader stay valid while a
// test inspects them.
struct Loaded {
  Result result;
  // German until the configuration names its language, as at start-up.
  LangRessource language{"DEUTSCH"};
  TableList tables;
  test::RecordingDialogs dialogs;
};

// Reads from disk, so missing, empty, directory and CRLF files take the path the program itself
// uses.
std::unique_ptr<Loaded> LoadFile(const std::string& path) {
  auto loaded = std::make_unique<Loaded>();
  loaded->result = ConfigurationLoader(loaded->dialogs)
                       .LoadConfiguration(path, loaded->language, loaded->tables);
  return loaded;
}

// Parses the text in memory; messages then name the file config.ini and count lines from 1 within
// this text.
std::unique_ptr<Loaded> Load(const std::string& text) {
  auto loaded = std::make_unique<Loaded>();
  loaded->result = ConfigurationLoader(loaded->dialogs)
                       .Load(IniFile::FromText(text), loaded->language, loaded->tables);
  return loaded;
}

// The smallest tables part the loader accepts: one table with code 1 and the three header fields.
// It has no [Options], so callers put one in front of it.
const std::string kMinimalTables =
    "[Tables]\nOffsets=1\n[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n";

TEST(ConfigurationLoaderTest, WorkedExampleLoadsThreeTables) {
  const auto loaded = LoadFile(std::string(KORVANE_TEST_DATA) + "/model/worked-example.ini");
  ASSERT_EQ(loaded->result, Result::Loaded);
  EXPECT_TRUE(loaded->dialogs.shown.empty());
  EXPECT_EQ(loaded->language.LangCode, 'D');
  const TableList& tables = loaded->tables;
  ASSERT_EQ(tables.Size(), 3u);

  // Tables are linked in the order of the [Tables] keys, and TableCursor is left on the last one.
  const TableData* offsets = tables.Head();
  const TableData* process = offsets->Next;
  const TableData* cams = process->Next;
  EXPECT_EQ(cams->Next, nullptr);
  EXPECT_EQ(tables.TableCursor, cams);

  EXPECT_EQ(offsets->Name, "Offsets");
  EXPECT_EQ(offsets->TableType, 1);
  EXPECT_TRUE(offsets->Included);
  EXPECT_EQ(process->Name, "Process");
  EXPECT_EQ(process->DisplayName, "Prozessdaten");
  EXPECT_EQ(process->TableType, 2);
  EXPECT_FALSE(process->Included);
  EXPECT_EQ(process->InitValues, (Texts{"Control=0", "Ready=TRUE"}));
  EXPECT_EQ(process->FieldTypes, (Texts{"WORD", "WORD", "WORD", "WORD", "BYTE", "BOOL"}));
  EXPECT_EQ(cams->DisplayName, "Cams");
  // Three WORD header fields give 6 bytes for every table. Size counts the fields after those
  // three, so Process, with six field types, has 3.
  for (const TableData* t : {offsets, process, cams})
    EXPECT_EQ(t->HeaderSize, 6) << t->Name;
  EXPECT_EQ(offsets->Size, 0);
  EXPECT_EQ(process->Size, 3);
  EXPECT_EQ(cams->Size, 5);
  // TableNamesByType is indexed by type code minus one.
  EXPECT_EQ(tables.TableNamesByType[0], "Offsets");
  EXPECT_EQ(tables.TableNamesByType[1], "Process");
  EXPECT_EQ(tables.TableNamesByType[2], "Cams");
}

TEST(ConfigurationLoaderTest, TablesKeysDecideOrderAndHeadersKeepTheirSpelling) {
  // [cams] stands before [Tables], yet its table comes second because Offsets=1 is listed first.
  // The key CAMS finds the section [cams] whatever its case, and the table takes the header's
  // spelling.
  const auto loaded = Load(
      "[Options]\nLANGUAGE=english\nVersion=1.4\n"
      "[cams]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "[Tables]\nOffsets=1\nCAMS=3\nLogic=12\nMore=12\n"
      "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "[logic]\nTableType=12\nKind=WORD\nLength=WORD\nStart=WORD\nx=WORD\n"
      "[More]\nKind=WORD\nTABLETYPE=1\nLength=WORD\nStart=WORD\n");
  ASSERT_EQ(loaded->result, Result::Loaded);
  // A lower-case LANGUAGE=english still switches the catalogue to 'E'.
  EXPECT_EQ(loaded->language.LangCode, 'E');
  const TableData* cams = loaded->tables.Head()->Next;
  const TableData* logic = cams->Next;
  const TableData* more = logic->Next;
  EXPECT_EQ(cams->Name, "cams");
  EXPECT_EQ(logic->Name, "logic");
  EXPECT_EQ(logic->FieldNames, (Texts{"Kind", "Length", "Start", "x"}));
  EXPECT_EQ(logic->Size, 2);
  // TABLETYPE among the header keys moves the next key up.
  EXPECT_EQ(more->FieldNames, (Texts{"Kind", "Length", "Start"}));
  // The later table of a code names the offset-table entry.
  EXPECT_EQ(loaded->tables.TableNamesByType[11], "More");
}

TEST(ConfigurationLoaderTest, FieldValuesSplitAtTheFirstAssignment) {
  // Only the first := splits a value. Kind has no initial value, Length keeps the blank before :=
  // in its type, and Start keeps everything after its first :=, the second := included.
  const auto loaded = Load(
      "[Options]\nVersion=1.4\n[Tables]\nT=1\n"
      "[T]\nKind=WORD\nLength=WORD :=1\nStart=WORD:= 7:=8\n");
  ASSERT_EQ(loaded->result, Result::Loaded);
  const TableData* t = loaded->tables.Head();
  EXPECT_EQ(t->FieldTypes, (Texts{"WORD", "WORD ", "WORD"}));
  EXPECT_EQ(t->InitValues, (Texts{"Length=1", "Start= 7:=8"}));
  // "WORD " is no type word: 32 header bits.
  EXPECT_EQ(t->HeaderSize, 4);
}

TEST(ConfigurationLoaderTest, VersionIsComparedAsText) {
  // Versions are compared character by character with 1.4. 1.40 has the same start and is longer,
  // and 10 has '0' above '.'. 1.10 loses at '1' against '4', and 1 is a shorter prefix, so it
  // counts as lower.
  const std::pair<const char*, bool> cases[] = {
      {"1.4", true}, {"1.5", true},  {"1.40", true},  {"2.0", true}, {"10", true},
      {"0", false},  {"1.3", false}, {"1.10", false}, {"1", false},  {"", false}};
  for (const auto& [version, accepted] : cases) {
    const auto loaded = Load(std::string("[Options]\nLANGUAGE=ENGLISH\nVersion=") + version + "\n" +
                             kMinimalTables);
    if (accepted) {
      EXPECT_EQ(loaded->result, Result::Loaded) << version;
      EXPECT_TRUE(loaded->dialogs.shown.empty()) << version;
    } else {
      EXPECT_EQ(loaded->result, Result::EndRequest) << version;
      // The key, the value found and the versions read.
      EXPECT_EQ(loaded->dialogs.Texts(),
                Texts{"config.ini, line 3: Version=" + std::string(version) +
                      ": this program reads configuration format versions 1.4 and later "
                      "(compared as text: 1.4, 1.5 and 2.0 are read, 1.3 and 1.10 are not).\r\n"
                      "The configuration was not loaded."})
          << version;
    }
  }
  const auto missing = Load("[Options]\nLANGUAGE=DEUTSCH\n" + kMinimalTables);
  EXPECT_EQ(missing->result, Result::EndRequest);
  EXPECT_EQ(missing->dialogs.Texts(), Texts{Refused('D', 9823, {"config.ini", "1", "1.4"})});
}

TEST(ConfigurationLoaderTest, WithoutOptionsTheLanguageInForceAndNoVersionCheck) {
  // A missing [Options] is reported but not refused: the result is Loaded, with one error dialog.
  const auto loaded = Load(kMinimalTables);
  EXPECT_EQ(loaded->result, Result::Loaded);
  // The notice is German because the language in force at start-up stays unchanged.
  EXPECT_EQ(loaded->dialogs.Texts(),
            Texts{"config.ini: Der Abschnitt [Options] fehlt; die Datei nennt weder ihre Sprache "
                  "noch ihre Formatversion, die Version wird nicht gepr\xFC"
                  "ft."});
  EXPECT_EQ(loaded->dialogs.shown[0].Kind, "error");
  // No language named: the one in force (the system's at start-up) stays.
  EXPECT_EQ(loaded->language.LangCode, 'D');
  EXPECT_EQ(loaded->tables.Size(), 1u);
}

TEST(ConfigurationLoaderTest, ALanguageKeyLeftOutFollowsTheSystem) {
  for (const char system : {'D', 'E'}) {
    // A missing LANGUAGE key and an empty LANGUAGE= value behave alike.
    for (const char* options :
         {"[Options]\nVersion=1.4\n", "[Options]\nLANGUAGE=\nVersion=1.4\n"}) {
      LanguageRule rule(system);
      LangRessource language;
      TableList tables;
      test::RecordingDialogs dialogs;
      // This overload takes the file name to report and a LanguageRule; the default-built
      // LangRessource is then set from the rule's winning code.
      const Result result = ConfigurationLoader(dialogs).Load(
          IniFile::FromText(options + kMinimalTables), "c.ini", rule, language, tables);
      EXPECT_EQ(result, Result::Loaded);
      EXPECT_EQ(language.LangCode, system);
      EXPECT_EQ(rule.Why(), LanguageRule::Source::kSystem);
    }
  }
  // A user's choice wins over the configuration's.
  LanguageRule rule('E');
  rule.SetUser('E');
  LangRessource language;
  TableList tables;
  test::RecordingDialogs dialogs;
  ConfigurationLoader(dialogs).Load(
      IniFile::FromText("[Options]\nLANGUAGE=DEUTSCH\nVersion=1.4\n" + kMinimalTables), "c.ini",
      rule, language, tables);
  EXPECT_EQ(language.LangCode, 'E');
  // The configuration's code is still recorded even though the user's choice decides.
  EXPECT_EQ(rule.Configuration(), 'D');
  EXPECT_EQ(rule.Why(), LanguageRule::Source::kUser);
}

// One row per class of line that the reader would drop or read other than written: the
// file is refused with one message naming the file, the line and its text or name.
TEST(ConfigurationLoaderTest, EveryFaultyLineClassRefusesTheFile) {
  using namespace std::string_literals;
  const std::string options = "[Options]\nLANGUAGE=ENGLISH\nVersion=1.4\n";
  const std::string tables = "[Tables]\nOffsets=1\nP=2\n";
  const std::string offsets = "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n";
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  // The NUL case is built with the s suffix, so the byte and the text after it stay in the
  // std::string instead of ending a C string. The too-long value has 2048 characters, one more
  // than the 2047 that would be read.
  const Case cases[] = {
      {"line without =",
       options + tables + offsets +
           "[P]\nKind=WORD\nLength=WORD\nStart=WORD\nOpNo1=BYTE\nOpNo2 BYTE\nOpNo3=BYTE\n",
       "config.ini, line 16: \"OpNo2 BYTE\" is neither a section header, key=value, a comment "
       "nor blank."},
      {"key before any section", "Version=1.4\n" + options + tables,
       "config.ini, line 1: \"Version=1.4\" stands before the first section header, so no "
       "section holds it."},
      {"no key", options + tables + offsets + "=BYTE\n",
       "config.ini, line 11: \"=BYTE\" has no key before the \"=\"."},
      {"header not closed", options + "[Tables\nOffsets=1\n" + offsets,
       "config.ini, line 4: \"[Tables\" is no section header; that is a name in [ ] and nothing "
       "after the ]."},
      {"section given twice", options + tables + offsets + "[P]\nKind=WORD\n[offsets]\nx=BYTE\n",
       "config.ini, line 13: the section [offsets] is given a second time (first in line 7); none "
       "of its lines would be read."},
      {"key given twice in a table section",
       options + tables + offsets + "[P]\nKind=WORD\nLength=WORD\nStart=WORD\nOn=WORD\non=BYTE\n",
       "config.ini, line 16: the key on is given a second time in the section [P] (first in line "
       "15); this line would not be read."},
      {"key given twice in [Tables]", options + tables + "p=3\n" + offsets,
       "config.ini, line 7: the key p is given a second time in the section [Tables] (first in "
       "line 6); this line would not be read."},
      {"value too long", options + tables + "[P]\nKind=" + std::string(2048, 'W') + "\n",
       "config.ini, line 8: the value of the key Kind has 2048 characters; only the first 2047 "
       "would be read."},
      {"NUL byte", options + tables + "[P]\nKind=WO\0RD\n"s,
       "config.ini, line 8: the line holds a NUL byte; the text after it would not be read."},
  };
  // Each refusal is one dialog: the line's own message, then CRLF and the closing sentence. No
  // table is kept.
  for (const Case& c : cases) {
    const auto loaded = Load(c.text);
    EXPECT_EQ(loaded->result, Result::EndRequest) << c.name;
    EXPECT_EQ(loaded->dialogs.Texts(), Texts{c.message + "\r\nThe configuration was not loaded."})
        << c.name;
    EXPECT_TRUE(loaded->tables.Empty()) << c.name;
  }
}

TEST(ConfigurationLoaderTest, FurtherFaultyLinesAreCountedInTheOneMessage) {
  std::string text = "[Options]\nLANGUAGE=DEUTSCH\nVersion=1.4\n[Tables]\nOffsets=1\n";
  for (int i = 0; i < 25; ++i)
    text += "kaputt\n";
  const auto loaded = Load(text);
  EXPECT_EQ(loaded->dialogs.Texts(),
            Texts{"config.ini, Zeile 6: \"kaputt\" ist weder eine Abschnitts\xFC"
                  "berschrift noch Schl\xFC"
                  "ssel=Wert, ein Kommentar oder leer. (24 weitere fehlerhafte Zeilen: 7, 8, 9, "
                  "10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26 und 4 "
                  "weitere)\r\nDie Konfiguration wurde nicht geladen."});
  const auto two = Load("[Options]\nVersion=1.4\nx\ny\n");
  const LangRessource german("DEUTSCH");
  EXPECT_EQ(
      two->dialogs.Texts(),
      Texts{german.Format(
          9820, {german.Format(9819, {german.Format(9810, {"config.ini", "3", "x"}), "4"})})});
}

TEST(ConfigurationLoaderTest, TablesFaultsNameTheFileTheLineAndTheKey) {
  const std::string options = "[Options]\nLANGUAGE=DEUTSCH\nVersion=1.4\n";
  const std::string header = "Kind=WORD\nLength=WORD\nStart=WORD\n";
  struct Case {
    std::string name;
    std::string text;
    // The catalogue number of the fault's own text; Refused formats it with arguments and wraps it
    // in 9820.
    std::int32_t number;
    Texts arguments;
  };
  const Case cases[] = {
      {"nothing but options", options, 9825, {"config.ini"}},
      {"no Tables section", options + "[Offsets]\n" + header, 9825, {"config.ini"}},
      {"Tables without keys", options + "[Tables]\n", 9826, {"config.ini", "4"}},
      {"key without section",
       options + "[Tables]\nOffsets=1\nGhost=2\n[Offsets]\n" + header,
       9827,
       {"config.ini", "6", "Ghost"}},
      {"type code not an integer",
       options + "[Tables]\nOffsets=1\nP=two\n[Offsets]\n" + header + "[P]\n" + header + "b=BYTE\n",
       9828,
       {"config.ini", "6", "P", "two", "25"}},
      {"type code above 25",
       options + "[Tables]\nOffsets=1\nP=26\n[Offsets]\n" + header + "[P]\n" + header,
       9828,
       {"config.ini", "6", "P", "26", "25"}},
      {"type code 0",
       options + "[Tables]\nOffsets=0\n[Offsets]\n" + header,
       9828,
       {"config.ini", "5", "Offsets", "0", "25"}},
      // A missing Kind line was once named by the last key read ("Start").
      {"fewer than three fields",
       options + "[Tables]\nOffsets=1\nP=2\n[Offsets]\n" + header + "[P]\nLength=WORD\n" +
           "Start=WORD\n",
       9829,
       {"config.ini", "11", "P", "2"}},
      {"TABLETYPE is no header field",
       options + "[Tables]\nOffsets=1\n[Offsets]\nKind=WORD\nTABLETYPE=1\nStart=WORD\n",
       9829,
       {"config.ini", "6", "Offsets", "2"}},
      {"bad fixed-bound array",
       options + "[Tables]\nOffsets=1\nP=2\n[Offsets]\n" + header + "[P]\n" + header +
           "a=ARRAY[0..x] OF BYTE\nz=BYTE\n",
       9830,
       {"config.ini", "15", "P", "a", "ARRAY[0..x] OF BYTE",
        "'X' ist keine g\xFCltige ganze Zahl"}},
  };
  for (const Case& c : cases) {
    const auto loaded = Load(c.text);
    // In the array case the reason quotes the bad bound in upper case, as X.
    EXPECT_EQ(loaded->result, Result::EndRequest) << c.name;
    EXPECT_EQ(loaded->dialogs.Texts(), Texts{Refused('D', c.number, c.arguments)}) << c.name;
  }
}

// Nothing to read, or a file cut short: one message, in one language.
TEST(ConfigurationLoaderTest, AnEmptyOrHalfWrittenFileGivesOneMessage) {
  // A missing file is refused with EndRequest like an empty one, not NotLoadable. The half-written
  // file's cut-off last line is reported in English because its LANGUAGE= came earlier, and each
  // CRLF counts as a single line end.
  test::TempDir dir;
  test::WriteFile(dir / "empty.ini", "");
  test::WriteFile(dir / "half.ini",
                  "[Options]\r\nLANGUAGE=ENGLISH\r\nVersion=1.4\r\n\r\n[Tables]\r\n"
                  "Offsets=1\r\nProcess=2\r\n\r\n[Offsets]\r\nKind=WORD\r\nLen");
  const std::string missing = (dir / "missing.ini").string();
  const std::string empty = (dir / "empty.ini").string();
  const std::string half = (dir / "half.ini").string();
  const std::pair<std::string, std::string> cases[] = {
      {missing, missing +
                    " enth\xE4lt keine Konfiguration: die Datei hat weder den Abschnitt [Options] "
                    "noch [Tables].\r\nDie Konfiguration wurde nicht geladen."},
      {empty, Refused('D', 9821, {empty})},
      {half, half + ", line 11: \"Len\" is neither a section header, key=value, a comment nor "
                    "blank.\r\nThe configuration was not loaded."},
  };
  for (const auto& [path, message] : cases) {
    const auto loaded = LoadFile(path);
    EXPECT_EQ(loaded->result, Result::EndRequest) << path;
    EXPECT_EQ(loaded->dialogs.Texts(), Texts{message}) << path;
  }
}

TEST(ConfigurationLoaderTest, ControlCharactersAreNamedWithTheirLine) {
  // Byte 1 sits after :=, inside the initial value of Start; the message adds the section and the
  // key.
  const auto loaded = Load(
      "[Options]\nLANGUAGE=ENGLISH\nVersion=1.4\n[Tables]\nOffsets=1\n"
      "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD:=\x01"
      "5\n");
  EXPECT_EQ(loaded->dialogs.Texts(),
            Texts{"config.ini, line 9, section [Offsets], key Start: the value holds a control "
                  "character (byte 1).\r\nThe configuration was not loaded."});
}

TEST(ConfigurationLoaderTest, NameListsCutToTheirBufferAreRefused) {
  std::string manyFields = "[Options]\nVersion=1.4\n[Tables]\nT=1\n[T]\n";
  for (int i = 0; i < 3000; ++i)
    manyFields += "f" + std::to_string(10000 + i) + "=BOOL\n";
  const auto loaded = Load(manyFields);
  EXPECT_EQ(loaded->result, Result::EndRequest);
  // 16382 bytes hold 2340 whole names of six characters and two bytes of the next one.
  EXPECT_EQ(loaded->dialogs.Texts(),
            Texts{Refused('D', 9834, {"config.ini", "2346", "T", "16384", "f12340"})});
}

TEST(ConfigurationLoaderTest, UnreadableFileIsNotLoadable) {
  test::TempDir dir;
  const auto loaded = LoadFile(dir.Path().string());
  // A directory gives NotLoadable and a message of its own, which says the program ends rather
  // than that the configuration was not loaded.
  EXPECT_EQ(loaded->result, Result::NotLoadable);
  EXPECT_EQ(loaded->dialogs.Texts(),
            Texts{"Die Konfigurationsdatei \"" + dir.Path().string() +
                  "\" konnte nicht geladen werden: es ist ein Ordner.\r\nDas Programm wird "
                  "beendet."});
  EXPECT_TRUE(loaded->tables.Empty());
}

TEST(ConfigurationLoaderTest, ExampleConfigurationLoads) {
  const auto loaded = LoadFile(std::string(KORVANE_SOURCE_DIR) + "/examples/config.ini");
  ASSERT_EQ(loaded->result, Result::Loaded);
  EXPECT_TRUE(loaded->dialogs.shown.empty());
  std::vector<std::int32_t> codes;
  for (const TableData* t = loaded->tables.Head(); t != nullptr; t = t->Next)
    codes.push_back(t->TableType);
  // Codes come in the order of the [Tables] keys; 9, 10 and 14 do not appear in the example.
  EXPECT_EQ(codes, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15}));
}

TEST(ConfigurationLoaderTest, GarbageAndHugeInputsNeverCrash) {
  std::string garbage;
  // 131 is odd, so the index runs through every byte value, NUL and control bytes included.
  for (int i = 0; i < 50000; ++i)
    garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
  std::string manyFields = "[Options]\nVersion=1.4\n[Tables]\nT=1\n[T]\n";
  // 20000 field names overflow the 16384-byte name buffer. The third text has no [Options] and a
  // table section without fields.
  for (int i = 0; i < 20000; ++i)
    manyFields += "f" + std::to_string(i) + "=BOOL\n";
  for (const std::string& text : {garbage, manyFields, std::string("[Tables]\nT=1\n[T]\n")}) {
    const auto loaded = Load(text);
    EXPECT_EQ(loaded->result, Result::EndRequest);
    // However broken the input, each load ends in exactly one dialog.
    EXPECT_EQ(loaded->dialogs.shown.size(), 1u);
  }
}

}  // namespace
}  // namespace korvane
