#include "model/ConfigurationLoader.h"

#include <gtest/gtest.h>

#include "support/Files.h"
#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

using Result = ConfigurationLoader::Result;
using Texts = std::vector<std::string>;

// Shown before the configuration names a language: German.
const std::string kOptionsMessage =
    "Es trat ein Fehler w\xE4hrend des Auslesens der Config.Ini in dem Abschnitt \"Options\" "
    "auf!";
// A configuration without LANGUAGE speaks English.
const std::string kIncompatible =
    "The configuration file is not compatible with this version of Korvane!";

std::string TablesMessage(const std::string& section, const std::string& key) {
  return "Es trat ein Fehler w\xE4hrend des Auslesens der Config.Ini in dem Abschnitt \"" +
         section + "\" des Wertes \"" + key + "\" auf! Das Programm wird beendet.";
}

std::string EnglishTablesMessage(const std::string& section, const std::string& key) {
  return "An error occurred while reading config.ini in the section \"" + section +
         "\" at the value \"" + key + "\"! The program terminates.";
}

std::string TypeCodeMessage(const std::string& key, const std::string& value) {
  return "In der Config.Ini gibt der Schl\xFCssel \"" + key +
         "\" im Abschnitt \"Tables\" keinen Typcode von 1 bis 25 an, sondern \"" + value +
         "\". Das Programm wird beendet.";
}

struct Loaded {
  Result result;
  // German until the configuration names its language, as at start-up.
  LangRessource language{"DEUTSCH"};
  TableList tables;
  test::RecordingDialogs dialogs;
};

std::unique_ptr<Loaded> LoadFile(const std::string& path) {
  auto loaded = std::make_unique<Loaded>();
  loaded->result = ConfigurationLoader(loaded->dialogs)
                       .LoadConfiguration(path, loaded->language, loaded->tables);
  return loaded;
}

std::unique_ptr<Loaded> Load(const std::string& text) {
  auto loaded = std::make_unique<Loaded>();
  loaded->result = ConfigurationLoader(loaded->dialogs)
                       .Load(IniFile::FromText(text), loaded->language, loaded->tables);
  return loaded;
}

const std::string kMinimalTables =
    "[Tables]\nOffsets=1\n[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n";

TEST(ConfigurationLoaderTest, WorkedExampleLoadsThreeTables) {
  const auto loaded = LoadFile(std::string(KORVANE_TEST_DATA) + "/model/worked-example.ini");
  ASSERT_EQ(loaded->result, Result::Loaded);
  EXPECT_TRUE(loaded->dialogs.shown.empty());
  EXPECT_EQ(loaded->language.LangCode, 'D');
  const TableList& tables = loaded->tables;
  ASSERT_EQ(tables.Size(), 3u);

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
  for (const TableData* t : {offsets, process, cams})
    EXPECT_EQ(t->HeaderSize, 6) << t->Name;
  EXPECT_EQ(offsets->Size, 0);
  EXPECT_EQ(process->Size, 3);
  EXPECT_EQ(cams->Size, 5);
  EXPECT_EQ(tables.TableNamesByType[0], "Offsets");
  EXPECT_EQ(tables.TableNamesByType[1], "Process");
  EXPECT_EQ(tables.TableNamesByType[2], "Cams");
}

TEST(ConfigurationLoaderTest, TablesKeysDecideOrderAndHeadersKeepTheirSpelling) {
  const auto loaded = Load(
      "[Options]\nLANGUAGE=english\nVersion=1.4\n"
      "[cams]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "[Tables]\nOffsets=1\nCAMS=3\nLogic=12\nMore=12\n"
      "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "[logic]\nTableType=12\nKind=WORD\nLength=WORD\nStart=WORD\nx=WORD\n"
      "[More]\nKind=WORD\nTABLETYPE=1\nLength=WORD\nStart=WORD\n");
  ASSERT_EQ(loaded->result, Result::Loaded);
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
  const std::pair<const char*, bool> cases[] = {
      {"1.4", true}, {"1.5", true},  {"1.40", true},  {"2.0", true}, {"10", true},
      {"0", false},  {"1.3", false}, {"1.10", false}, {"1", false},  {"", false}};
  for (const auto& [version, accepted] : cases) {
    const auto loaded = Load(std::string("[Options]\nVersion=") + version + "\n" + kMinimalTables);
    if (accepted) {
      EXPECT_EQ(loaded->result, Result::Loaded) << version;
      EXPECT_TRUE(loaded->dialogs.shown.empty()) << version;
    } else {
      EXPECT_EQ(loaded->result, Result::EndRequest) << version;
      EXPECT_EQ(loaded->dialogs.Texts(), Texts{kIncompatible}) << version;
      // Loading goes on: the tables are there.
      EXPECT_EQ(loaded->tables.Size(), 1u) << version;
    }
  }
  const auto missing = Load("[Options]\n" + kMinimalTables);
  EXPECT_EQ(missing->result, Result::EndRequest);
}

TEST(ConfigurationLoaderTest, WithoutOptionsEnglishAndNoVersionCheck) {
  const auto loaded = Load(kMinimalTables);
  EXPECT_EQ(loaded->result, Result::Loaded);
  EXPECT_EQ(loaded->dialogs.Texts(), Texts{kOptionsMessage});
  EXPECT_EQ(loaded->dialogs.shown[0].Kind, "error");
  EXPECT_EQ(loaded->language.LangCode, 'E');
  EXPECT_EQ(loaded->tables.Size(), 1u);
}

TEST(ConfigurationLoaderTest, TablesFaultsNameSectionAndLastKey) {
  const std::string options = "[Options]\nLANGUAGE=DEUTSCH\nVersion=1.4\n";
  const std::string header = "Kind=WORD\nLength=WORD\nStart=WORD\n";
  struct Case {
    std::string name;
    std::string text;
    std::string message;
    std::size_t tablesKept;
  };
  const Case cases[] = {
      {"no Tables section", options, TablesMessage("Tables", ""), 0},
      {"Tables without keys", options + "[Tables]\n", TablesMessage("Tables", ""), 0},
      {"key without section", options + "[Tables]\nOffsets=1\nGhost=2\n[Offsets]\n" + header,
       "Die Config.Ini hat keinen Abschnitt \"Ghost\", den der Schl\xFCssel \"Ghost\" im "
       "Abschnitt \"Tables\" nennt. Das Programm wird beendet.",
       1},
      {"type code not an integer",
       options + "[Tables]\nOffsets=1\nP=two\n[Offsets]\n" + header + "[P]\n" + header + "b=BYTE\n",
       TypeCodeMessage("P", "two"), 2},
      {"type code above 25",
       options + "[Tables]\nOffsets=1\nP=26\n[Offsets]\n" + header + "[P]\n" + header,
       TypeCodeMessage("P", "26"), 2},
      {"type code 0", options + "[Tables]\nOffsets=0\n[Offsets]\n" + header,
       TypeCodeMessage("Offsets", "0"), 1},
      {"fewer than three fields",
       options + "[Tables]\nOffsets=1\nP=2\n[Offsets]\n" + header + "[P]\nKind=WORD\nLength=WORD\n",
       TablesMessage("P", "Length"), 1},
      {"section without key lines", options + "[Tables]\nOffsets=1\n[Offsets]\njust text\n",
       TablesMessage("Offsets", ""), 0},
      {"bad fixed-bound array",
       options + "[Tables]\nOffsets=1\nP=2\n[Offsets]\n" + header + "[P]\n" + header +
           "a=ARRAY[0..x] OF BYTE\nz=BYTE\n",
       TablesMessage("P", "z"), 1},
      {"fixed-bound array with an empty bound",
       options + "[Tables]\nOffsets=1\nP=2\n[Offsets]\n" + header + "[P]\n" + header +
           "a=ARRAY[0..] OF BYTE\n",
       TablesMessage("P", "a"), 1},
  };
  for (const Case& c : cases) {
    const auto loaded = Load(c.text);
    EXPECT_EQ(loaded->result, Result::EndRequest) << c.name;
    EXPECT_EQ(loaded->dialogs.Texts(), Texts{c.message}) << c.name;
    EXPECT_EQ(loaded->tables.Size(), c.tablesKept) << c.name;
  }
}

TEST(ConfigurationLoaderTest, MissingFileShowsOptionsThenTablesMessage) {
  test::TempDir dir;
  const auto loaded = LoadFile((dir / "missing.ini").string());
  EXPECT_EQ(loaded->result, Result::EndRequest);
  EXPECT_EQ(loaded->dialogs.Texts(), (Texts{kOptionsMessage, EnglishTablesMessage("Tables", "")}));
}

TEST(ConfigurationLoaderTest, UnreadableFileIsNotLoadable) {
  test::TempDir dir;
  const auto loaded = LoadFile(dir.Path().string());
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
  EXPECT_EQ(codes, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15}));
}

TEST(ConfigurationLoaderTest, GarbageAndHugeInputsNeverCrash) {
  std::string garbage;
  for (int i = 0; i < 50000; ++i)
    garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
  std::string manyFields = "[Options]\nVersion=1.4\n[Tables]\nT=1\n[T]\n";
  for (int i = 0; i < 20000; ++i)
    manyFields += "f" + std::to_string(i) + "=BOOL\n";
  for (const std::string& text : {garbage, manyFields, std::string("[Tables]\nT=1\n[T]\n")}) {
    const auto loaded = Load(text);
    EXPECT_NE(loaded->result, Result::NotLoadable);
  }
  // 16384 bytes of key names: 2340 fields of "f" and four digits... all BOOL.
  const auto big = Load(manyFields);
  EXPECT_EQ(big->result, Result::Loaded);
  EXPECT_GT(big->tables.Head()->FieldNames.size(), 2000u);
}

}  // namespace
}  // namespace korvane
