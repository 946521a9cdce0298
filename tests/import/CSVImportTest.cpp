/*
 * Tests CSVImport, which scans cam text for rows that begin with a keyword (ANGLEANGLECAM,
 * ANGLETIMECAM, ITC, TurnDirectionInfo or LOGIC, in any letter case) and appends each readable row
 * as a record to that keyword's list, which ends in an empty closing record. ReadCamFile reads a
 * file and ReadCamText a string; both add to the same lists and counters, so files add up until
 * Clear. A row that cannot be read is dropped whole and its line is kept in the file's account
 * (Accounts). The reasons reach the user in one message, captured here by RecordingDialogs.
 * SetLimits bounds numeric fields by the width of the members they fill.
 */
#include "import/CSVImport.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ConversionError.h"
#include "platform/MessageText.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

using Rows = std::vector<std::string>;
using ListOf = const TableValue* (CSVImport::*)() const;

// Every record of a list as "Name=Value,...", the closing empty record included.
Rows Render(const TableValue* head) {
  // Follows Next to nullptr, so a list renders with a trailing "" for its closing record, and a
  // null head renders as no rows at all.
  Rows rows;
  for (const TableValue* record = head; record != nullptr; record = record->Next) {
    std::string row;
    record->Fields.ForEach([&](std::string_view name, std::string_view value) {
      // A comma goes only between fields, so an empty record renders as the empty string.
      if (!row.empty())
        row += ',';
      row.append(name).append("=").append(value);
    });
    rows.push_back(row);
  }
  return rows;
}

// The five counters, in the order CountersOf reads them; the defaulted == and the operator<< below
// let EXPECT_EQ compare them and print both sides on failure.
struct Counters {
  std::int32_t cams, deadTimes, lastDirection, angleTimeCams, logic;
  bool operator==(const Counters&) const = default;
};

Counters CountersOf(const CSVImport& import) {
  return {import.CamCount, import.DeadTimeCount, import.LastDirectionOutput,
          import.AngleTimeCamCount, import.LogicCount};
}

std::ostream& operator<<(std::ostream& out, const Counters& c) {
  return out << "{" << c.cams << ", " << c.deadTimes << ", " << c.lastDirection << ", "
             << c.angleTimeCams << ", " << c.logic << "}";
}

// The header row stores nothing; the ITC row becomes a dead time with IdleT_On 12 and IdleT_Off
// 15; the words positive, negative and both map to 1, 2 and 0; the LOGIC row becomes
// kWorkedLogicRecord.
const char kWorkedExample[] =
    "ANGLEANGLECAM,ProgNo,Output,On,Off\r\n"
    "ANGLEANGLECAM,0,1,100,200\r\n"
    "ANGLEANGLECAM,0,2,300,400\r\n"
    "ITC,0,5,12,15\r\n"
    "TurnDirectionInfo,1,positive\r\n"
    "TurnDirectionInfo,2,negative\r\n"
    "TurnDirectionInfo,3,both\r\n"
    "LOGIC,0,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1\r\n";

// The LOGIC row traced: DestType M is 1 in the destination map, while OpType2 M is 2 in the
// operand map; E, S and N give 1, 3 and 0; AND and OR/ give 2 and 3; falling gives 1; the empty
// field after S stores no LogicFct3_4.
const char kWorkedLogicRecord[] =
    "ProgNo=0,DestNo=1,DestType=1,OpNo1=3,OpType1=1,LogicFct1_2=2,OpNo2=4,OpType2=2,"
    "LogicFct2_3=3,OpNo3=5,OpType3=3,OpNo4=6,OpType4=0,OutputDelay=0,OutputTrigger=1,"
    "Modul_No=1";

// Counters {2, 1, 3, 0, 1}: two cam rows, one dead time, direction output 3, no angle-time cams
// and one LOGIC row.
void ExpectWorkedExample(const CSVImport& import) {
  // The highest output of any direction row, "both" included.
  EXPECT_EQ(CountersOf(import), (Counters{2, 1, 3, 0, 1}));
  const Rows cams = {"ProgNo=0,Output=1,On=100,Off=200", "ProgNo=0,Output=2,On=300,Off=400", ""};
  EXPECT_EQ(Render(import.Cams()), cams);
  EXPECT_EQ(Render(import.CamsMT()), cams);
  // Both cam tables read the one list a cam row fills.
  EXPECT_EQ(import.Cams(), import.CamsMT());
  EXPECT_EQ(Render(import.DeadTimes()), (Rows{"ProgNo=0,Output=5,IdleT_On=12,IdleT_Off=15", ""}));
  EXPECT_EQ(Render(import.TurnDirections()),
            (Rows{"TurnDirectionInfo=1", "TurnDirectionInfo=2", "TurnDirectionInfo=0", ""}));
  EXPECT_EQ(Render(import.AngleTimeCams()), Rows{""});
  EXPECT_EQ(Render(import.LogicRecords()), (Rows{kWorkedLogicRecord, ""}));
}

TEST(CSVImportTest, ReadsTheWorkedExample) {
  CSVImport import;
  test::RecordingDialogs dialogs;
  import.ReadCamText(kWorkedExample, "cams.csv", dialogs);
  ExpectWorkedExample(import);
  EXPECT_TRUE(dialogs.shown.empty());
}

// The window takes a file out of its list by reading the others again from nothing.
TEST(CSVImportTest, ClearForgetsEveryFile) {
  CSVImport import;
  // The last row, with Output x, is skipped, so this file leaves an account with a reported line
  // before Clear.
  test::RecordingDialogs dialogs;
  import.ReadCamText(
      "ANGLEANGLECAM,0,9,1,2\r\nDEADTIME,0,1,2,3\r\nTurnDirectionInfo,7,both\r\n"
      "ANGLEANGLECAM,x\r\n",
      "old.csv", dialogs);
  ASSERT_EQ(import.Accounts().size(), 1u);
  import.Clear();
  // After Clear the counters are zero, the getters return null, Accounts is empty and Clean holds;
  // the next read starts afresh, so its file index in Origin is 0 again.
  EXPECT_EQ(CountersOf(import), (Counters{0, 0, 0, 0, 0}));
  EXPECT_EQ(import.Cams(), nullptr);
  EXPECT_EQ(import.TurnDirections(), nullptr);
  EXPECT_TRUE(import.Accounts().empty());
  EXPECT_TRUE(import.Clean());
  import.ReadCamText(kWorkedExample, "cams.csv", dialogs);
  ExpectWorkedExample(import);
  ASSERT_EQ(import.Accounts().size(), 1u);
  EXPECT_EQ(import.Accounts()[0].FileName(), "cams.csv");
  EXPECT_EQ(import.Origin(import.Cams(), 0)->File, 0u);
  EXPECT_EQ(import.RecordCount(import.TurnDirections()), 3u);
}

// Each \r\n of the example becomes \n, \r or a single space, and the result must match, since a
// row is found by its keyword, not by its line.
TEST(CSVImportTest, LineEndsDoNotMatter) {
  const std::string crlf = kWorkedExample;
  for (const std::string& end : {std::string("\n"), std::string("\r"), std::string(" ")}) {
    std::string text;
    for (char c : crlf) {
      if (c == '\r')
        continue;
      text += c == '\n' ? end : std::string(1, c);
    }
    CSVImport import;
    test::RecordingDialogs dialogs;
    import.ReadCamText(text, "cams.csv", dialogs);
    ExpectWorkedExample(import);
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

// KORVANE_SOURCE_DIR is joined to the path by string-literal concatenation, so the file is read
// from the source tree.
TEST(CSVImportTest, ReadsTheExampleCamFile) {
  CSVImport import;
  test::RecordingDialogs dialogs;
  import.ReadCamFile(KORVANE_SOURCE_DIR "/examples/cams.csv", dialogs);
  EXPECT_TRUE(dialogs.shown.empty());
  // Counters {3, 2, 7, 2, 2}: three cams, two dead times, highest direction output 7, two
  // angle-time cams and two LOGIC rows.
  EXPECT_EQ(CountersOf(import), (Counters{3, 2, 7, 2, 2}));
  EXPECT_EQ(Render(import.Cams()),
            (Rows{"ProgNo=0,Output=1,On=100,Off=200", "ProgNo=0,Output=2,On=300,Off=400",
                  "ProgNo=1,Output=3,On=50,Off=1200", ""}));
  EXPECT_EQ(Render(import.CamsMT()), Render(import.Cams()));
  EXPECT_EQ(Render(import.DeadTimes()), (Rows{"ProgNo=0,Output=5,IdleT_On=12,IdleT_Off=15",
                                              "ProgNo=1,Output=6,IdleT_On=20,IdleT_Off=20", ""}));
  // Output 7 fills slot 7.
  EXPECT_EQ(Render(import.TurnDirections()),
            (Rows{"TurnDirectionInfo=1", "TurnDirectionInfo=2", "TurnDirectionInfo=0", "", "", "",
                  "TurnDirectionInfo=1", ""}));
  EXPECT_EQ(Render(import.AngleTimeCams()), (Rows{"ProgNo=0,Output=4,On=90,Duration=250",
                                                  "ProgNo=0,Output=5,On=180,Duration=500", ""}));
  EXPECT_EQ(Render(import.LogicRecords()),
            (Rows{kWorkedLogicRecord,
                  "ProgNo=1,DestNo=2,DestType=2,OpNo1=7,OpType1=1,LogicFct1_2=1,OpNo2=8,"
                  "OpType2=1,LogicFct2_3=4,OpNo3=9,OpType3=4,LogicFct3_4=1,OpNo4=10,OpType4=2,"
                  "OutputDelay=5,OutputTrigger=0,Modul_No=2",
                  ""}));
}

// One kind of row: the list it fills, its records and the lines reported as unreadable.
struct RowCase {
  const char* name;
  std::string text;
  ListOf list;
  Rows records;
  Counters counters;
  std::vector<int> badLines;
};

// gtest prints a failing parameter through PrintTo; the name alone stands for the case.
void PrintTo(const RowCase& c, std::ostream* out) {
  *out << c.name;
}

// The reported lines of the last file read.
std::vector<int> ReportedLines(const CSVImport& import) {
  // back() is the account of the last file read, so at least one file must have been read first.
  std::vector<int> lines;
  for (const std::int64_t line : import.Accounts().back().ReportedLines())
    lines.push_back(static_cast<int>(line));
  return lines;
}

class RowTest : public ::testing::TestWithParam<RowCase> {};

// Each case reads one text and checks the list it names, all five counters and the reported lines,
// and that the account balances; a case with reported lines must also have shown a message.
TEST_P(RowTest, ReadsTheRows) {
  const RowCase& c = GetParam();
  CSVImport import;
  test::RecordingDialogs dialogs;
  import.ReadCamText(c.text, "rows.csv", dialogs);
  // Calls whichever const getter the case's ListOf member pointer names.
  EXPECT_EQ(Render((import.*c.list)()), c.records);
  EXPECT_EQ(CountersOf(import), c.counters);
  EXPECT_EQ(ReportedLines(import), c.badLines);
  EXPECT_TRUE(import.Accounts().back().Balanced());
  if (!c.badLines.empty()) {
    EXPECT_FALSE(dialogs.Texts().empty());
  }
}

// Cam cases: values are kept as written, so 007 stays 007; a header of names stores nothing; a row
// with too few or unreadable fields, a sign or no comma after its keyword is reported and lost,
// while the rows around it stay.
const RowCase kCamRows[] = {
    {"DataRow",
     "ANGLEANGLECAM,1,2,100,200",
     &CSVImport::Cams,
     {"ProgNo=1,Output=2,On=100,Off=200", ""},
     {1, 0, 0, 0, 0},
     {}},
    {"TrailingCommaAndLeadingZeros",
     "ANGLEANGLECAM,007,2,100,200,",
     &CSVImport::CamsMT,
     {"ProgNo=007,Output=2,On=100,Off=200", ""},
     {1, 0, 0, 0, 0},
     {}},
    {"HeaderStoresNothing",
     "ANGLEANGLECAM,ProgNo,Output,On,Off,",
     &CSVImport::Cams,
     {""},
     {0, 0, 0, 0, 0},
     {}},
    {"KeywordInAnyCase",
     "angleanglecam,1,2,3,4\nAngleAngleCam,5,6,7,8",
     &CSVImport::Cams,
     {"ProgNo=1,Output=2,On=3,Off=4", "ProgNo=5,Output=6,On=7,Off=8", ""},
     {2, 0, 0, 0, 0},
     {}},
    {"RowsOnOneLine",
     "ANGLEANGLECAM,ProgNo,Output,On,Off ANGLEANGLECAM,0,1,100,200 ANGLEANGLECAM,0,2,300,400",
     &CSVImport::Cams,
     {"ProgNo=0,Output=1,On=100,Off=200", "ProgNo=0,Output=2,On=300,Off=400", ""},
     {2, 0, 0, 0, 0},
     {}},
    // Text that belongs to no row is reported with its line.
    {"TextBeforeAndBetweenRowsIsReported",
     "Cams of press 4\r\nANGLEANGLECAM,1,2,3,4\r\nsome words here\r\nANGLEANGLECAM,5,6,7,8",
     &CSVImport::Cams,
     {"ProgNo=1,Output=2,On=3,Off=4", "ProgNo=5,Output=6,On=7,Off=8", ""},
     {2, 0, 0, 0, 0},
     {1, 3}},
    // Cells past a complete row are ignored (and named), the row is imported.
    {"ExtraValueIsIgnored",
     "ANGLEANGLECAM,1,2,3,4,5\nANGLEANGLECAM,6,7,8,9,,,",
     &CSVImport::Cams,
     {"ProgNo=1,Output=2,On=3,Off=4", "ProgNo=6,Output=7,On=8,Off=9", ""},
     {2, 0, 0, 0, 0},
     {}},
    // An abandoned row is discarded whole; the next row starts from an empty record.
    {"AbandonedRowIsDiscarded",
     "ANGLEANGLECAM,1,x,100,200\nANGLEANGLECAM,2,3,300,400",
     &CSVImport::Cams,
     {"ProgNo=2,Output=3,On=300,Off=400", ""},
     {1, 0, 0, 0, 0},
     {1}},
    // A header of three names no longer costs the next row.
    {"ShortHeaderKeepsTheNextRow",
     "ANGLEANGLECAM,ProgNo,Output,On\nANGLEANGLECAM,0,1,100,200\nANGLEANGLECAM,0,2,300,400",
     &CSVImport::Cams,
     {"ProgNo=0,Output=1,On=100,Off=200", "ProgNo=0,Output=2,On=300,Off=400", ""},
     {2, 0, 0, 0, 0},
     {1}},
    {"RowCutShortByTheNextRow",
     "ANGLEANGLECAM,1,2\nANGLEANGLECAM,3,4,5,6",
     &CSVImport::Cams,
     {"ProgNo=3,Output=4,On=5,Off=6", ""},
     {1, 0, 0, 0, 0},
     {1}},
    {"RowCutShortByTheEndOfTheText",
     "ANGLEANGLECAM,1,2",
     &CSVImport::Cams,
     {""},
     {0, 0, 0, 0, 0},
     {1}},
    {"SignedValueIsNoRow",
     "ANGLEANGLECAM,-1,2,3,4\nANGLEANGLECAM,1,2,3,4",
     &CSVImport::Cams,
     {"ProgNo=1,Output=2,On=3,Off=4", ""},
     {1, 0, 0, 0, 0},
     {1}},
    {"MissingFirstComma",
     "ANGLEANGLECAM 1,2,3,4\n\nANGLEANGLECAM 5,6,7,8\nANGLEANGLECAM,9,9,9,9",
     &CSVImport::Cams,
     {"ProgNo=9,Output=9,On=9,Off=9", ""},
     {1, 0, 0, 0, 0},
     {1, 3}},
    {"AngleTimeRow",
     "ANGLETIMECAM,ProgNo,Output,On,Duration\nANGLETIMECAM,0,4,90,250\nANGLETIMECAM,1,x",
     &CSVImport::AngleTimeCams,
     {"ProgNo=0,Output=4,On=90,Duration=250", ""},
     {0, 0, 0, 1, 0},
     {3}},
};
// The lambda names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(Cams, RowTest, ::testing::ValuesIn(kCamRows),
                         [](const auto& tested) { return std::string(tested.param.name); });

const RowCase kDeadTimeRows[] = {
    {"OnValueServesForOff",
     "ITC,0,5,12",
     &CSVImport::DeadTimes,
     {"ProgNo=0,Output=5,IdleT_On=12,IdleT_Off=12", ""},
     {0, 1, 0, 0, 0},
     {}},
    {"OnAndOff",
     "ITC,0,5,12,15,",
     &CSVImport::DeadTimes,
     {"ProgNo=0,Output=5,IdleT_On=12,IdleT_Off=15", ""},
     {0, 1, 0, 0, 0},
     {}},
    {"CommaAfterKeywordIsOptional",
     "ITC 0,5,12",
     &CSVImport::DeadTimes,
     {"ProgNo=0,Output=5,IdleT_On=12,IdleT_Off=12", ""},
     {0, 1, 0, 0, 0},
     {}},
    // An ITC header begins with TYPE or PROGRAM; another word is a field that is no number.
    {"HeaderRows",
     "ITC,TYPE,ITC\nITC,PROGRAM,OUTPUT,IDLE ON,IDLE OFF\nITC,Anything\nITC,1,2,3",
     &CSVImport::DeadTimes,
     {"ProgNo=1,Output=2,IdleT_On=3,IdleT_Off=3", ""},
     {0, 1, 0, 0, 0},
     {3}},
    {"TypeHeaderAndRowOnOneLine",
     "ITC,TYPE,ITC ITC,1,2,3",
     &CSVImport::DeadTimes,
     {"ProgNo=1,Output=2,IdleT_On=3,IdleT_Off=3", ""},
     {0, 1, 0, 0, 0},
     {}},
    // Only on the header's own line is ITC the header's last word.
    {"TypeHeaderCutShortKeepsTheNextRow",
     "ITC,TYPE,\nITC,1,2,3",
     &CSVImport::DeadTimes,
     {"ProgNo=1,Output=2,IdleT_On=3,IdleT_Off=3", ""},
     {0, 1, 0, 0, 0},
     {1}},
    {"CommaWithoutOffValue",
     "ITC,0,5,12,\nITC,1,2,3",
     &CSVImport::DeadTimes,
     {"ProgNo=1,Output=2,IdleT_On=3,IdleT_Off=3", ""},
     {0, 1, 0, 0, 0},
     {1}},
    {"EmptyRow",
     "ITC\nITC,,1,2,3\nITC,4,5,6",
     &CSVImport::DeadTimes,
     {"ProgNo=4,Output=5,IdleT_On=6,IdleT_Off=6", ""},
     {0, 1, 0, 0, 0},
     {1, 2}},
};
INSTANTIATE_TEST_SUITE_P(DeadTimes, RowTest, ::testing::ValuesIn(kDeadTimeRows),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Direction cases: positive, negative and both give 1, 2 and 0 in any case. Output 0, an unknown
// word and a second row for output 2 with another direction are reported, while a repeat of the
// same direction is not. A keyword where the direction belongs ends that row and starts its own.
const RowCase kDirectionRows[] = {
    {"Directions",
     "TurnDirectionInfo,1,positive\nTurnDirectionInfo,2,both\nTurnDirectionInfo,3,negative\n"
     "TurnDirectionInfo,4,Positive",
     &CSVImport::TurnDirections,
     {"TurnDirectionInfo=1", "TurnDirectionInfo=0", "TurnDirectionInfo=2", "TurnDirectionInfo=1",
      ""},
     {0, 0, 4, 0, 0},
     {}},
    // Each row fills the slot of its output; the highest output of any row sizes the list.
    {"SlotIsTheOutput",
     "TURNDIRECTIONINFO,7,negative,\nturndirectioninfo,9,both",
     &CSVImport::TurnDirections,
     {"", "", "", "", "", "", "TurnDirectionInfo=2", "", "TurnDirectionInfo=0", ""},
     {0, 0, 9, 0, 0},
     {}},
    {"HeaderRow",
     "TurnDirectionInfo,Output,Direction\nTurnDirectionInfo,3,positive",
     &CSVImport::TurnDirections,
     {"", "", "TurnDirectionInfo=1", ""},
     {0, 0, 3, 0, 0},
     {}},
    {"AbandonedRowKeepsTheOthers",
     "TurnDirectionInfo,5,positive\nTurnDirectionInfo,9,7\nTurnDirectionInfo,6,both",
     &CSVImport::TurnDirections,
     {"", "", "", "", "TurnDirectionInfo=1", "TurnDirectionInfo=0", ""},
     {0, 0, 6, 0, 0},
     {2}},
    {"UnknownWordOutputZeroAndConflict",
     "TurnDirectionInfo,1,sideways\nTurnDirectionInfo,0,both\nTurnDirectionInfo,2,both\n"
     "TurnDirectionInfo,2,negative\nTurnDirectionInfo,2,BOTH",
     &CSVImport::TurnDirections,
     {"", "TurnDirectionInfo=0", ""},
     {0, 0, 2, 0, 0},
     {1, 2, 4}},
    {"KeywordWhereTheDirectionBelongs",
     "TurnDirectionInfo,5,\nANGLEANGLECAM,1,2,3,4",
     &CSVImport::TurnDirections,
     {""},
     {1, 0, 0, 0, 0},
     {1}},
};
INSTANTIATE_TEST_SUITE_P(Directions, RowTest, ::testing::ValuesIn(kDirectionRows),
                         [](const auto& tested) { return std::string(tested.param.name); });

// LOGIC cases: unlike a cam row, a LOGIC row may stop early and keeps the fields read so far, as
// DestinationTypes and KeywordEndsTheRowAnywhere show. Words map in any case, so '/i' gives 2, 'p'
// 4 and 'AND /' 4. In UnknownWordsAreReported only the fifth row, with 'raising', is imported,
// with trigger 0.
const RowCase kLogicRows[] = {
    {"WorkedExampleRow",
     "LOGIC,0,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1",
     &CSVImport::LogicRecords,
     {kWorkedLogicRecord, ""},
     {0, 0, 0, 0, 1},
     {}},
    // The words mean the same in any letter case.
    {"ValueMaps",
     "logic,1,2,/i,3,e,AND /,4,p,or,5,s,and,6,S,7,Falling,8",
     &CSVImport::LogicRecords,
     {"ProgNo=1,DestNo=2,DestType=2,OpNo1=3,OpType1=1,LogicFct1_2=4,OpNo2=4,OpType2=4,"
      "LogicFct2_3=1,OpNo3=5,OpType3=3,LogicFct3_4=2,OpNo4=6,OpType4=3,OutputDelay=7,"
      "OutputTrigger=1,Modul_No=8",
      ""},
     {0, 0, 0, 0, 1},
     {}},
    // A word that is none of its field's words is a reported row, never a 0.
    {"UnknownWordsAreReported",
     "LOGIC,1,2,Q\nLOGIC,1,2,M,3,X\nLOGIC,1,2,M,3,E,XOR\n"
     "LOGIC,1,2,M,3,E,AND,4,M,OR,5,S,OR,6,N,0,up,1\nLOGIC,1,2,M,3,E,AND,4,M,OR,5,S,OR,6,N,0,"
     "raising,1",
     &CSVImport::LogicRecords,
     {"ProgNo=1,DestNo=2,DestType=1,OpNo1=3,OpType1=1,LogicFct1_2=2,OpNo2=4,OpType2=2,"
      "LogicFct2_3=1,OpNo3=5,OpType3=3,LogicFct3_4=1,OpNo4=6,OpType4=0,OutputDelay=0,"
      "OutputTrigger=0,Modul_No=1",
      ""},
     {0, 0, 0, 0, 1},
     {1, 2, 3, 4}},
    // A field left out shifts nothing: the number where DestType belongs is reported.
    {"FieldLeftOutShiftsNothing",
     "LOGIC,0,1,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1",
     &CSVImport::LogicRecords,
     {""},
     {0, 0, 0, 0, 0},
     {1}},
    {"DestinationTypes",
     "LOGIC,1,2,I\nLOGIC,1,2,/M\nLOGIC,1,2,Q\nLOGIC,1,2,/I",
     &CSVImport::LogicRecords,
     // Q is no destination type; the last row is read as anywhere else in the file.
     {"ProgNo=1,DestNo=2,DestType=0", "ProgNo=1,DestNo=2,DestType=3",
      "ProgNo=1,DestNo=2,DestType=2", ""},
     {0, 0, 0, 0, 3},
     {3}},
    {"HeaderRowIsAHeader",
     "LOGIC,ProgNo,DestNo\nLOGIC,x",
     &CSVImport::LogicRecords,
     {""},
     {0, 0, 0, 0, 0},
     {}},
    // Empty fields are not given: their members keep their declared values; the next row
    // stays its own.
    {"EmptyFieldsAreNotGiven",
     "LOGIC,1,2,M,3,E,,,,,,,,,,,,\nLOGIC,0,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1",
     &CSVImport::LogicRecords,
     {"ProgNo=1,DestNo=2,DestType=1,OpNo1=3,OpType1=1", kWorkedLogicRecord, ""},
     {0, 0, 0, 0, 2},
     {}},
    {"KeywordWithoutComma",
     "LOGIC\nLOGIC;1\nLOGIC,5",
     &CSVImport::LogicRecords,
     {"ProgNo=5", ""},
     {0, 0, 0, 0, 1},
     {1, 2}},
    // Stray fields after a row open no row of their own, even after LOGIC; empty ones are a
    // spreadsheet's padding.
    {"TrailingCommasOpenNoPhantomRows",
     "LOGIC,0,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1,,,,,\n"
     "LOGIC,0,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1",
     &CSVImport::LogicRecords,
     {kWorkedLogicRecord, kWorkedLogicRecord, ""},
     {0, 0, 0, 0, 2},
     {}},
    {"KeywordEndsTheRowAnywhere",
     "LOGIC,1,\nITC,1,2,3\nLOGIC,1,2,M,3,\nANGLEANGLECAM,1,2,3,4",
     &CSVImport::LogicRecords,
     {"ProgNo=1", "ProgNo=1,DestNo=2,DestType=1,OpNo1=3", ""},
     {1, 1, 0, 0, 2},
     {}},
};
INSTANTIATE_TEST_SUITE_P(Logic, RowTest, ::testing::ValuesIn(kLogicRows),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Before any read each getter returns null; once a file is read, even an empty list holds its
// closing record.
TEST(CSVImportTest, NoListsBeforeTheFirstFile) {
  const CSVImport import;
  EXPECT_EQ(CountersOf(import), (Counters{0, 0, 0, 0, 0}));
  for (ListOf list :
       {&CSVImport::Cams, &CSVImport::CamsMT, &CSVImport::DeadTimes, &CSVImport::TurnDirections,
        &CSVImport::AngleTimeCams, &CSVImport::LogicRecords})
    EXPECT_EQ((import.*list)(), nullptr);
}

// {3, 2, 9, 0, 1}: 2 + 1 cams, 1 + 1 dead times, and 9, the highest direction output of any file;
// the third file's ITC row has three numbers, so its IdleT_Off copies 3.
TEST(CSVImportTest, CountersAndListsAddUpOverFiles) {
  CSVImport import;
  test::RecordingDialogs dialogs;
  import.ReadCamText(kWorkedExample, "first.csv", dialogs);
  const TableValue* cams = import.Cams();
  import.ReadCamText("TurnDirectionInfo,9,positive\nANGLEANGLECAM,5,6,7,8", "second.csv", dialogs);
  import.ReadCamText("ITC,1,2,3", "third.csv", dialogs);
  EXPECT_EQ(CountersOf(import), (Counters{3, 2, 9, 0, 1}));
  // The heads stay, so a table attached after the first file sees the rows of all.
  EXPECT_EQ(import.Cams(), cams);
  EXPECT_EQ(Render(import.Cams()),
            (Rows{"ProgNo=0,Output=1,On=100,Off=200", "ProgNo=0,Output=2,On=300,Off=400",
                  "ProgNo=5,Output=6,On=7,Off=8", ""}));
  EXPECT_EQ(Render(import.CamsMT()), Render(import.Cams()));
  EXPECT_EQ(Render(import.DeadTimes()), (Rows{"ProgNo=0,Output=5,IdleT_On=12,IdleT_Off=15",
                                              "ProgNo=1,Output=2,IdleT_On=3,IdleT_Off=3", ""}));
  EXPECT_EQ(Render(import.LogicRecords()), (Rows{kWorkedLogicRecord, ""}));
  // Output 9 of the second file fills slot 9.
  EXPECT_EQ(Render(import.TurnDirections()),
            (Rows{"TurnDirectionInfo=1", "TurnDirectionInfo=2", "TurnDirectionInfo=0", "", "", "",
                  "", "", "TurnDirectionInfo=1", ""}));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(CSVImportTest, OnlyDirectionRowsLeaveTheOtherListsEmpty) {
  CSVImport import;
  test::RecordingDialogs dialogs;
  import.ReadCamText("TurnDirectionInfo,1,positive\n", "d.csv", dialogs);
  for (ListOf list : {&CSVImport::Cams, &CSVImport::CamsMT, &CSVImport::DeadTimes,
                      &CSVImport::AngleTimeCams, &CSVImport::LogicRecords})
    EXPECT_EQ(Render((import.*list)()), Rows{""});
  EXPECT_EQ(Render(import.TurnDirections()), (Rows{"TurnDirectionInfo=1", ""}));
}

// A missing file returns false and tells the user once; an empty file returns true without a
// message; neither changes what the first file gave.
TEST(CSVImportTest, MissingAndEmptyFilesAddNothing) {
  const test::TempDir dir;
  test::WriteFile(dir / "empty.csv", "");
  const std::string missing = (dir / "Missing.CSV").string();
  CSVImport import;
  test::RecordingDialogs dialogs;
  import.ReadCamText("ANGLEANGLECAM,1,2,3,4", "first.csv", dialogs);
  for (const auto& [path, found] :
       {std::pair{missing, false}, {(dir / "empty.csv").string(), true}}) {
    EXPECT_EQ(import.ReadCamFile(path, dialogs), found);
    EXPECT_EQ(Render(import.Cams()), (Rows{"ProgNo=1,Output=2,On=3,Off=4", ""}));
    EXPECT_EQ(Render(import.TurnDirections()), Rows{""});
    EXPECT_EQ(CountersOf(import), (Counters{1, 0, 0, 0, 0}));
  }
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"The cam file " + missing +
                                     " does not exist; the data block gets no rows from it."});
}

// A directory, a FIFO and a link to /dev/zero cannot be read as files. ReadCamFile throws
// runtime_error and shows no message, and the lists, their head and the counters stay as the first
// file left them.
TEST(CSVImportTest, UnreadableFileThrowsAndChangesNothing) {
  const test::TempDir dir;
  CSVImport import;
  test::RecordingDialogs dialogs;
  import.ReadCamText("ANGLEANGLECAM,1,2,3,4", "first.csv", dialogs);
  const TableValue* cams = import.Cams();
#ifdef _WIN32  // no pipes or devices among file names
  const std::pair<std::string, std::string> cases[] = {
      {dir.Path().string(), "\": Is a directory."}};
#else
  const std::string pipe = (dir / "pipe.csv").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ::symlink("/dev/zero", (dir / "zero.csv").c_str());
  const std::pair<std::string, std::string> cases[] = {
      {dir.Path().string(), "\": Is a directory."},
      {pipe, "\": is not a regular file."},
      {(dir / "zero.csv").string(), "\": is not a regular file."}};
#endif
  for (const auto& [path, reason] : cases) {
    try {
      import.ReadCamFile(path, dialogs);
      ADD_FAILURE() << "no exception for " << path;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(MessageWithPlainSystemText(e.what()), "Cannot open file \"" + path + reason);
    }
    EXPECT_EQ(import.Cams(), cams);
    EXPECT_EQ(Render(import.Cams()), (Rows{"ProgNo=1,Output=2,On=3,Off=4", ""}));
    EXPECT_EQ(CountersOf(import), (Counters{1, 0, 0, 0, 0}));
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

// Each text has one bad direction row: a keyword with no output, an output of 2147483648 or one of
// 400 digits. The row is skipped, it does not raise LastDirectionOutput, and the cam rows around
// it stay.
TEST(CSVImportTest, BadOutputNumberSkipsOnlyItsRow) {
  const std::string huge(400, '9');
  struct Case {
    std::string text;
    std::int32_t cams;
    std::int32_t lastDirection;
    Rows directions;
    std::vector<int> reported;
  };
  // 2147483648 is one past the largest std::int32_t.
  const Case cases[] = {
      {"TurnDirectionInfo", 0, 0, Rows{""}, {1}},
      {"ANGLEANGLECAM,0,1,100,200\nTurnDirectionInfo", 1, 0, Rows{""}, {2}},
      {"ANGLEANGLECAM,1,2,3,4\nTurnDirectionInfo,", 1, 0, Rows{""}, {2}},
      {"ANGLEANGLECAM,1,2,3,4\nTurnDirectionInfo,2147483648,negative\nANGLEANGLECAM,5,6,7,8",
       2,
       0,
       Rows{""},
       {2}},
      {"TurnDirectionInfo," + huge + ",positive\nTurnDirectionInfo,4,positive",
       0,
       4,
       (Rows{"", "", "", "TurnDirectionInfo=1", ""}),
       {1}},
      {"ANGLEANGLECAM,1,x,3,4\nTurnDirectionInfo", 0, 0, Rows{""}, {1, 2}}};
  for (const Case& c : cases) {
    CSVImport import;
    test::RecordingDialogs dialogs;
    import.ReadCamText(c.text, "bad.csv", dialogs);
    EXPECT_EQ(import.CamCount, c.cams) << c.text;
    EXPECT_EQ(import.LastDirectionOutput, c.lastDirection) << c.text;
    EXPECT_EQ(Render(import.TurnDirections()), c.directions) << c.text;
    EXPECT_EQ(ReportedLines(import), c.reported) << c.text;
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.text;
  }
}

TEST(CSVImportTest, ReportIsOneMessageInTheChosenLanguage) {
  const char text[] =
      "ANGLEANGLECAM,1,x,3,4\n"
      "ANGLEANGLECAM,1,2,3,4\n"
      "ITC,1,2,x ITC,1,y\n"
      "ITC,1,2,3\n"
      "<! an open comment\n"
      "ANGLEANGLECAM,5,6,7,8\n";
  const std::pair<char, std::string> cases[] = {
      {'E',
       "c.csv: 2 rows imported, 2 rows skipped (lines 1, 3)\r\n"
       "c.csv, line 5: the comment is not closed; the rest of the file was not read.\r\n"
       "c.csv: line 6 looks like a cam row but stands in the comment opened on line 5.\r\n"
       "c.csv, line 1: field Output: 'x' is not a number; the row was skipped.\r\n"
       "c.csv, line 3: field IdleT_On: 'x' is not a number; the row was skipped."},
      {'D',
       "c.csv: 2 Zeilen importiert, 2 Zeilen \xFC"
       "bersprungen (Zeilen 1, 3)\r\n"
       "c.csv, Zeile 5: Der Kommentar ist nicht geschlossen; der Rest der Datei wurde nicht "
       "gelesen.\r\n"
       "c.csv: Zeile 6 sieht wie eine Nockenzeile aus, steht aber in dem Kommentar, der in "
       "Zeile 5 beginnt.\r\n"
       "c.csv, Zeile 1: Feld Output: 'x' ist keine Zahl; die Zeile wurde \xFC"
       "bersprungen.\r\n"
       "c.csv, Zeile 3: Feld IdleT_On: 'x' ist keine Zahl; die Zeile wurde \xFC"
       "bersprungen."}};
  // The fourth argument of ReadCamText picks the message language, 'E' or 'D'.
  for (const auto& [language, message] : cases) {
    CSVImport import;
    test::RecordingDialogs dialogs;
    import.ReadCamText(text, "c.csv", dialogs, language);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].Kind, "message");
    EXPECT_EQ(dialogs.shown[0].Text, message);
    EXPECT_EQ(import.CamCount, 1);
    EXPECT_EQ(import.DeadTimeCount, 1);
    // Lines 2 and 4 imported, 5 and 6 in the comment.
    const CamFileAccount& account = import.Accounts().back();
    EXPECT_EQ(account.Imported(), 2);
    EXPECT_EQ(account.Comments(), 2);
    EXPECT_TRUE(account.Balanced());
  }
}

// Inputs that must neither crash nor hang; every readable row among them is imported.
TEST(CSVImportBadInputTest, BinaryGarbage) {
  // A linear congruential generator with a fixed seed gives the same bytes on each run; its top
  // byte becomes the char.
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<char>(seed >> 24);
  };
  // Raw bytes end at the first NUL; without NUL every byte is scanned.
  for (const bool withNul : {true, false}) {
    std::string garbage;
    while (garbage.size() < 4'000'000) {
      const char c = next();
      if (withNul || c != '\0')
        garbage += c;
    }
    CSVImport import;
    test::RecordingDialogs dialogs;
    EXPECT_NO_THROW(import.ReadCamText(garbage, "garbage.bin", dialogs));
    // However much bad input, at most one message is shown.
    EXPECT_LE(dialogs.shown.size(), 1u);
  }

  // Garbage around good rows: no NUL (it ends the text) and no comment opener.
  std::string mixed;
  // '<' is left out so no comment opens, and NUL so the text does not end; each good row starts
  // its own line after up to 5000 random bytes.
  for (int row = 0; row < 200; ++row) {
    for (int i = 0; i < 5000; ++i) {
      const char c = next();
      if (c != '\0' && c != '<')
        mixed += c;
    }
    mixed += "\nANGLEANGLECAM," + std::to_string(row) + ",1,2,3\n";
  }
  CSVImport rows;
  test::RecordingDialogs dialogs;
  rows.ReadCamText(mixed, "mixed.bin", dialogs);
  EXPECT_EQ(rows.CamCount, 200);
  // All 200 rows must come back in order, ProgNo 0 to 199; the loop stops before the closing
  // record.
  int expected = 0;
  for (const TableValue* r = rows.Cams(); r->Next != nullptr; r = r->Next)
    EXPECT_EQ(r->Fields.Lookup("ProgNo"), std::to_string(expected++));
  EXPECT_EQ(expected, 200);
}

// A text of nothing but commas must give no row and zero counts.
TEST(CSVImportBadInputTest, FiftyMegabytesOfCommas) {
  const std::string commas(50'000'000, ',');
  CSVImport import;
  test::RecordingDialogs dialogs;
  import.ReadCamText(commas, "commas.csv", dialogs);
  EXPECT_EQ(CountersOf(import), (Counters{0, 0, 0, 0, 0}));
  // Text that is no row is reported, as one line.
  EXPECT_EQ(ReportedLines(import), (std::vector<int>{1}));

  // After a keyword the commas are stray tokens; the row after them is read.
  CSVImport afterKeyword;
  afterKeyword.ReadCamText(
      "ANGLEANGLECAM" + commas.substr(0, 5'000'000) + "\nANGLEANGLECAM,1,2,3,4", "commas.csv",
      dialogs);
  EXPECT_EQ(Render(afterKeyword.Cams()), (Rows{"ProgNo=1,Output=2,On=3,Off=4", ""}));
  EXPECT_EQ(ReportedLines(afterKeyword), (std::vector<int>{1}));

  // A LOGIC row takes the commas of its own fields, which are no numbers; the rest make no
  // further rows.
  CSVImport afterLogic;
  afterLogic.ReadCamText("LOGIC" + commas.substr(0, 5'000'000), "commas.csv", dialogs);
  EXPECT_EQ(afterLogic.LogicCount, 0);
  EXPECT_EQ(ReportedLines(afterLogic), (std::vector<int>{1}));
}

TEST(CSVImportBadInputTest, OneKeywordAlone) {
  for (const char* keyword : {"ANGLEANGLECAM", "ANGLETIMECAM", "ITC", "LOGIC"}) {
    CSVImport import;
    test::RecordingDialogs dialogs;
    import.ReadCamText(keyword, "one.csv", dialogs);
    EXPECT_EQ(CountersOf(import), (Counters{0, 0, 0, 0, 0}));
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{
                  "one.csv: 0 rows imported, 1 row skipped (line 1)\r\none.csv, line 1: the file "
                  "ends before the row's last field; the row was skipped.\r\nNo cam rows found "
                  "in one.csv."})
        << keyword;
  }
}

TEST(CSVImportBadInputTest, UnclosedComment) {
  CSVImport import;
  test::RecordingDialogs dialogs;
  import.ReadCamText("ANGLEANGLECAM,1,2,3,4\r<!ANGLEANGLECAM,5,6,7,8/\rANGLEANGLECAM,9,9,9,9",
                     "open.csv", dialogs, 'E');
  EXPECT_EQ(Render(import.Cams()), (Rows{"ProgNo=1,Output=2,On=3,Off=4", ""}));
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{
                "open.csv, line 2: the comment is not closed; the rest of the file was not "
                "read.\r\nopen.csv: line 3 looks like a cam row but stands in the comment opened "
                "on line 2."});
}

// A number no field can hold is named with its field and the range.
TEST(CSVImportBadInputTest, LongNumbersAreReported) {
  const std::string digits(400, '7');
  CSVImport import;
  test::RecordingDialogs dialogs;
  import.ReadCamText("ANGLEANGLECAM," + digits + ",1,2,3\nTurnDirectionInfo," + digits +
                         ",both\nITC,0,5,7,4294967295\nITC,0,5,7,4294967296",
                     "long.csv", dialogs);
  EXPECT_EQ(Render(import.Cams()), Rows{""});
  EXPECT_EQ(Render(import.TurnDirections()), Rows{""});
  EXPECT_EQ(Render(import.DeadTimes()),
            (Rows{"ProgNo=0,Output=5,IdleT_On=7,IdleT_Off=4294967295", ""}));
  EXPECT_EQ(ReportedLines(import), (std::vector<int>{1, 2, 4}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].Text.find("long.csv, line 4: field IdleT_Off: 4294967296 is outside "
                                       "0..4294967295; the row was skipped."),
            std::string::npos);
}

// The bounds of the members that a list fills: a value beyond them is a reported row.
TEST(CSVImportBadInputTest, ValuesBeyondTheMembersTypeAreReported) {
  CSVImport import;
  ImportLimits limits;
  limits.Bound(2, "IdleT_On", ImportLimits::TypeMax("WORD"));
  limits.Bound(2, "output", ImportLimits::TypeMax("BYTE"));
  import.SetLimits(limits);
  test::RecordingDialogs dialogs;
  import.ReadCamText("ITC,0,255,65535\nITC,0,256,1\nITC,0,1,65536\n", "w.csv", dialogs);
  EXPECT_EQ(Render(import.DeadTimes()),
            (Rows{"ProgNo=0,Output=255,IdleT_On=65535,IdleT_Off=65535", ""}));
  EXPECT_EQ(ReportedLines(import), (std::vector<int>{2, 3}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].Text.find("w.csv, line 2: field Output: 256 is outside 0..255"),
            std::string::npos);
  EXPECT_NE(dialogs.shown[0].Text.find("w.csv, line 3: field IdleT_On: 65536 is outside 0..65535"),
            std::string::npos);
}

// A cam row fills the singleturn and the multiturn cam table from one list, so its values
// must fit the narrower member of the two, whichever table it is in; codes of LOGIC and
// long runs of leading zeros are read as the numbers they are.
TEST(CSVImportBadInputTest, CamRowsFitBothCamTablesAndNumbersReadAsNumbers) {
  // Lists 0 and 1 both bound cam fields, and a cam row must fit the narrower: On up to 65535
  // (WORD, not DWORD) and Off up to 255. Leading zeros do not count against the bound and stay in
  // the record. Index 5 bounds LOGIC fields, so OpNo1 256 is reported, while /M, code 3, fits
  // DestType.
  CSVImport import;
  ImportLimits limits;
  limits.Bound(0, "On", ImportLimits::TypeMax("DWORD"));
  limits.Bound(1, "On", ImportLimits::TypeMax("WORD"));
  limits.Bound(1, "Off", ImportLimits::TypeMax("BYTE"));
  limits.Bound(5, "DestType", ImportLimits::TypeMax("BYTE"));
  limits.Bound(5, "OpNo1", ImportLimits::TypeMax("BYTE"));
  import.SetLimits(limits);
  test::RecordingDialogs dialogs;
  import.ReadCamText(
      "ANGLEANGLECAM,0,1,65535,255\n"
      "ANGLEANGLECAM,0,1,65536,1\n"
      "ANGLEANGLECAM,0,1,1,256\n"
      "ANGLEANGLECAM,0,1,00000000000000000000000065535,0000000000000000000000000000000000255\n"
      "ANGLEANGLECAM,0,1,99999999999999999999999999999999999999,1\n"
      "LOGIC,0,1,/M,255\n"
      "LOGIC,0,1,/M,256\n",
      "two.csv", dialogs);
  EXPECT_EQ(import.Cams(), import.CamsMT());
  EXPECT_EQ(Render(import.Cams()), (Rows{"ProgNo=0,Output=1,On=65535,Off=255",
                                         "ProgNo=0,Output=1,On=00000000000000000000000065535,"
                                         "Off=0000000000000000000000000000000000255",
                                         ""}));
  EXPECT_EQ(Render(import.LogicRecords()), (Rows{"ProgNo=0,DestNo=1,DestType=3,OpNo1=255", ""}));
  EXPECT_EQ(ReportedLines(import), (std::vector<int>{2, 3, 5, 7}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  for (const char* text : {"two.csv, line 2: field On: 65536 is outside 0..65535",
                           "two.csv, line 3: field Off: 256 is outside 0..255",
                           "two.csv, line 5: field On: 9999999999999999999999999999999999999",
                           "two.csv, line 7: field OpNo1: 256 is outside 0..255"})
    EXPECT_NE(dialogs.shown[0].Text.find(text), std::string::npos) << text;
}

TEST(CSVImportBadInputTest, LinesAreRightForEveryLineEnd) {
  for (const char* end : {"\n", "\r", "\r\n"}) {
    const std::string text = std::string("ANGLEANGLECAM,1,2,3,4") + end + end +
                             "ANGLEANGLECAM,1,x,3,4" + end + "ANGLEANGLECAM,5,6,7,8" + end;
    CSVImport import;
    test::RecordingDialogs dialogs;
    import.ReadCamText(text, "ends.csv", dialogs);
    EXPECT_EQ(import.CamCount, 2);
    EXPECT_EQ(ReportedLines(import), (std::vector<int>{3}));
    EXPECT_EQ(import.Accounts().back().Blanks(), 1);
  }
}

// Words in any letter case mean the same; a word that is none of them has no code, never 0.
TEST(CSVImportValueMapTest, MapsWordsInAnyCase) {
  // Each case pairs a map with a word and the code it must return; an empty code means no code,
  // kept apart from '0', the code that N and raising map to.
  const std::tuple<std::string_view (*)(std::string_view), const char*, const char*> cases[] = {
      {&CSVImport::OperandTypeCode, "E", "1"},     {&CSVImport::OperandTypeCode, "M", "2"},
      {&CSVImport::OperandTypeCode, "S", "3"},     {&CSVImport::OperandTypeCode, "P", "4"},
      {&CSVImport::OperandTypeCode, "N", "0"},     {&CSVImport::OperandTypeCode, "e", "1"},
      {&CSVImport::OperandTypeCode, "", ""},       {&CSVImport::OperandTypeCode, "Q", ""},
      {&CSVImport::LogicFunctionCode, "OR", "1"},  {&CSVImport::LogicFunctionCode, "AND", "2"},
      {&CSVImport::LogicFunctionCode, "OR/", "3"}, {&CSVImport::LogicFunctionCode, "AND/", "4"},
      {&CSVImport::LogicFunctionCode, "and", "2"}, {&CSVImport::LogicFunctionCode, "Or/", "3"},
      {&CSVImport::LogicFunctionCode, "/", ""},    {&CSVImport::LogicFunctionCode, "XOR", ""},
      {&CSVImport::TriggerCode, "falling", "1"},   {&CSVImport::TriggerCode, "raising", "0"},
      {&CSVImport::TriggerCode, "Falling", "1"},   {&CSVImport::TriggerCode, "RAISING", "0"},
      {&CSVImport::TriggerCode, "up", ""}};
  for (const auto& [map, text, code] : cases)
    EXPECT_EQ(map(text), code) << text;
}

}  // namespace
}  // namespace korvane
