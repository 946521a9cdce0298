/*
 * Tests GenerateDataBlock and its helpers against golden files and against failures. The fixture
 * builds tables from INI text and attaches imported rows from record lists, which it keeps alive
 * itself. Generate writes to a temporary DB17.awl and returns its text. ExpectCleanFailure runs a
 * failing generation with and without an existing file and checks that no file, table state or
 * output line changes. Free tests cover ApplyRecordCounts, which sets each table's count and size
 * from the count text for its type code, CheckBlockBounds, and DirectionRecordCount's rounding of
 * outputs to groups of six.
 */
#include "generator/DataBlockAssembly.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "generator/GenerationError.h"
#include "generator/GeneratorTestSupport.h"
#include "import/RecordList.h"
#include "platform/MessageText.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::FindTable;
using test::MatchesGolden;
using test::ReadFile;

// This text is planted as an existing target, so that a failed generation can be shown to leave it
// unchanged.
constexpr const char* kOldFile = "old data block\r\n";

// Only the block fields and the cam count are set, so the other count texts keep their defaults.
GenerationInputs WorkedExampleInputs() {
  GenerationInputs inputs;
  inputs.BlockNumber = "01";
  inputs.BlockName = "OhneName";
  inputs.BlockVersion = "1.00";
  inputs.CamsInput = "2";
  return inputs;
}

class GenerateDataBlockTest : public ::testing::Test {
 protected:
  using Row = std::vector<std::pair<std::string, std::string>>;

  // A record list with the given rows, kept alive by the test like the importer does.
  const TableValue* Records(const std::vector<Row>& rows) {
    // lists_ is a deque, so emplace_back leaves earlier lists in place and the Head pointers held
    // by the tables stay valid. Store fills the columns of the current row, and CloseRow ends it.
    RecordList& list = lists_.emplace_back();
    for (const Row& row : rows) {
      for (const auto& [column, value] : row)
        list.Store(column, value);
      list.CloseRow();
    }
    return list.Head();
  }

  void LoadExampleConfiguration() {
    test::LoadTables(ReadFile(fs::path(KORVANE_SOURCE_DIR) / "examples/config.ini"), tables);
    test::IncludeAll(tables);
    // Cams and CamsMT share the same two rows, and "050" checks that a leading zero is read as 50.
    const std::vector<Row> cams = {
        {{"ProgNo", "0"}, {"Output", "1"}, {"On", "100"}, {"Off", "200"}},
        {{"ProgNo", "1"}, {"Output", "3"}, {"On", "050"}, {"Off", "1200"}}};
    FindTable(tables, "Cams").Values = Records(cams);
    FindTable(tables, "CamsMT").Values = Records(cams);
    FindTable(tables, "DeadTimes").Values =
        Records({{{"ProgNo", "0"}, {"Output", "5"}, {"IdleT_On", "12"}, {"IdleT_Off", "15"}},
                 {{"ProgNo", "1"}, {"Output", "6"}, {"IdleT_On", "20"}, {"IdleT_Off", "20"}}});
    // Both direction tables point at one list of four rows.
    const TableValue* directions = Records({{{"TurnDirectionInfo", "1"}},
                                            {{"TurnDirectionInfo", "2"}},
                                            {{"TurnDirectionInfo", "0"}},
                                            {{"TurnDirectionInfo", "1"}}});
    FindTable(tables, "DirectionCams").Values = directions;
    FindTable(tables, "Direction_Cam_N_Table").Values = directions;
    FindTable(tables, "Logic").Values = Records({{{"ProgNo", "0"},
                                                  {"DestNo", "1"},
                                                  {"DestType", "1"},
                                                  {"OpNo1", "3"},
                                                  {"OpType1", "1"},
                                                  {"LogicFct1_2", "2"},
                                                  {"OpNo2", "4"},
                                                  {"OpType2", "2"},
                                                  {"LogicFct2_3", "3"},
                                                  {"OpNo3", "5"},
                                                  {"OpType3", "3"},
                                                  {"OpNo4", "6"},
                                                  {"OpType4", "0"},
                                                  {"OutputDelay", "0"},
                                                  {"OutputTrigger", "1"},
                                                  {"Modul_No", "1"}}});
  }

  // In order: block number 17 (matching DB17.awl), name, version, then the counts for cams 4, dead
  // times 1, angle-time cams 2, logic 1 and direction outputs 7.
  static GenerationInputs ExampleInputs() {
    return {"17", "Kurven", "2.1", "4", "1", "2", "1", "7"};
  }

  std::string Generate(const GenerationInputs& inputs) {
    GenerateDataBlock(tables, outputLines, inputs, target.string());
    // A successful generation must leave no output lines behind.
    EXPECT_TRUE(outputLines.empty());
    return ReadFile(target);
  }

  std::set<std::string> FolderEntries(const fs::path& folder) const {
    std::set<std::string> names;
    // The error_code overload makes a missing folder give an empty set instead of throwing, which
    // the tests with a missing output folder need.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
      names.insert(entry.path().filename().string());
    return names;
  }

  // Runs a generation that must fail: once over an old file, once where none exists
  // (only the latter when the target's folder cannot hold a file). Each time the old
  // file must be intact or nothing new exist, the folder hold nothing else, the tables
  // be in their load-time state and the lines empty. Returns the failure's message.
  template <typename Failure>
  std::string ExpectCleanFailure(const GenerationInputs& inputs, const fs::path& output,
                                 bool folderUsable = true) {
    std::string message;
    // The pass with an old file runs first and removes the file at its end, so the second pass
    // starts with no target.
    for (const bool oldFile : {true, false}) {
      if (oldFile && !folderUsable)
        continue;
      if (oldFile)
        test::WriteFile(output, kOldFile);
      const std::set<std::string> before = FolderEntries(output.parent_path());
      const auto states = test::Snapshot(tables);
      try {
        GenerateDataBlock(tables, outputLines, inputs, output.string());
        ADD_FAILURE() << "the generation did not fail";
      } catch (const Failure& e) {
        // Only the last pass's message is returned, so both passes are expected to fail in the
        // same way.
        message = MessageWithPlainSystemText(e.what());
      }
      EXPECT_TRUE(outputLines.empty());
      EXPECT_EQ(test::Snapshot(tables), states);
      EXPECT_EQ(FolderEntries(output.parent_path()), before);
      if (oldFile) {
        EXPECT_EQ(ReadFile(output), kOldFile);
        fs::remove(output);
      } else {
        EXPECT_FALSE(fs::exists(output));
      }
    }
    return message;
  }

  test::TempDir dir;
  // The name matches block number 17 in ExampleInputs.
  fs::path target = dir / "DB17.awl";
  TableList tables;
  std::vector<std::string> outputLines;

 private:
  std::deque<RecordList> lists_;
};

TEST_F(GenerateDataBlockTest, WorkedExample) {
  test::LoadTables(test::kWorkedExampleIni, tables);
  test::IncludeAll(tables);
  EXPECT_TRUE(MatchesGolden(Generate(WorkedExampleInputs()), "generator/worked-example.awl"));
}

TEST_F(GenerateDataBlockTest, WorkedExampleWithAnImportedRow) {
  test::LoadTables(test::kWorkedExampleIni, tables);
  test::IncludeAll(tables);
  // The imported row has no ProgNo column, so the generator must fill it some other way.
  FindTable(tables, "Cams").Values = Records({{{"Output", "3"}, {"On", "100"}, {"Off", "200"}}});
  EXPECT_TRUE(
      MatchesGolden(Generate(WorkedExampleInputs()), "generator/worked-example-imported.awl"));
}

TEST_F(GenerateDataBlockTest, WorkedExampleAsMultiturnCams) {
  std::string ini(test::kWorkedExampleIni);
  // "Cams=3" is six characters, and the table's type code becomes 7, which reads its count from
  // CamsInput like code 3.
  ini.replace(ini.find("Cams=3"), 6, "Cams=7");
  test::LoadTables(ini, tables);
  test::IncludeAll(tables);
  FindTable(tables, "Cams").Values = Records({{{"Output", "3"}, {"On", "100"}, {"Off", "200"}}});
  EXPECT_TRUE(MatchesGolden(Generate(WorkedExampleInputs()), "generator/worked-example-type7.awl"));
}

TEST_F(GenerateDataBlockTest, DirectionCamTableByOutputCount) {
  test::LoadTables(
      "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nDirection_Cam_N_Table=15\n"
      "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "[Direction_Cam_N_Table]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "Direction_Cam_N=ARRAY\nTurnDirectionInfo=BYTE\n",
      tables);
  test::IncludeAll(tables);
  // Positive, negative, both.
  FindTable(tables, "Direction_Cam_N_Table").Values = Records(
      {{{"TurnDirectionInfo", "1"}}, {{"TurnDirectionInfo", "2"}}, {{"TurnDirectionInfo", "0"}}});
  GenerationInputs inputs = WorkedExampleInputs();
  // Four direction outputs round up to one group of six records, against three imported rows.
  inputs.DirectionOutputsInput = "4";
  EXPECT_TRUE(MatchesGolden(Generate(inputs), "generator/direction-cam-n-table.awl"));
}

TEST_F(GenerateDataBlockTest, ExampleConfigurationWithEveryTableAndImportedRows) {
  LoadExampleConfiguration();
  EXPECT_TRUE(MatchesGolden(Generate(ExampleInputs()), "generator/example-config.awl"));
}

TEST_F(GenerateDataBlockTest, TwoGenerationsWriteIdenticalFilesAndRestoreTheTables) {
  LoadExampleConfiguration();
  const auto loaded = test::Snapshot(tables);
  const std::string first = Generate(ExampleInputs());
  EXPECT_EQ(test::Snapshot(tables), loaded);
  // The replaced file must equal the first one, and the folder must hold only the target
  // afterwards, so nothing else is left beside it.
  test::WriteFile(target, kOldFile);  // an existing file is replaced whole
  const std::string second = Generate(ExampleInputs());
  EXPECT_EQ(first, second);
  EXPECT_EQ(test::Snapshot(tables), loaded);
  EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"DB17.awl"});
}

TEST_F(GenerateDataBlockTest, NextGenerationDeclaresRecordArraysWithItsOwnCount) {
  test::LoadTables(test::kWorkedExampleIni, tables);
  test::IncludeAll(tables);
  Generate(WorkedExampleInputs());
  // The second run uses tables already used for two cams, yet it must match a run on freshly
  // loaded tables, so no count from the first run carries over.
  GenerationInputs five = WorkedExampleInputs();
  five.CamsInput = "5";
  const std::string again = Generate(five);

  TableList fresh;
  test::LoadTables(test::kWorkedExampleIni, fresh);
  test::IncludeAll(fresh);
  GenerateDataBlock(fresh, outputLines, five, target.string());
  EXPECT_EQ(again, ReadFile(target));
  EXPECT_NE(again.find("   Cam : ARRAY [ 1 .. 5 ] OF STRUCT\r\n"), std::string::npos);
}

TEST_F(GenerateDataBlockTest, CountTextsAreReadOnlyForTablesOfTheirCode) {
  test::LoadTables(test::kWorkedExampleIni, tables);
  test::IncludeAll(tables);
  GenerationInputs inputs = WorkedExampleInputs();
  // None of these texts is an integer, yet the output still matches the golden file, so a count
  // text is read only when a table of its type code is loaded.
  inputs.DeadTimesInput = "abc";
  inputs.AngleTimeCamsInput = "";
  inputs.LogicInput = "1.5";
  inputs.DirectionOutputsInput = "7 ";
  EXPECT_TRUE(MatchesGolden(Generate(inputs), "generator/worked-example.awl"));
}

TEST_F(GenerateDataBlockTest, CountTextThatIsNotAnIntegerFails) {
  test::LoadTables(test::kWorkedExampleIni, tables);
  test::IncludeAll(tables);
  GenerationInputs inputs = WorkedExampleInputs();
  inputs.CamsInput = "abc";
  EXPECT_EQ(ExpectCleanFailure<GenerationError>(inputs, target),
            "CamsInput for table Cams: 'abc' is not a valid integer value");

  // The count is read for every table of its code, included or not.
  FindTable(tables, "Cams").Included = false;
  EXPECT_EQ(ExpectCleanFailure<GenerationError>(inputs, target),
            "CamsInput for table Cams: 'abc' is not a valid integer value");
}

TEST_F(GenerateDataBlockTest, OutputFolderThatDoesNotExistFails) {
  test::LoadTables(test::kWorkedExampleIni, tables);
  test::IncludeAll(tables);
  const fs::path output = dir / "missing" / "DB17.awl";
  // folderUsable is false because no old file can be placed in a missing folder. The message must
  // name the path and give the system's text, and the folder must not be created.
  const std::string message =
      ExpectCleanFailure<std::system_error>(WorkedExampleInputs(), output, false);
  EXPECT_NE(message.find(output.string()), std::string::npos) << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(GenerateDataBlockTest, OutputFolderThatIsAFileFails) {
  test::LoadTables(test::kWorkedExampleIni, tables);
  test::IncludeAll(tables);
  test::WriteFile(dir / "plain", "x");
  // The parent path is a regular file, which must keep its content.
  const std::string message = ExpectCleanFailure<std::system_error>(
      WorkedExampleInputs(), dir / "plain" / "DB17.awl", false);
#ifndef _WIN32  // Windows says that the path is not found
  EXPECT_NE(message.find("Not a directory"), std::string::npos) << message;
#endif
  EXPECT_EQ(ReadFile(dir / "plain"), "x");
}

#ifndef _WIN32  // POSIX permission bits
TEST_F(GenerateDataBlockTest, OutputFolderThatIsNotWritableFails) {
  // The superuser ignores permission bits, so the refusal could not happen.
  if (::geteuid() == 0)
    GTEST_SKIP() << "permissions do not bind the superuser";
  test::LoadTables(test::kWorkedExampleIni, tables);
  test::IncludeAll(tables);
  test::WriteFile(target, kOldFile);
  // Read and exec alone forbid creating or replacing entries in the folder, while the old file
  // stays readable.
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto states = test::Snapshot(tables);
  EXPECT_THROW(GenerateDataBlock(tables, outputLines, WorkedExampleInputs(), target.string()),
               std::system_error);
  // Write access is given back before the checks, so the temporary folder can be removed
  // afterwards.
  fs::permissions(dir.Path(), fs::perms::owner_all);
  EXPECT_EQ(ReadFile(target), kOldFile);
  EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"DB17.awl"});
  EXPECT_EQ(test::Snapshot(tables), states);
  EXPECT_TRUE(outputLines.empty());
}
#endif

#ifndef _WIN32  // a file-size limit
TEST_F(GenerateDataBlockTest, OutputThatCannotBeWrittenInFullFails) {
  LoadExampleConfiguration();
  // A 4096-byte limit cuts the write of a 10011-byte file short, which fails with EFBIG ("File too
  // large") and must leave nothing behind.
  test::FileSizeLimit limit(4096);  // the file has 10011 bytes
  const std::string message = ExpectCleanFailure<std::system_error>(ExampleInputs(), target);
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
}
#endif

TEST_F(GenerateDataBlockTest, BoolPlainFieldWithImportedNonIntegerFails) {
  LoadExampleConfiguration();
  // An imported BOOL value must be an integer text, so "yes" fails.
  FindTable(tables, "Control").Values = Records({{{"Acknowledge", "yes"}}});
  EXPECT_EQ(ExpectCleanFailure<GenerationError>(ExampleInputs(), target),
            "Table Control, field Acknowledge: 'yes' is not a valid integer value");
  // With an integer text the same field reads as a BOOL.
  FindTable(tables, "Control").Values = Records({{{"Acknowledge", "1"}}});
  EXPECT_NE(Generate(ExampleInputs()).find("   Control.Acknowledge := TRUE;\r\n"),
            std::string::npos);
}

TEST_F(GenerateDataBlockTest, SizesBeyondThirtyTwoBitsFail) {
  // A Cams record is one WORD plus one DWORD, 6 bytes, so 2147483647 records exceed what the block
  // can address.
  test::LoadTables(
      "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nCams=3\nDeadTimes=4\nLast=2\n"
      "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "[Cams]\nKind=WORD\nLength=WORD\nStart=WORD\nCam=ARRAY\nOn=WORD\nOff=DWORD\n"
      "[DeadTimes]\nKind=WORD\nLength=WORD\nStart=WORD\nDeadTime=ARRAY\nOn=WORD\nOff=DWORD\n"
      "[Last]\nKind=WORD\nLength=WORD\nStart=WORD\n",
      tables);
  test::IncludeAll(tables);
  GenerationInputs inputs = WorkedExampleInputs();
  inputs.CamsInput = "2147483647";
  inputs.DeadTimesInput = "1";
  EXPECT_EQ(ExpectCleanFailure<GenerationError>(inputs, target),
            "Table Cams: 2147483647 records of 6 bytes exceed the size a data block can address.");

  // Each table fits 32 bits, the block does not: 2 x 1.8e9 bytes. It is refused before the
  // declarations, as is any block beyond the bounds of a PLC.
  inputs.CamsInput = "300000000";
  inputs.DeadTimesInput = "300000000";
  EXPECT_EQ(ExpectCleanFailure<GenerationError>(inputs, target),
            "The block would declare 3600000000 bytes (table Cams with 300000000 records); a data "
            "block holds at most 67108864 bytes (64 MiB).");
}

TEST_F(GenerateDataBlockTest, BoundsOfABlockAreCountedAsGenerated) {
  // Three header lines per table; a cam slot gives two lines (the BOOL member none), and
  // the INT array one line per element while declaring no bytes: 19999998 + 2 x cams.
  test::LoadTables(
      "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nCams=3\nFixed=5\n"
      "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "[Cams]\nKind=WORD\nLength=WORD\nStart=WORD\nCam=ARRAY\nOn=WORD\nOff=DWORD\n"
      "Active=BOOL\n"
      "[Fixed]\nKind=WORD\nLength=WORD\nStart=WORD\nArr=ARRAY[0..19999988] OF INT\n",
      tables);
  test::IncludeAll(tables);
  GenerationInputs inputs = WorkedExampleInputs();
  // With the Fixed array at 19999989 elements, cams give 19999998 + 2 x cams lines. One cam
  // reaches exactly 20000000 and passes, two give 20000002 and fail, and a negative count also
  // passes.
  const std::pair<const char*, const char*> cases[] = {
      {"-5", nullptr},
      {"1", nullptr},
      {"2",
       "The block would have 20000002 value lines (table Fixed with 19999989 array elements); "
       "a data block has at most 20000000 lines."}};
  for (const auto& [cams, message] : cases) {
    inputs.CamsInput = cams;
    ApplyRecordCounts(tables, inputs);
    try {
      CheckBlockBounds(tables);
      EXPECT_EQ(message, nullptr) << cams;
    } catch (const GenerationError& e) {
      EXPECT_STREQ(e.what(), message) << cams;
    }
    // Reset returns each table to its load-time state, so the next case's ApplyRecordCounts starts
    // fresh.
    for (TableData* table = tables.Head(); table != nullptr; table = table->Next)
      table->Reset();
  }
}

struct RecordCountCase {
  std::int32_t typeCode;
  // A pointer to member, so one case can name which GenerationInputs field carries the text.
  std::string GenerationInputs::*input;  // the one input that holds text; the rest are bad
  const char* text;
  std::int32_t count;
};

TEST(ApplyRecordCountsTest, CountByTypeCodeMultipliesTheSize) {
  const RecordCountCase cases[] = {
      {3, &GenerationInputs::CamsInput, "3", 3},
      {7, &GenerationInputs::CamsInput, "3", 3},
      {7, &GenerationInputs::CamsInput, "$A", 10},
      {4, &GenerationInputs::DeadTimesInput, "2", 2},
      {11, &GenerationInputs::AngleTimeCamsInput, "4", 4},
      {12, &GenerationInputs::LogicInput, "0", 0},
      {15, &GenerationInputs::DirectionOutputsInput, "0", 0},
      {15, &GenerationInputs::DirectionOutputsInput, "1", 6},
      {15, &GenerationInputs::DirectionOutputsInput, "6", 6},
      {15, &GenerationInputs::DirectionOutputsInput, "7", 12},
      {15, &GenerationInputs::DirectionOutputsInput, "12", 12},
      {15, &GenerationInputs::DirectionOutputsInput, " 13", 18},
      {15, &GenerationInputs::DirectionOutputsInput, "-7", -6},
      {8, &GenerationInputs::DirectionOutputsInput, "7", 1},
      {1, &GenerationInputs::BlockName, "", 1},
      {2, &GenerationInputs::BlockName, "", 1},
      {9, &GenerationInputs::BlockName, "", 1},
      {25, &GenerationInputs::BlockName, "", 1},
  };
  for (const RecordCountCase& c : cases) {
    TableList tables;
    // Table T's record is BYTE + WORD + WORD, 5 bytes, so Size must be 5 x Count.
    test::LoadTables(
        "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nT=" + std::to_string(c.typeCode) +
            "\n[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
            "[T]\nKind=WORD\nLength=WORD\nStart=WORD\nA=BYTE\nB=WORD\nC=WORD\n",
        tables);
    // Every input is "x", which is not an integer, so a case passes only if its code reads just
    // the one field that is set. Codes that read no count input keep a count of 1.
    GenerationInputs inputs{"x", "x", "x", "x", "x", "x", "x", "x"};
    inputs.*c.input = c.text;
    ApplyRecordCounts(tables, inputs);
    const TableData& table = FindTable(tables, "T");
    EXPECT_EQ(table.Count, c.count) << "code " << c.typeCode << " text '" << c.text << "'";
    EXPECT_EQ(table.Size, 5 * c.count) << "code " << c.typeCode << " text '" << c.text << "'";
    // The Offsets table at the head keeps count 1 and size 0 whatever the inputs.
    EXPECT_EQ(tables.Head()->Count, 1);
    EXPECT_EQ(tables.Head()->Size, 0);
  }
}

TEST(DirectionRecordCountTest, GroupsOfSix) {
  // Outputs round up to the next multiple of six, toward positive infinity. For example, 7 gives
  // 12, -1 gives 0 and -7 gives -6. The largest int32 gives 2147483652, which is why the result is
  // 64-bit.
  const std::pair<std::int32_t, std::int64_t> cases[] = {{0, 0},
                                                         {1, 6},
                                                         {5, 6},
                                                         {6, 6},
                                                         {7, 12},
                                                         {12, 12},
                                                         {-1, 0},
                                                         {-6, -6},
                                                         {-7, -6},
                                                         {2147483647, 2147483652LL},
                                                         {-2147483647 - 1, -2147483646LL}};
  for (const auto& [outputs, count] : cases)
    EXPECT_EQ(DirectionRecordCount(outputs), count) << outputs;
}

}  // namespace
}  // namespace korvane
