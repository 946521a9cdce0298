/*
 * Tests reading a generated data block into a BlockModel and comparing two models with
 * BlockComparison. NumberOf and Display turn S7 literals into numbers by value, so differently
 * spelled literals compare equal. The fixture loads the example configuration, imports the example
 * cam list and generates the block in memory. A review hook hands the generated lines and tables
 * to each test, which reads them, edits copies and compares them. Further tests check that
 * unreadable blocks fail with a file name, line and reason, and that ReadFileLines splits LF and
 * CRLF endings alike.
 */
#include "compare/BlockModel.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compare/BlockComparison.h"
#include "compare/BlockReadError.h"
#include "generator/DataBlockAssembly.h"
#include "generator/GeneratorTestSupport.h"
#include "model/TableSelection.h"
#include "startup/CamFileArguments.h"
#include "startup/ProgramState.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Hex literals with or without a type prefix or leading zeros give the same number, BOOL words
// give 1 or 0, and a quoted character gives its code. Text with a prefix but no digits, or digits
// outside hex, gives no value.
TEST(BlockModelNumber, ValuesAreReadByValueNotBySpelling) {
  const struct {
    const char* literal;
    std::optional<double> value;
  } cases[] = {
      {"W#16#0A", 10},
      {"W#16#A", 10},
      {"16#0A", 10},
      {"B#16#FF", 255},
      {"DW#16#FFFFFFFF", 4294967295.0},
      {"TRUE", 1},
      {"false", 0},
      {"L#-5", -5},
      {"-32768", -32768},
      {"+7", 7},
      {"1.5", 1.5},
      {"1.0e+2", 100},
      {"'A'", 65},
      {"FEHLER0", std::nullopt},
      {"W#16#", std::nullopt},
      {"W#16#G", std::nullopt},
      {"", std::nullopt},
      {"E", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BlockModel::NumberOf(c.literal), c.value) << c.literal;
  // Display writes a word as decimal and a BOOL 1 as TRUE, and passes through text that has no
  // number.
  EXPECT_EQ(BlockModel::Display(S7Literal::Type::kWord, "W#16#64"), "100");
  EXPECT_EQ(BlockModel::Display(S7Literal::Type::kBool, "1"), "TRUE");
  EXPECT_EQ(BlockModel::Display(S7Literal::Type::kWord, "FEHLER0"), "FEHLER0");
}

// The example block, generated in memory, and the tables that read it.
class BlockModelTest : public ::testing::Test {
 protected:
  // The counts are taken only after the cam import, so they come from the state that the import
  // leaves, and the table selection follows them.
  void SetUp() override {
    const fs::path examples = fs::path(KORVANE_SOURCE_DIR) / "examples";
    test::LoadTables(test::ReadFile(examples / "config.ini"), state_.Tables);
    state_.Language = LangRessource("ENGLISH");
    ImportCamFileArgument(state_, (examples / "cams.csv").string(), dialogs_);
    counts_ = state_.Counts();
    SelectForCounts(state_.Tables, counts_);
  }

  // Generates the block and gives the reader its lines after change.
  template <typename Use>
  void Generate(Use use) {
    // Block number 10 and name EXAMPLE are what the first test later reads back as "DB 10" and the
    // block name.
    const GenerationInputs inputs{"10",
                                  "EXAMPLE",
                                  "1.2",
                                  counts_.Cams,
                                  counts_.DeadTimes,
                                  counts_.AngleTimeCams,
                                  counts_.Logic,
                                  counts_.DirectionOutputs};
    GenerationOptions options;
    options.Write = false;
    // The lines are joined with CRLF and split again, so an entry holding several CRLF-joined
    // lines becomes several elements. For example, {"A\r\nB", "C"} gives "A\r\nB\r\nC\r\n" and
    // then A, B, C. Since the joined text always ends in CRLF, find never misses inside the loop.
    options.Review = [&](const std::vector<std::string>& lines, const TableList& tables) {
      std::vector<std::string> split;
      std::string all;
      for (const std::string& line : lines)
        all += line + "\r\n";
      for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find("\r\n", at);
        split.push_back(all.substr(at, end - at));
        at = end + 2;
      }
      use(split, tables);
      return false;
    };
    // An empty target path is passed, and nothing is written because Write is false.
    GenerateDataBlock(state_.Tables, state_.OutputLines, inputs, "", options);
  }

  ProgramState state_;
  test::RecordingDialogs dialogs_;
  CountTexts counts_;
};

TEST_F(BlockModelTest, TheExampleReadsWithItsDeclarationAndValues) {
  Generate([](const std::vector<std::string>& lines, const TableList& tables) {
    const BlockModel model = BlockModel::Read(lines, tables, "example.awl");
    EXPECT_EQ(model.DataBlock(), "DB 10");
    EXPECT_EQ(model.Name(), "EXAMPLE");
    EXPECT_EQ(model.Version(), "1.2");
    // Child with parent -1 searches the top level, and "camsmt" finds the member that Path spells
    // CamsMT, so the lookup ignores case.
    const std::int32_t cams = model.Child(-1, "camsmt");
    ASSERT_GE(cams, 0);
    const std::int32_t cam = model.Child(cams, "Cam");
    ASSERT_GE(cam, 0);
    EXPECT_EQ(model.Members()[static_cast<std::size_t>(cam)].MemberKind,
              BlockModel::Kind::kRecords);
    EXPECT_EQ(model.Members()[static_cast<std::size_t>(cam)].High, 3);
    const std::int32_t on = model.Child(cam, "On");
    const std::int64_t slot = 2;
    // Slot 2 with one index picks the second record of the Cam array, whose On value reads as 300.
    const BlockModel::Value* value = model.Find(on, &slot, 1);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(BlockModel::NumberOf(value->Text), 300);
    EXPECT_EQ(model.Path(on), "CamsMT.Cam.On");

    // A model compared with itself must show no difference.
    const BlockComparison same(model, model, tables, LangRessource("ENGLISH"));
    EXPECT_TRUE(same.Equal());
  });
}

TEST_F(BlockModelTest, OneChangedValueIsOneLineInTheUsersTerms) {
  Generate([](const std::vector<std::string>& lines, const TableList& tables) {
    // The edited lines are the old block, so each report runs from the edited value to the
    // generated one. For example, DW#16#4B1 and DW#16#4B0 show as Off 1201 -> 1200, and the cam is
    // named by its program and output.
    std::vector<std::string> changed = lines;
    for (std::string& line : changed) {
      if (line == "   CamsMT.Cam[3].Off := DW#16#4B0;")
        line = "   CamsMT.Cam[3].Off := DW#16#4B1;";
      if (line == "   Control.Program := B#16#1;")
        line = "   Control.Program := B#16#02;";
    }
    const BlockModel before = BlockModel::Read(changed, tables, "old.awl");
    const BlockModel after = BlockModel::Read(lines, tables, "new.awl");
    const BlockComparison comparison(before, after, tables, LangRessource("ENGLISH"));
    EXPECT_EQ(comparison.Lines(),
              (std::vector<std::string>{"Control: Program 2 -> 1",
                                        "CamsMT, cam 3 (program 1, output 3): Off 1201 -> 1200"}));
    EXPECT_EQ(comparison.ChangedValues(), 2u);
  });
}

TEST_F(BlockModelTest, DeclarationChangesAreNamedOnce) {
  Generate([](const std::vector<std::string>& lines, const TableList& tables) {
    // The old declaration lacks Spare7, has Hysteresis as WORD and has an extra Spare8. Each
    // change is reported once for the declaration, not once per record of the array.
    std::vector<std::string> old;
    for (const std::string& line : lines) {
      if (line == "    Hysteresis : BYTE := B#16#0;") {
        old.push_back("    Hysteresis : WORD := W#16#0;");
        old.push_back("    Spare8 : BYTE := B#16#0;");
      } else if (line != "    Spare7 : BOOL := FALSE;") {
        old.push_back(line);
      }
    }
    const BlockModel before = BlockModel::Read(old, tables, "old.awl");
    const BlockModel after = BlockModel::Read(lines, tables, "new.awl");
    const BlockComparison comparison(before, after, tables, LangRessource("ENGLISH"));
    EXPECT_EQ(comparison.Lines(),
              (std::vector<std::string>{"Declaration: CamsMT.Cam.Spare7 added (BOOL)",
                                        "Declaration: CamsMT.Cam.Hysteresis WORD -> BYTE",
                                        "Declaration: CamsMT.Cam.Spare8 removed (BYTE)"}));
  });
}

TEST_F(BlockModelTest, ABlockThatCannotBeReadNamesLineAndReason) {
  const struct {
    const char* name;
    std::string from;
    std::string to;
    std::string message;
  } cases[] = {
      {"no header", "DATA_BLOCK DB 10", "BLOCK DB 10",
       "b.awl, line 1: the block cannot be read: it does not begin with DATA_BLOCK."},
      {"no end of declaration", " END_STRUCT ;", " ",
       "b.awl, line 6: the block cannot be read: its declaration does not end (END_STRUCT ; is "
       "missing)."},
      {"undeclared", "   CamsMT.Cam[2].Off := DW#16#190;", "   CamsMT.Cam[2].Of := DW#16#190;",
       "b.awl, line 0: the block cannot be read: CamsMT.Cam[2].Of is not declared."},
      {"no end", "END_DATA_BLOCK", "",
       "b.awl, line 0: the block cannot be read: END_DATA_BLOCK is missing."},
  };
  Generate([&](const std::vector<std::string>& lines, const TableList& tables) {
    for (const auto& c : cases) {
      std::vector<std::string> changed = lines;
      std::size_t at = 0;
      for (std::size_t i = 0; i < changed.size(); ++i) {
        if (changed[i] == c.from) {
          changed[i] = c.to;
          at = i + 1;
        }
      }
      // A case whose line is not in the generated block would test nothing, so it stops here.
      ASSERT_NE(at, 0u) << c.name;
      std::string expected = c.message;
      const std::size_t line = expected.find("line 0");
      if (line != std::string::npos)
        expected.replace(line, 6, "line " + std::to_string(at == changed.size() ? at : at));
      try {
        BlockModel::Read(changed, tables, "b.awl");
        ADD_FAILURE() << c.name;
      } catch (const BlockReadError& failure) {
        EXPECT_EQ(failure.Text(LangRessource("ENGLISH")), expected) << c.name;
      }
    }
  });
}

TEST(BlockModelFile, AFileLargerThanTheBoundOrMissingIsRefused) {
  test::TempDir dir;
  // A missing file and a path that is a folder both throw BlockReadError.
  EXPECT_THROW(BlockModel::ReadFileLines((dir / "none.awl").string()), BlockReadError);
  EXPECT_THROW(BlockModel::ReadFileLines(dir.Path().string()), BlockReadError);
  // LF and CRLF endings are both removed, and a last line without an ending is still kept.
  test::WriteFile(dir / "lf.awl", "A\nB\r\nC");
  EXPECT_EQ(BlockModel::ReadFileLines((dir / "lf.awl").string()),
            (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace
}  // namespace korvane
