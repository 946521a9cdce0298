/*
 * Tests that the read-back matches every imported cam file value in a generated block, and names
 * the cam file row and slot where a value differs or is missing. The read-back runs over the
 * assignments S7Check finds. The fixture imports the example configuration and cam file, derives
 * the counts and the table selection from the import, and generates without writing. The Review
 * callback copies the lines, lets a test alter them, and captures the Mismatch text. A
 * parameterised suite varies the example's layout and checks that a warning-mode S7Review accepts
 * the generator's own block and names, in order, each column or row that cannot reach it.
 */
#include "check/ReadBack.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "check/S7Check.h"
#include "check/S7Review.h"
#include "generator/DataBlockAssembly.h"
#include "generator/GeneratorTestSupport.h"
#include "import/ImportLimits.h"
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
  // Any dialog from the import means the example no longer reads as expected; the assertion stops
  // the test there, since every comparison below assumes all rows were imported.
  void SetUp() override {
    const fs::path examples = fs::path(KORVANE_SOURCE_DIR) / "examples";
    test::LoadTables(test::ReadFile(examples / "config.ini"), state_.Tables);
    state_.Language = LangRessource("ENGLISH");
    ImportCamFileArgument(state_, (examples / "cams.csv").string(), dialogs_);
    ASSERT_TRUE(dialogs_.shown.empty());
  }

  // The tables and inputs of a batch run with the imported counts.
  GenerationInputs SelectedInputs() {
    // The counts come from the imported rows; SelectForCounts switches the tables for them, and
    // the same counts then size the records, so the selection and the record counts agree.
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
    // Nothing goes to disk; the generated lines reach the test only through the Review callback.
    options.Write = false;
    options.Review = [&](const std::vector<std::string>& lines, const TableList& tables) {
      // The lines arrive as const, so the alteration works on a copy; the read-back sees the
      // altered block while the tables stay the generated ones.
      std::vector<std::string> block = lines;
      change(block);
      ReadBack readBack(tables, state_.CamImport);
      // S7Check walks the block and hands each assignment it resolves to Visit; only Finish
      // compares the collected values with the imported rows, and throws Mismatch at the first
      // value that differs or is absent.
      S7Check::Run(block, tables,
                   [&](const S7Check::Assigned& assigned) { readBack.Visit(assigned); });
      try {
        readBack.Finish();
      } catch (const ReadBack::Mismatch& mismatch) {
        failure = mismatch.what();
      }
      // Returning true lets the generation continue; the outcome leaves the callback only through
      // the captured failure text, which stays empty when Finish threw nothing.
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
        // Only the first line that holds the text is changed; the return keeps a later line with
        // the same text untouched.
        const std::size_t at = line.find(text);
        if (at != std::string::npos) {
          line.replace(at, text.size(), with);
          return;
        }
      }
      // Reached only when no line held the text; the failure marks a block whose wording no longer
      // matches the case, instead of letting the case pass on an unaltered block.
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
  // Each case alters one assignment and expects either the read-back's message or an empty text
  // where the slot still ends up with the imported value. Hex 190 is the 400 of the cam row.
  // Removing the line with its line break leaves the slot unassigned, which the message shows as
  // '-'. Of two assignments to one member the later wins, as the doubled lines show in both
  // orders.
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
      // Values compare by value: a leading zero is another spelling of the same one.
      {"CamsMT.Cam[2].Off := DW#16#190;", "CamsMT.Cam[2].Off := DW#16#0190;", ""},
      // The last line that assigns a slot's member decides its value, as S7 reads it.
      {"CamsMT.Cam[2].Off := DW#16#190;",
       "CamsMT.Cam[2].Off := DW#16#190;\r\n   CamsMT.Cam[2].Off := DW#16#1;",
       "Internal error: " + cams +
           ", line 4: CamsMT.Cam[2].Off should be DW#16#190 in the block but is DW#16#1. "
           "Nothing was written."},
      {"CamsMT.Cam[2].Off := DW#16#190;",
       "CamsMT.Cam[2].Off := DW#16#1;\r\n   CamsMT.Cam[2].Off := DW#16#190;", ""},
      // A line whose value is no literal.
      {"CamsMT.Cam[2].Off := DW#16#190;", "CamsMT.Cam[2].Off := 400;",
       "Internal error: " + cams +
           ", line 4: CamsMT.Cam[2].Off should be DW#16#190 in the block but is 400. "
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
  // In the TIA form the block writes bare 16# literals; the read-back gives them the prefix of the
  // member's type, so an altered 16#191 on a DWORD member is reported as DW#16#191, the same
  // message as in the STL form.
  EXPECT_EQ(ReadBackAfter([](std::vector<std::string>&) {}, SourceForm::kTia), "");
  const auto cams = (fs::path(KORVANE_SOURCE_DIR) / "examples" / "cams.csv").string();
  EXPECT_EQ(MessageWithPlainSystemText(ReadBackAfter(
                Replace("CamsMT.Cam[2].Off := 16#190;", "CamsMT.Cam[2].Off := 16#191;"),
                SourceForm::kTia)),
            "Internal error: " + cams +
                ", line 4: CamsMT.Cam[2].Off should be DW#16#190 in the block but is "
                "DW#16#191. Nothing was written.");
  // For the direction element and for a removed line, only that a message comes is checked, not
  // its wording.
  EXPECT_NE(ReadBackAfter(Replace("Direction_Cam_N[7] := 16#1;", "Direction_Cam_N[7] := 16#2;"),
                          SourceForm::kTia),
            "");
  EXPECT_NE(ReadBackAfter(Replace("CamsMT.Cam[2].Off := 16#190;\r\n", ""), SourceForm::kTia), "");
}

TEST_F(ReadBackTest, TheReviewOfARunReadsBackAndWrites) {
  const test::TempDir dir;
  const std::string out = (dir.Path() / "x.awl").string();
  const GenerationInputs inputs = SelectedInputs();
  // The read-back runs here inside S7Review's own options in warning mode with the cam import; a
  // block that reads back lets the generation return true and write the file.
  S7Review review(S7Review::Mode::kWarn, state_.CamImport);
  std::vector<std::string> lines;
  EXPECT_TRUE(GenerateDataBlock(state_.Tables, lines, inputs, out, review.Options()));
  EXPECT_TRUE(fs::exists(out));
}

// A configuration as users vary the example and a cam file, run through a batch run's
// generation with its review: the read-back never rejects the block the generator wrote,
// and what does not reach the block is named.
struct LayoutCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> replacements;  // in the example config
  // The whole cam file text, read under the name c.csv that the expected warnings quote.
  std::string cams;
  // Searched in the block text joined with CRLF, so one piece may span two lines, as in the case
  // with a further member.
  std::vector<std::string> blockContains;
  std::vector<std::string> warnings;  // each a whole warning text, in this order among them
};

// Lets gtest print the case's name rather than its bytes when a case fails.
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

// Outputs 1 positive and 2 negative; the cases expect them in the block as B#16#1 and B#16#2.
const std::string kDirectionRows =
    "TurnDirectionInfo,1,positive\r\nTurnDirectionInfo,2,negative\r\n";
// Cam rows for slots 1 and 2; On 300 and Off 400 appear in the block as DW#16#12C and DW#16#190.
const std::string kCamRows = "ANGLEANGLECAM,0,1,100,200\r\nANGLEANGLECAM,0,2,300,400\r\n";

// Replacements run in order on the example text, each on its first match; the case that moves the
// CamsMT and Offsets entries right after [Tables] needs the removals first, or they would hit the
// inserted copies. Leading zeros leave a value unchanged: 2147483648 and 4294967295 give
// DW#16#80000000 and DW#16#FFFFFFFF. A member set with := keeps the configured value, 7 or 2, in
// place of the imported one.
const LayoutCase kLayoutCases[] = {
    {"direction-array-named-otherwise",
     {{"Direction_Cam_N=ARRAY", "Flag3=ARRAY"}},
     kDirectionRows,
     {"   Direction_Cam_N_Table.Flag3[1] := B#16#1;\r\n",
      "   Direction_Cam_N_Table.Flag3[2] := B#16#2;\r\n"},
     {}},
    {"direction-table-with-a-further-member",
     {{"TurnDirectionInfo=BYTE", "TurnDirectionInfo=BYTE\r\nExtra=WORD"}},
     kDirectionRows,
     {"   Direction_Cam_N_Table.Direction_Cam_N[1] := B#16#1;\r\n"
      "   Direction_Cam_N_Table.Direction_Cam_N[1] := W#16#1;\r\n"},
     {}},
    {"direction-section-in-upper-case",
     {{"[Direction_Cam_N_Table]", "[DIRECTION_CAM_N_TABLE]"}},
     kDirectionRows,
     {"Direction_Cam_N[2] := B#16#2;\r\n"},
     {}},
    {"direction-table-key-in-upper-case",
     {{"Direction_Cam_N_Table=15", "DIRECTION_CAM_N_TABLE=15"}},
     kDirectionRows,
     {"Direction_Cam_N[2] := B#16#2;\r\n"},
     {}},
    {"first-table-of-another-code-with-records",
     {{"CamsMT=7\r\n", ""},
      {"Offsets=1\r\n", ""},
      {"[Tables]\r\n", "[Tables]\r\nCamsMT=7\r\nOffsets=1\r\n"}},
     kCamRows,
     {"   CamsMT.Cam[2].Off := DW#16#190;\r\n"},
     {}},
    {"record-array-after-plain-fields",
     {{"Cam=ARRAY\r\nProgNo=BYTE\r\nOutput=BYTE\r\nOn=DWORD",
       "Spare=WORD\r\nCam=ARRAY\r\nProgNo=BYTE\r\nOutput=BYTE\r\nOn=DWORD"}},
     kCamRows,
     {"   CamsMT.Cam[2].On := DW#16#12C;\r\n"},
     {}},
    {"members-in-another-letter-case",
     {{"On=DWORD\r\nOff=DWORD", "ON=DWORD\r\noff=DWORD"}},
     kCamRows,
     {"   CamsMT.Cam[2].ON := DW#16#12C;\r\n", "   CamsMT.Cam[2].off := DW#16#190;\r\n"},
     {}},
    {"dword-with-leading-zeros",
     {{"Cams=3\r\n", ""}},
     "ANGLEANGLECAM,0,1,000002147483648,0004294967295\r\n",
     {"   CamsMT.Cam[1].On := DW#16#80000000;\r\n", "   CamsMT.Cam[1].Off := DW#16#FFFFFFFF;\r\n"},
     {}},
    // Columns that reach no slot are named, once per table and column.
    {"columns-without-a-member",
     {{"On=DWORD\r\nOff=DWORD", "Ein=DWORD\r\nAus=DWORD"}},
     kCamRows,
     {"   CamsMT.Cam[2].Output := B#16#2;\r\n"},
     {"c.csv: the On values of 2 ANGLEANGLECAM rows are not in the data block (lines 1, 2): "
      "table CamsMT has no member On.",
      "c.csv: the Off values of 2 ANGLEANGLECAM rows are not in the data block (lines 1, 2): "
      "table CamsMT has no member Off."}},
    {"a-bool-member",
     {{"Output=BYTE\r\nOn=DWORD", "Output=BOOL\r\nOn=DWORD"}},
     "ANGLEANGLECAM,0,1,100,200\r\n",
     {"   CamsMT.Cam[1].On := DW#16#64;\r\n"},
     {"c.csv: the Output value of 1 ANGLEANGLECAM row is not in the data block (line 1): member "
      "Output of table CamsMT is a BOOL, which gets no value in a record slot."}},
    {"a-value-set-in-the-configuration",
     {{"IdleT_On=WORD", "IdleT_On=WORD:=7"}},
     "ITC,0,5,12,15\r\nITC,0,6,20\r\n",
     {"   DeadTimes.DeadTime[2].IdleT_On := W#16#7;\r\n",
      "   DeadTimes.DeadTime[2].IdleT_Off := W#16#14;\r\n"},
     {"c.csv: the IdleT_On values of 2 ITC rows are not in the data block (lines 1, 2): the "
      "configuration sets IdleT_On of table DeadTimes with :=, which wins over the imported "
      "values."}},
    {"a-direction-value-set-in-the-configuration",
     {{"TurnDirectionInfo=BYTE", "TurnDirectionInfo=BYTE:=2"}},
     "TurnDirectionInfo,1,positive\r\n",
     {"   Direction_Cam_N_Table.Direction_Cam_N[1] := B#16#2;\r\n"},
     {"c.csv: the TurnDirectionInfo value of 1 TurnDirectionInfo row is not in the data block "
      "(line 1): the configuration sets TurnDirectionInfo of table Direction_Cam_N_Table with "
      ":=, which wins over the imported value."}},
    // Rows name the real reason they have no slot.
    {"rows-whose-table-has-no-record-array",
     {{"ATCam=ARRAY\r\n", ""}},
     "ANGLETIMECAM,0,4,90,250\r\n",
     {},
     {"c.csv: 1 ANGLETIMECAM row is not in the data block (line 1); its table AngleTimeCams has "
      "no record array (a field of type ARRAY)."}},
};

class ReadBackLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Repeats the import step by step so the altered configuration text can be loaded. The import
// limits come from these tables before the cam text is read. The import lists are attached only
// afterwards, so the generation sees the rows.
TEST_P(ReadBackLayoutTest, PassesTheWrittenBlockAndNamesWhatIsNotInIt) {
  const LayoutCase& c = GetParam();
  std::string config = test::ReadFile(fs::path(KORVANE_SOURCE_DIR) / "examples" / "config.ini");
  for (const auto& [text, with] : c.replacements) {
    // Every replacement must find its text, so a change to the example cannot leave a case testing
    // the unaltered layout.
    ASSERT_NE(config.find(text), std::string::npos) << text;
    config.replace(config.find(text), text.size(), with);
  }
  ProgramState state;
  test::LoadTables(config, state.Tables);
  state.Language = LangRessource("ENGLISH");
  test::RecordingDialogs dialogs;
  state.CamImport.SetLimits(ImportLimitsOf(state.Tables));
  state.CamImport.ReadCamText(c.cams, "c.csv", dialogs);
  AttachImportLists(state.Tables, state.CamImport);
  // front() is evaluated only when the assertion fails, so the list is not empty where it is read.
  ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().Text;
  const CountTexts counts = state.Counts();
  SelectForCounts(state.Tables, counts);
  const GenerationInputs inputs{"10",
                                "EXAMPLE",
                                "1.2",
                                counts.Cams,
                                counts.DeadTimes,
                                counts.AngleTimeCams,
                                counts.Logic,
                                counts.DirectionOutputs};
  S7Review review(S7Review::Mode::kWarn, state.CamImport);
  GenerationOptions options = review.Options();
  options.Write = false;
  std::string block;
  // The S7Review callback is kept and called from the wrapper, so the block text is recorded while
  // the read-back and the S7 check still run and still decide the result.
  const auto check = options.Review;
  options.Review = [&](const std::vector<std::string>& lines, const TableList& tables) {
    for (const std::string& line : lines)
      block += line + "\r\n";
    return check(lines, tables);
  };
  std::vector<std::string> lines;
  // A Mismatch escaping the generation means the read-back rejected the very block the generator
  // wrote, which no case may do.
  try {
    GenerateDataBlock(state.Tables, lines, inputs, "", options);
  } catch (const ReadBack::Mismatch& mismatch) {
    FAIL() << mismatch.what();
  }
  for (const std::string& part : c.blockContains)
    EXPECT_NE(block.find(part), std::string::npos) << part;
  // The rows and values left out come first, in order; S7 findings may follow.
  const std::vector<std::string> warnings = review.Warnings(state.Language);
  // Left-out rows and values lead the warnings; their count says how many leading warnings each
  // case fixes exactly, and S7 findings that may follow are not compared.
  const std::size_t named = review.LeftOut().size() + review.LeftOutValues().size();
  ASSERT_EQ(named, c.warnings.size());
  for (std::size_t i = 0; i < c.warnings.size(); ++i)
    EXPECT_EQ(warnings[i], c.warnings[i]);
  // A run counts as clean only with neither left-out warnings nor S7 findings.
  EXPECT_EQ(review.Clean(), c.warnings.empty() && review.Findings().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadBackLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                           std::string name;
                           // Instance names take no '-', so each becomes '_'.
                           for (const char c : std::string(param.param.name))
                             name += c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace korvane
