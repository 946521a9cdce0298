#include "check/ReadBack.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check/S7Check.h"
#include "check/S7Review.h"
#include "generator/DataBlockAssembly.h"
#include "generator/GeneratorTestSupport.h"
#include "model/TableSelection.h"
#include "platform/MessageText.h"
#include "startup/CamFileArguments.h"
#include "startup/ProgramState.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The example configuration with the example cam file, as a batch run imports it.
class ReadBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path examples = fs::path(KORVANE_SOURCE_DIR) / "examples";
    test::LoadTables(test::ReadFile(examples / "config.ini"), state_.Tables);
    state_.Language = LangRessource("ENGLISH");
    ImportCamFileArgument(state_, (examples / "cams.csv").string(), dialogs_);
    ASSERT_TRUE(dialogs_.shown.empty());
  }

  // The tables and inputs of a batch run with the imported counts.
  GenerationInputs SelectedInputs() {
    const CountTexts counts = state_.Counts();
    SelectForCounts(state_.Tables, counts);
    return {"10",
            "EXAMPLE",
            "1.2",
            counts.Cams,
            counts.DeadTimes,
            counts.AngleTimeCams,
            counts.Logic,
            counts.DirectionOutputs};
  }

  // Generates the block and reads it back after change has altered its lines; the
  // message of the read-back's failure, or an empty text.
  std::string ReadBackAfter(const std::function<void(std::vector<std::string>&)>& change,
                            SourceForm form = SourceForm::kStl) {
    GenerationInputs inputs = SelectedInputs();
    inputs.Form = form;
    std::string failure;
    GenerationOptions options;
    options.Write = false;
    options.Review = [&](const std::vector<std::string>& lines, const TableList& tables) {
      std::vector<std::string> block = lines;
      change(block);
      ReadBack readBack(tables, state_.CamImport);
      S7Check::Run(block, tables,
                   [&](const S7Check::Assigned& assigned) { readBack.Visit(assigned); });
      try {
        readBack.Finish();
      } catch (const ReadBack::Mismatch& mismatch) {
        failure = mismatch.what();
      }
      return true;
    };
    std::vector<std::string> lines;
    GenerateDataBlock(state_.Tables, lines, inputs, "", options);
    return failure;
  }

  // Replaces the first occurrence of a text in the block's lines.
  static std::function<void(std::vector<std::string>&)> Replace(const std::string& text,
                                                                const std::string& with) {
    return [text, with](std::vector<std::string>& lines) {
      for (std::string& line : lines) {
        const std::size_t at = line.find(text);
        if (at != std::string::npos) {
          line.replace(at, text.size(), with);
          return;
        }
      }
      FAIL() << text << " is not in the block";
    };
  }

  ProgramState state_;
  test::RecordingDialogs dialogs_;
};

TEST_F(ReadBackTest, FindsEveryImportedValueInAnUnchangedBlock) {
  EXPECT_EQ(ReadBackAfter([](std::vector<std::string>&) {}), "");
}

TEST_F(ReadBackTest, AWrongOrMissingValueNamesTheRow) {
  const auto cams = (fs::path(KORVANE_SOURCE_DIR) / "examples" / "cams.csv").string();
  struct Case {
    std::string text;
    std::string with;
    std::string message;
  };
  const Case cases[] = {
      // cams.csv line 4: ANGLEANGLECAM,0,2,300,400 fills slot 2.
      {"CamsMT.Cam[2].Off := DW#16#190;", "CamsMT.Cam[2].Off := DW#16#191;",
       "Internal error: " + cams +
           ", line 4: CamsMT.Cam[2].Off should be DW#16#190 in the block but is DW#16#191. "
           "Nothing was written."},
      {"CamsMT.Cam[2].Off := DW#16#190;\r\n", "",
       "Internal error: " + cams +
           ", line 4: CamsMT.Cam[2].Off should be DW#16#190 in the block but is -. Nothing was "
           "written."},
      // A leading zero is not the block's hexadecimal text.
      {"CamsMT.Cam[2].Off := DW#16#190;", "CamsMT.Cam[2].Off := DW#16#0190;",
       "Internal error: " + cams +
           ", line 4: CamsMT.Cam[2].Off should be DW#16#190 in the block but is DW#16#0190. "
           "Nothing was written."},
      // Line 12: output 7 positive fills element 7 of the direction table.
      {"Direction_Cam_N[7] := B#16#1;", "Direction_Cam_N[7] := B#16#2;",
       "Internal error: " + cams +
           ", line 12: Direction_Cam_N_Table.Direction_Cam_N[7] should be B#16#1 in the block "
           "but is B#16#2. Nothing was written."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MessageWithPlainSystemText(ReadBackAfter(Replace(c.text, c.with))), c.message)
        << c.text;
}

// The TIA Portal form is read back as the STL form: its 16# literals with the prefix of
// their member's type.
TEST_F(ReadBackTest, ReadsTheTiaFormAsTheStlForm) {
  EXPECT_EQ(ReadBackAfter([](std::vector<std::string>&) {}, SourceForm::kTia), "");
  const auto cams = (fs::path(KORVANE_SOURCE_DIR) / "examples" / "cams.csv").string();
  EXPECT_EQ(MessageWithPlainSystemText(ReadBackAfter(
                Replace("CamsMT.Cam[2].Off := 16#190;", "CamsMT.Cam[2].Off := 16#191;"),
                SourceForm::kTia)),
            "Internal error: " + cams +
                ", line 4: CamsMT.Cam[2].Off should be DW#16#190 in the block but is "
                "DW#16#191. Nothing was written.");
  EXPECT_NE(ReadBackAfter(Replace("Direction_Cam_N[7] := 16#1;", "Direction_Cam_N[7] := 16#2;"),
                          SourceForm::kTia),
            "");
  EXPECT_NE(ReadBackAfter(Replace("CamsMT.Cam[2].Off := 16#190;\r\n", ""), SourceForm::kTia), "");
}

TEST_F(ReadBackTest, TheReviewOfARunReadsBackAndWrites) {
  const test::TempDir dir;
  const std::string out = (dir.Path() / "x.awl").string();
  const GenerationInputs inputs = SelectedInputs();
  S7Review review(S7Review::Mode::kWarn, state_.CamImport);
  std::vector<std::string> lines;
  EXPECT_TRUE(GenerateDataBlock(state_.Tables, lines, inputs, out, review.Options()));
  EXPECT_TRUE(fs::exists(out));
}

}  // namespace
}  // namespace korvane
