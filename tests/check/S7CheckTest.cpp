/*
 * Tests the S7 check of the generated data block. For each configuration in a table of cases, a
 * check-only generation must give exactly the listed English warnings, in order. Further tests
 * cover several behaviours. The example gives no finding for usual counts. The layout advice,
 * followed literally on random tables, clears every finding in one round. Record slot lines are
 * resolved one by one. The check leaves the written file unchanged, a strict run keeps the old
 * file, warnings follow the language they are asked in, and literals are classed against their S7
 * types.
 */
#include "check/S7Check.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "check/CheckWarnings.h"
#include "check/S7Review.h"
#include "generator/DataBlockAssembly.h"
#include "generator/GeneratorTestSupport.h"
#include "import/CSVImport.h"
#include "model/TableSelection.h"
#include "startup/CamFileArguments.h"
#include "startup/ProgramState.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The offset table and one table T of type code 5, whose fields follow the header.
std::string WithTable(const std::string& body, const std::string& tables = "T=5\n",
                      const std::string& more = "") {
  // The header and the offset table stay fixed, so the [T] body begins at the same block line in
  // every case built here; the expected warnings cite block lines and depend on that.
  return "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\n" + tables +
         "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
         "[T]\nKind=WORD\nLength=WORD\nStart=WORD\n" +
         body + more;
}

// Valid header inputs and small counts, so a case's warnings come only from its configuration
// unless it changes a field with With.
GenerationInputs Inputs() {
  GenerationInputs inputs;
  inputs.BlockNumber = "7";
  inputs.BlockName = "CHECK";
  inputs.BlockVersion = "1.2";
  inputs.CamsInput = "2";
  inputs.DeadTimesInput = "2";
  inputs.AngleTimeCamsInput = "2";
  inputs.LogicInput = "2";
  inputs.DirectionOutputsInput = "6";
  return inputs;
}

// Name becomes the gtest instance name; Expected is the whole warning list, in order.
struct Case {
  const char* Name;
  std::string Ini;
  GenerationInputs Inputs;
  std::vector<std::string> Expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.Name;
}

// Takes a plain function pointer, to which a captureless lambda converts; the result is the
// default inputs with one field changed.
GenerationInputs With(void (*change)(GenerationInputs&)) {
  GenerationInputs inputs = Inputs();
  change(inputs);
  return inputs;
}

// With a first BOOL, a byte of them.
constexpr const char* kSevenBools =
    "F2=BOOL\nF3=BOOL\nF4=BOOL\nF5=BOOL\nF6=BOOL\nF7=BOOL\nF8=BOOL\n";

// A table's section: its three header fields and its body.
std::string Section(const std::string& name, const std::string& body,
                    const std::string& header = "Kind=WORD\nLength=WORD\nStart=WORD\n") {
  // The default header is three WORDs; a case passes another header to change their types.
  return "[" + name + "]\n" + header + body;
}

// Leaves the table list and the sections to the caller, for cases with other type codes, several
// tables or no table T.
std::string Tables(const std::string& list, const std::string& sections) {
  return "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\n" + list +
         "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n" + sections;
}

// A trailing '(and on N more lines)' folds further lines that break the same rule into one
// warning. Sizes follow from the fields. With 10000 cams of ten bytes the records take 100000
// bytes, 186A0 in hex, beyond FFFF. At -2 cams they take -20, FFFFFFEC. 20000 DWORD records take
// 80000 bytes, past 65536 on their own. An L record of WORD and BYTE counts 3 bytes, two records
// 6, which S7 rounds to 4 each, 8. Two records of two BOOLs count 0 bytes, S7 gives each 2.
std::vector<Case> Cases() {
  // In OddTableMovesTheNext, T's WORD and BYTE make 3 bytes, which S7 rounds to 4, so U starts one
  // byte later in S7 than the offset table says. In OffsetTableExtras, four extra fields of 2, 2,
  // 1 and 1 bytes make the offset table 18 bytes instead of 12, moving T by 6. In BoolBeforeWord,
  // one BOOL counts as no whole byte, while S7 gives it a byte plus a pad so Command starts even:
  // 2 bytes against 4.
  return {
      {"Clean",
       WithTable(std::string("Command=WORD\nFlag=BOOL:=TRUE\n") + kSevenBools +
                 "Program=BYTE:=1A\n"),
       Inputs(),
       {}},
      {"NumberForBool",
       WithTable(std::string("Flag=BOOL:=1\n") + kSevenBools + "Program=BYTE\n"),
       Inputs(),
       {"S7 check, line 20, T.Flag: S7 rejects the number 1 as the value of a BOOL. Fix: in "
        "config.ini, section [T], give Flag the value TRUE or FALSE. (and on 1 more line)"}},
      {"WordLiteralOnDword",
       Tables("T=5\n", Section("T", "A=WORD\n", "Kind=DWORD\nLength=WORD\nStart=WORD\n")),
       Inputs(),
       {"S7 check, line 14, OFFSETS.T.Kind: S7 rejects W#16#5 as the value of a DWORD (it takes "
        "DW#16#0 .. DW#16#FFFFFFFF). Fix: in config.ini, section [T], give Kind the type of its "
        "literal (B#16# BYTE, W#16# WORD, DW#16# DWORD)."}},
      {"ByteBeyondRange",
       WithTable("Program=BYTE:=100\nSpare=BYTE\n"),
       Inputs(),
       {"S7 check, line 20, T.Program: S7 rejects B#16#100: it lies beyond the range of a BYTE "
        "(B#16#0 .. B#16#FF). Fix: give Program a value in that range (config.ini, section [T], or "
        "the cam file), or a wider type in section [T]. (and on 1 more line)"}},
      {"HeaderWordBeyondRange",
       Tables("C=7\n", Section("C", "Cam=ARRAY\nProgNo=BYTE\nOutput=BYTE\nOn=DWORD\nOff=DWORD\n")),
       With([](GenerationInputs& i) { i.CamsInput = "10000"; }),
       {"S7 check, line 6, STRUCT: the block is 100012 bytes long; S7 takes at most 65536 (many "
        "S7-300 CPUs less). Fix: give the tables fewer records (/CAMS=, /DEADTIMES=, /ATCAMS=, "
        "/LOGIC=, /DIROUTPUTS= or the counts in the window).",
        "S7 check, line 15, OFFSETS.C.Length: S7 rejects W#16#186A0: it lies beyond the range of a "
        "WORD (W#16#0 .. W#16#FFFF). Fix: in config.ini, section [C], declare Length as DWORD, or "
        "give the tables fewer records. (and on 1 more line)"}},
      {"ErrorWordForInt",
       WithTable("Count=INT\n"),
       Inputs(),
       {"S7 check, line 15, OFFSETS.T.Length: the offset table gives T a length of 0 bytes; S7 "
        "makes it 2 bytes long. Fix: in config.ini, section [T], declare Count as BOOL, BYTE, WORD "
        "or DWORD without blanks (Korvane counts the type INT as 0 bytes).",
        "S7 check, line 20, T.Count: S7 rejects FEHLER0: Korvane writes no literal for the type "
        "INT. Fix: in config.ini, section [T], declare Count as BOOL, BYTE, WORD or DWORD. (and on "
        "1 more line)"}},
      {"OddTableMovesTheNext",
       Tables("T=5\nU=6\n",
              Section("T", "Command=WORD\nProgram=BYTE\n") + Section("U", "Position=DWORD\n")),
       Inputs(),
       {"S7 check, line 15, OFFSETS.T.Length: the offset table gives T a length of 3 bytes; S7 "
        "makes it 4 bytes long. Fix: in config.ini, section [T], add a pad BYTE at the end (S7 "
        "rounds every STRUCT up to an even number of bytes).",
        "S7 check, line 21, OFFSETS.U.Start: the offset table places U at byte 21, S7 at byte 22: "
        "from U on, a cam controller reads 1 byte off. Fix: make the lengths of the tables before "
        "U agree with S7 (see the warnings on their lengths)."}},
      {"WordAfterOddByte",
       WithTable("Program=BYTE\nCommand=WORD\n"),
       Inputs(),
       {"S7 check, line 15, OFFSETS.T.Length: the offset table gives T a length of 3 bytes; S7 "
        "makes it 4 bytes long. Fix: in config.ini, section [T], add a pad BYTE before Command (S7 "
        "starts it on an even byte)."}},
      {"ByteAfterBools",
       WithTable("Flag=BOOL\nProgram=BYTE\n"),
       Inputs(),
       {"S7 check, line 15, OFFSETS.T.Length: the offset table gives T a length of 1 bytes; S7 "
        "makes it 2 bytes long. Fix: in config.ini, section [T], add BOOL fields before Program up "
        "to a multiple of eight (7 more; S7 starts Program on the next byte, Korvane counts BOOLs "
        "as bits)."}},
      {"OddRecord",
       Tables("L=12\n", Section("L", "Record=ARRAY\nA=WORD\nB=BYTE\n")),
       Inputs(),
       {"S7 check, line 15, OFFSETS.L.Length: the offset table gives L a length of 6 bytes; S7 "
        "makes it 8 bytes long. Fix: in config.ini, section [L], give the record of Record an even "
        "number of bytes, for instance with a pad BYTE (S7 rounds every record up to an even "
        "number of bytes)."}},
      {"ArrayWithoutElements",
       Tables("Direction_Cam_N_Table=15\n",
              Section("Direction_Cam_N_Table", "Direction_Cam_N=ARRAY\nTurnDirectionInfo=BYTE\n")),
       With([](GenerationInputs& i) { i.DirectionOutputsInput = "-3"; }),
       {"S7 check, line 20, Direction_Cam_N_Table.Direction_Cam_N: S7 rejects ARRAY [ 1 .. 0 ] OF "
        "BYTE: an array needs at least one element. Fix: give [Direction_Cam_N_Table] at least one "
        "record (/DIROUTPUTS= or its count in the window)."}},
      {"NegativeRecordCount",
       Tables("C=7\n", Section("C", "Cam=ARRAY\nOn=DWORD\nOff=DWORD\nProgNo=BYTE\nOutput=BYTE\n")),
       With([](GenerationInputs& i) { i.CamsInput = "-2"; }),
       {"S7 check, line 15, OFFSETS.C.Length: S7 rejects W#16#FFFFFFEC: [C] has a negative number "
        "of records (-2), which gives the offset table negative sizes. Fix: give [C] a count of 0 "
        "or more (/CAMS= or its count in the window). (and on 1 more line)",
        "S7 check, line 20, C.Cam: S7 rejects ARRAY [ 1 .. -2 ] OF STRUCT: an array needs at least "
        "one element. Fix: give [C] at least one record (/CAMS= or its count in the window)."}},
      {"EmptyStruct",
       WithTable(""),
       Inputs(),
       {"S7 check, line 19, T: S7 rejects the empty STRUCT T. Fix: in config.ini, section [T], add "
        "a field (a table needs one after its three header fields, a record array one after "
        "itself)."}},
      {"Names",
       WithTable("2nd=BYTE\nThisNameIsLongerThan24Chars=BYTE\n"),
       Inputs(),
       {"S7 check, line 20, T.2nd: S7 rejects the name 2nd: a name starts with a letter or an "
        "underscore and holds only the letters A to Z and a to z (no accented letters), digits and "
        "underscores. Fix: rename it in config.ini (section [T]).",
        "S7 check, line 21, T.ThisNameIsLongerThan24Chars: S7 rejects the name "
        "ThisNameIsLongerThan24Chars: it has 27 characters, at most 24 are allowed. Fix: shorten "
        "it in config.ini (section [T])."}},
      {"TwoTablesOneCode",
       Tables("T=5\nV=5\n", Section("T", "A=WORD\n") + Section("V", "B=WORD\n")),
       Inputs(),
       {"S7 check, line 18, OFFSETS.V: the offset table declares the entry V twice because two "
        "tables share a type code; S7 rejects the block. Fix: in config.ini, section [Tables], "
        "give each table in the block its own type code."}},
      {"Header",
       WithTable("A=WORD\n"),
       With([](GenerationInputs& i) {
         // Each header input breaks one rule: block number 0 lies below 1, the hyphen is no
         // allowed name character, and 16 exceeds the 0 to 15 of a version's second number.
         i.BlockNumber = "0";
         i.BlockName = "AB-CD";
         i.BlockVersion = "1.16";
       }),
       {"S7 check, line 1, DATA_BLOCK: S7 rejects the block number 0: it is a number from 1 to "
        "65535. Fix: give another number (/DB-NR= or the general page).",
        "S7 check, line 2, NAME: S7 rejects the block name AB-CD: it has 1 to 8 characters, only "
        "the letters A to Z and a to z (no accented letters), digits and underscores. Fix: give "
        "another name (/NAME= or the general page).",
        "S7 check, line 3, VERSION: S7 rejects the version 1.16: it is two numbers from 0 to 15 "
        "with a point between them, such as 1.2. Fix: give another version (/VERSION= or the "
        "general page)."}},
      {"BlockTooLarge",
       Tables("Big=12\n",
              Section("Big", "Record=ARRAY\nA=DWORD\n", "Kind=WORD\nLength=DWORD\nStart=DWORD\n")),
       With([](GenerationInputs& i) { i.LogicInput = "20000"; }),
       {"S7 check, line 6, STRUCT: the block is 80016 bytes long; S7 takes at most 65536 (many "
        "S7-300 CPUs less). Fix: give the tables fewer records (/CAMS=, /DEADTIMES=, /ATCAMS=, "
        "/LOGIC=, /DIROUTPUTS= or the counts in the window)."}},
      {"OffsetTableBody",
       "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nT=5\n"
       "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\nExtra=WORD\n" +
           Section("T", "A=WORD\n"),
       Inputs(),
       {"S7 check, line 10, OFFSETS.Offsets.Length: the offset table gives OFFSETS a length of 14 "
        "bytes; S7 makes it 12 bytes long. Fix: in config.ini, section [Offsets], remove the "
        "fields after the three header fields (the offset table declares no others).",
        "S7 check, line 16, OFFSETS.T.Start: the offset table places T at byte 14, S7 at byte 12: "
        "from T on, a cam controller reads 2 bytes off. Fix: make the lengths of the tables before "
        "T agree with S7 (see the warnings on their lengths).",
        "S7 check, line 30, Offsets.Extra: S7 rejects the line: the declaration has no member "
        "Offsets.Extra. Fix: in config.ini, section [Offsets], remove the fields after the three "
        "header fields (the offset table declares no others)."}},
      {"FieldsAfterByteArray",
       Tables("Dirs=15\n", Section("Dirs", "Direction_Cam_N=ARRAY\nTurnDirectionInfo=BYTE\n")),
       Inputs(),
       {"S7 check, line 30, Dirs.Direction_Cam_N[1].TurnDirectionInfo: S7 rejects the line: the "
        "declaration has no member Dirs.Direction_Cam_N[1].TurnDirectionInfo. Fix: in config.ini, "
        "section [Dirs], rename Direction_Cam_N: Korvane declares a field of that name as an array "
        "of bytes, which only the table Direction_Cam_N_Table fills. (and on 5 more lines)"}},
      {"FixedBoundArray",
       WithTable("Mode=BYTE\nSpare=BYTE\nDirection=ARRAY[0..3] OF BYTE\n"),
       Inputs(),
       {"S7 check, line 22, T.Direction: the declaration of Direction lacks its closing ';' "
        "(Korvane writes none after a fixed-bound array); S7 rejects the block. Fix: in "
        "config.ini, section [T], declare the elements of Direction as fields of their own."}},
      {"UnknownType",
       WithTable("A=FOO\n"),
       Inputs(),
       {"S7 check, line 20, T.A: S7 does not know the type FOO. Fix: in config.ini, section [T], "
        "declare A as BOOL, BYTE, WORD or DWORD."}},
      {"RecordArrayInsideRecords",
       Tables("L=12\n", Section("L", "Record=ARRAY\nA=WORD\nInner=ARRAY\nB=WORD\n")),
       Inputs(),
       {"S7 check, line 15, OFFSETS.L.Length: the offset table gives L a length of 8 bytes; S7 "
        "makes it 12 bytes long. Fix: in config.ini, section [L], remove the field Inner of type "
        "ARRAY (a record array inside a record gets no values).",
        "S7 check, line 36, L.Record[1].Inner: S7 rejects FEHLER:ARRAY0: a record array inside a "
        "record gets no values. Fix: in config.ini, section [L], remove the field Inner of type "
        "ARRAY (the fields after a record array are its members). (and on 1 more line)",
        "S7 check, line 37, L.Record[1].B: S7 rejects the line: the declaration has no member "
        "L.Record[1].B. Fix: in config.ini, section [L], remove the field Inner of type ARRAY (a "
        "record array inside a record gets no values). (and on 1 more line)"}},
      {"KeywordsAsNames",
       Tables("T=12\n", Section("T", "Struct=ARRAY\nInt=WORD\nEnd_Struct=WORD\n")),
       Inputs(),
       {"S7 check, line 20, T.Struct: S7 rejects the name Struct: it is a keyword of S7's source "
        "syntax (STL). Fix: rename it in config.ini (section [T]).",
        "S7 check, line 21, T.Struct.Int: S7 rejects the name Int: it is a keyword of S7's source "
        "syntax (STL). Fix: rename it in config.ini (section [T]).",
        "S7 check, line 22, T.Struct.End_Struct: S7 rejects the name End_Struct: it is a keyword "
        "of S7's source syntax (STL). Fix: rename it in config.ini (section [T])."}},
      {"KeywordAsTableName",
       Tables("END_VAR=5\n", Section("END_VAR", "A=WORD\n")),
       Inputs(),
       {"S7 check, line 13, OFFSETS.END_VAR: S7 rejects the name END_VAR: it is a keyword of S7's "
        "source syntax (STL). Fix: rename it in config.ini (section [END_VAR]). (and on 1 more "
        "line)"}},
      {"LongTableNameOnce",
       Tables("ThisTableNameIsLongerThan24=5\n",
              Section("ThisTableNameIsLongerThan24", "A=WORD\n")),
       Inputs(),
       {"S7 check, line 13, OFFSETS.ThisTableNameIsLongerThan24: S7 rejects the name "
        "ThisTableNameIsLongerThan24: it has 27 characters, at most 24 are allowed. Fix: shorten "
        "it in config.ini (section [ThisTableNameIsLongerThan24]). (and on 1 more line)"}},
      {"BadTableNameOnce",
       Tables("Press-1=5\n", Section("Press-1", "A=WORD\n")),
       Inputs(),
       {"S7 check, line 13, OFFSETS.Press-1: S7 rejects the name Press-1: a name starts with a "
        "letter or an underscore and holds only the letters A to Z and a to z (no accented "
        "letters), digits and underscores. Fix: rename it in config.ini (section [Press-1]). (and "
        "on 1 more line)"}},
      {"OffsetTableExtras",
       "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nT=5\n"
       "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\nA=WORD\nB=WORD\nC=BYTE\nD=BYTE\n" +
           Section("T", "A=WORD\n"),
       Inputs(),
       {"S7 check, line 10, OFFSETS.Offsets.Length: the offset table gives OFFSETS a length of 18 "
        "bytes; S7 makes it 12 bytes long. Fix: in config.ini, section [Offsets], remove the "
        "fields after the three header fields (the offset table declares no others).",
        "S7 check, line 16, OFFSETS.T.Start: the offset table places T at byte 18, S7 at byte 12: "
        "from T on, a cam controller reads 6 bytes off. Fix: make the lengths of the tables before "
        "T agree with S7 (see the warnings on their lengths).",
        "S7 check, line 30, Offsets.A: S7 rejects the line: the declaration has no member "
        "Offsets.A. Fix: in config.ini, section [Offsets], remove the fields after the three "
        "header fields (the offset table declares no others). (and on 3 more lines)"}},
      {"NegativeDirectionOutputs",
       Tables("Direction_Cam_N_Table=15\nU=6\n",
              Section("Direction_Cam_N_Table", "Direction_Cam_N=ARRAY\nTurnDirectionInfo=BYTE\n") +
                  Section("U", "A=WORD\n")),
       With([](GenerationInputs& i) { i.DirectionOutputsInput = "-7"; }),
       {"S7 check, line 15, OFFSETS.Direction_Cam_N_Table.Length: S7 rejects W#16#FFFFFFFA: "
        "[Direction_Cam_N_Table] has a negative number of records (-6), which gives the offset "
        "table negative sizes. Fix: give [Direction_Cam_N_Table] a count of 0 or more "
        "(/DIROUTPUTS= or its count in the window). (and on 1 more line)",
        "S7 check, line 21, OFFSETS.U.Start: the offset table places U at byte 12, S7 at byte 18: "
        "from U on, a cam controller reads 6 bytes off. Fix: make the lengths of the tables before "
        "U agree with S7 (see the warnings on their lengths).",
        "S7 check, line 25, Direction_Cam_N_Table.Direction_Cam_N: S7 rejects ARRAY [ 1 .. -6 ] OF "
        "BYTE: an array needs at least one element. Fix: give [Direction_Cam_N_Table] at least one "
        "record (/DIROUTPUTS= or its count in the window)."}},
      {"RecordOfTwoBools",
       Tables("L=12\n", Section("L", "Record=ARRAY\nA=BOOL\nB=BOOL\n")),
       Inputs(),
       {"S7 check, line 15, OFFSETS.L.Length: the offset table gives L a length of 0 bytes; S7 "
        "makes it 4 bytes long. Fix: in config.ini, section [L], add BOOL fields at the end of the "
        "record of Record up to a multiple of eight (6 more), then a pad BYTE (S7 rounds every "
        "record up to an even number of bytes, Korvane counts BOOLs as bits)."}},
      {"BoolBeforeWord",
       WithTable("Flag=BOOL\nCommand=WORD\n"),
       Inputs(),
       {"S7 check, line 15, OFFSETS.T.Length: the offset table gives T a length of 2 bytes; S7 "
        "makes it 4 bytes long. Fix: in config.ini, section [T], add BOOL fields before Command up "
        "to a multiple of eight (7 more), then a pad BYTE (S7 starts Command on an even byte, "
        "Korvane counts BOOLs as bits)."}},
      {"BoolsAtEnd",
       WithTable("Command=WORD\nA=BOOL\nB=BOOL\n"),
       Inputs(),
       {"S7 check, line 15, OFFSETS.T.Length: the offset table gives T a length of 2 bytes; S7 "
        "makes it 4 bytes long. Fix: in config.ini, section [T], add BOOL fields at the end up to "
        "a multiple of eight (6 more), then a pad BYTE (S7 rounds every STRUCT up to an even "
        "number of bytes, Korvane counts BOOLs as bits)."}},
      {"ByteAndBoolsInRecord",
       Tables("L=12\n", Section("L", "Record=ARRAY\nA=BYTE\nB=BOOL\nC=BOOL\n")),
       Inputs(),
       {"S7 check, line 15, OFFSETS.L.Length: the offset table gives L a length of 2 bytes; S7 "
        "makes it 4 bytes long. Fix: in config.ini, section [L], add BOOL fields at the end of the "
        "record of Record up to a multiple of eight (6 more; S7 rounds every record up to whole "
        "bytes, Korvane counts BOOLs as bits)."}},
      {"TwoPadsInOneTable",
       WithTable("Flag=BOOL\nCommand=WORD\nStatus=BYTE\n"),
       Inputs(),
       {"S7 check, line 15, OFFSETS.T.Length: the offset table gives T a length of 3 bytes; S7 "
        "makes it 6 bytes long. Fix: in config.ini, section [T], add BOOL fields before Command up "
        "to a multiple of eight (7 more), then a pad BYTE (S7 starts Command on an even byte, "
        "Korvane counts BOOLs as bits). Fix: in config.ini, section [T], add a pad BYTE at the end "
        "(S7 rounds every STRUCT up to an even number of bytes)."}},
  };
}

class S7CheckCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(S7CheckCaseTest, GivesExactlyTheseWarnings) {
  const Case& c = GetParam();
  // CheckOnlyWarnings expects the check-only generation to return false even when nothing is
  // found, and gives back the English warnings.
  const std::vector<std::string> warnings = test::CheckOnlyWarnings(c.Ini, c.Inputs);
  EXPECT_EQ(warnings, c.Expected);
}

// Instance names come from the case names, which hold only letters, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Rules, S7CheckCaseTest, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return std::string(param.param.Name); });

// The example as the batch run and the window place it, for the counts a user may give.
TEST(S7CheckTest, ExampleGivesNoFindingForAnyUsualCounts) {
  const fs::path examples = fs::path(KORVANE_SOURCE_DIR) / "examples";
  ProgramState state;
  test::LoadTables(test::ReadFile(examples / "config.ini"), state.Tables);
  test::RecordingDialogs dialogs;
  // Imports the example cam file against the example configuration; an empty dialog list confirms
  // that every row was read.
  ImportCamFileArgument(state, (examples / "cams.csv").string(), dialogs);
  ASSERT_TRUE(dialogs.shown.empty());

  // Besides the imported counts, all zeros leave every counted table out, all ones give single
  // records, and the larger set gives bigger tables; the tables are selected anew for each set.
  std::vector<CountTexts> counts = {state.Counts()};
  counts.push_back({"0", "0", "0", "0", "0"});
  counts.push_back({"1", "1", "1", "1", "1"});
  counts.push_back({"250", "64", "96", "100", "32"});
  for (const CountTexts& count : counts) {
    SelectForCounts(state.Tables, count);
    GenerationInputs inputs{"10",
                            "EXAMPLE",
                            "1.2",
                            count.Cams,
                            count.DeadTimes,
                            count.AngleTimeCams,
                            count.Logic,
                            count.DirectionOutputs};
    std::vector<std::string> lines;
    // A fresh S7Review per set keeps findings of one set from counting for the next.
    S7Review review(S7Review::Mode::kCheckOnly);
    GenerateDataBlock(state.Tables, lines, inputs, "", review.Options());
    EXPECT_EQ(review.Warnings(LangRessource("ENGLISH")), std::vector<std::string>{})
        << count.Cams << " cams";
  }
}

// Follows the layout advice of an English warning on the fields of a table body, literally.
void FollowAdvice(const std::string& warning, std::vector<std::string>& body, int& added) {
  // Inserts the fields a layout warning asks for, at the place it names. For 'add BOOL fields
  // before Command up to a multiple of eight (7 more), then a pad BYTE', before is Command, count
  // is 7 and padByte is true, so Fill1 to Fill7 and Pad8 go in front of the Command line.
  const std::string bools = "add BOOL fields ";
  const std::string pad = "add a pad BYTE ";
  const std::string record = "an even number of bytes, for instance with a pad BYTE";
  // Gives the word after lead, up to the next blank, when text starts with lead, else an empty
  // text, which leaves the insertion at the end of the body.
  const auto wordAfter = [](std::string_view text, std::string_view lead) {
    return text.substr(0, lead.size()) == lead
               ? std::string(text.substr(lead.size(), text.find(' ', lead.size()) - lead.size()))
               : std::string();
  };
  // Each pass takes the earliest of the three phrases; std::min of their positions works because
  // npos is the largest value, and npos for all three ends the loop.
  for (std::size_t at = 0;;) {
    const std::size_t next =
        std::min({warning.find(bools, at), warning.find(pad, at), warning.find(record, at)});
    if (next == std::string::npos)
      break;
    std::string_view rest = std::string_view(warning).substr(next);
    std::string before;
    int count = 0;
    // Starts true: the plain pad advice and the record advice each add one pad byte and no BOOLs.
    bool padByte = true;
    if (rest.substr(0, bools.size()) == bools) {
      rest.remove_prefix(bools.size());
      before = wordAfter(rest, "before ");
      count = std::stoi(std::string(rest.substr(rest.find('(') + 1)));
      const std::string_view more = rest.substr(rest.find(" more") + 5);
      // The eighteen characters after ' more' decide whether a pad byte follows the BOOLs; a ';'
      // there, as in '(6 more; S7 rounds', adds BOOLs alone.
      padByte = more.substr(0, 18) == "), then a pad BYTE";
    } else if (rest.substr(0, pad.size()) == pad) {
      before = wordAfter(rest.substr(pad.size()), "before ");
    }
    std::vector<std::string> lines;
    for (int b = 0; b < count; ++b)
      lines.push_back("Fill" + std::to_string(++added) + "=BOOL");
    if (padByte)
      lines.push_back("Pad" + std::to_string(++added) + "=BYTE");
    // Without a before word the lines go to the end of the body, which for a record array is the
    // end of the record, where the record advice asks for them.
    auto where = body.end();
    if (!before.empty()) {
      where = std::find_if(body.begin(), body.end(), [&](const std::string& line) {
        return line.rfind(before + "=", 0) == 0;
      });
      // Advice naming a field that is not in the body ends this helper with a failure that shows
      // the warning.
      ASSERT_NE(where, body.end()) << warning;
    }
    body.insert(where, lines.begin(), lines.end());
    // Moving one past the match lets one warning carry several pieces of advice, as
    // TwoPadsInOneTable does with a pad before Command and another at the end.
    at = next + 1;
  }
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// Every layout advice fixes its table in one round: bodies and records of random fields,
// checked, changed as the warnings say, and checked again, give no finding.
TEST(S7CheckTest, LayoutAdviceFixesInOneRound) {
  // A fixed seed makes the 400 rounds the same on every run, so a failing body can be reproduced.
  std::mt19937 random(23);
  // BOOL is listed three times of six, so about half the drawn fields are BOOLs.
  const char* const types[] = {"BOOL", "BOOL", "BOOL", "BYTE", "WORD", "DWORD"};
  int advised = 0;
  for (int round = 0; round < 400; ++round) {
    // Odd rounds put the fields in the record of the array in L, even rounds in the body of T.
    const bool records = round % 2 == 1;
    std::vector<std::string> body;
    const int fields = 1 + static_cast<int>(random() % 7);
    for (int f = 0; f < fields; ++f)
      body.push_back("F" + std::to_string(f) + "=" + types[random() % std::size(types)]);
    // A lambda, so that the second call builds the ini from the body as FollowAdvice left it.
    const auto ini = [&] {
      return records ? Tables("L=12\n", Section("L", "Record=ARRAY\n" + Joined(body)))
                     : WithTable(Joined(body));
    };
    const std::vector<std::string> before = test::CheckOnlyWarnings(ini(), Inputs());
    int added = 0;
    for (const std::string& warning : before)
      FollowAdvice(warning, body, added);
    // Counts the rounds in which some advice added fields.
    advised += added > 0 ? 1 : 0;
    EXPECT_EQ(test::CheckOnlyWarnings(ini(), Inputs()), std::vector<std::string>{})
        << "before:\n"
        << (before.empty() ? "" : before.front()) << "\nafter:\n"
        << Joined(body);
  }
  // At least 101 of the 400 rounds must have needed advice, so the pass does not rest on bodies
  // that had nothing to change.
  EXPECT_GT(advised, 100);
}

// Record slots repeat their paths but for the indices; each line is still resolved on its
// own: an index beyond the array, an undeclared member and the same member in other letter
// case, amid slots that repeat.
TEST(S7CheckTest, EachRecordSlotLineIsResolvedOnItsOwn) {
  TableList tables;
  // Records of two DWORDs are 8 bytes, already even, so the unedited block gives no finding.
  test::LoadTables(Tables("C=7\n", Section("C", "Cam=ARRAY\nOn=DWORD\nOff=DWORD\n")), tables);
  test::IncludeAll(tables);
  GenerationInputs inputs = Inputs();
  // Four cams give slots 1 to 4, so slot 7 lies beyond the array.
  inputs.CamsInput = "4";
  // The first edit changes only letter case, which the check accepts; the second points past the
  // array and the third names an undeclared member Of, each in a single line amid untouched slots.
  const std::pair<std::string, std::string> edits[] = {
      {"C.Cam[2].On :=", "c.cAM[2].oN :="},
      {"C.Cam[3].Off :=", "C.Cam[7].Off :="},
      {"C.Cam[4].On :=", "C.Cam[4].Of :="},
  };
  std::vector<S7Finding> clean;
  std::vector<S7Finding> edited;
  GenerationOptions options;
  options.Write = false;
  options.Review = [&](const std::vector<std::string>& lines, const TableList& generated) {
    clean = S7Check::Run(lines, generated);
    std::vector<std::string> changed = lines;
    // Every line holding the text is edited; found makes an edit that matches no line fail the
    // test.
    for (const auto& [from, to] : edits) {
      bool found = false;
      for (std::string& entry : changed) {
        if (const std::size_t at = entry.find(from); at != std::string::npos) {
          entry.replace(at, from.size(), to);
          found = true;
        }
      }
      EXPECT_TRUE(found) << from;
    }
    edited = S7Check::Run(changed, generated);
    // Returning true lets the generation finish; Write is off, so no file results.
    return true;
  };
  std::vector<std::string> lines;
  GenerateDataBlock(tables, lines, inputs, "", options);

  EXPECT_TRUE(clean.empty());
  std::vector<std::string> where;
  for (const S7Finding& finding : edited) {
    // Both findings are kUndeclared with no further lines folded in, so lines that differ only by
    // index are not merged into one warning.
    EXPECT_EQ(finding.Kind, S7Finding::Rule::kUndeclared) << finding.Where;
    EXPECT_EQ(finding.MoreLines, 0) << finding.Where;
    where.push_back(finding.Where);
  }
  // The letter-case edit yields no finding; the two that remain come in the order of the edited
  // lines.
  EXPECT_EQ(where, (std::vector<std::string>{"C.Cam[7].Off", "C.Cam[4].Of"}));
}

// The check reads; the file is the same byte for byte with and without it, findings or not.
TEST(S7CheckTest, WarningsNeverChangeTheFile) {
  // A number for a BOOL, an odd-sized T body and a plain 12345 on a WORD give the check values and
  // layouts to report.
  const std::string withFindings = Tables(
      "T=5\nC=7\n", Section("T", "Command=WORD\nProgram=BYTE\nFlag=BOOL:=1\n") +
                        Section("C", "Cam=ARRAY\nOn=DWORD\nActive=BOOL\nWide=WORD:=12345\n"));
  const std::string example = test::ReadFile(fs::path(KORVANE_SOURCE_DIR) / "examples/config.ini");
  for (const std::string& ini : {withFindings, example}) {
    test::TempDir dir;
    std::string files[2];
    std::size_t findings = 0;
    // Run 0 generates without options, run 1 with S7Review's options; both write into the same
    // folder under different names.
    for (int checked = 0; checked < 2; ++checked) {
      TableList tables;
      test::LoadTables(ini, tables);
      test::IncludeAll(tables);
      std::vector<std::string> lines;
      const std::string path = (dir / ("block" + std::to_string(checked) + ".awl")).string();
      S7Review review;
      if (checked == 1) {
        EXPECT_TRUE(GenerateDataBlock(tables, lines, Inputs(), path, review.Options()));
        findings = review.Findings().size();
      } else {
        EXPECT_TRUE(GenerateDataBlock(tables, lines, Inputs(), path));
      }
      files[checked] = test::ReadFile(path);
    }
    // Both configurations must give findings with these inputs, so the byte comparison covers a
    // check that did warn.
    EXPECT_GT(findings, 0u);
    EXPECT_EQ(files[0], files[1]);
  }
}

TEST(S7CheckTest, StrictReviewKeepsTheOldFile) {
  test::TempDir dir;
  const std::string path = (dir / "block.awl").string();
  test::WriteFile(path, "old\r\n");
  TableList tables;
  test::LoadTables(WithTable("Flag=BOOL:=1\n"), tables);
  test::IncludeAll(tables);
  std::vector<std::string> lines;
  S7Review review(S7Review::Mode::kStrict);
  // In strict mode a finding makes the generation return false, and the existing file keeps its
  // content.
  EXPECT_FALSE(GenerateDataBlock(tables, lines, Inputs(), path, review.Options()));
  EXPECT_FALSE(review.Findings().empty());
  EXPECT_EQ(test::ReadFile(path), "old\r\n");
  // The folder holds only the old file, so no second file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(S7CheckTest, WarningsSpeakTheLanguageOfTheInterface) {
  TableList tables;
  test::LoadTables(WithTable(std::string("Flag=BOOL:=1\n") + kSevenBools + "Program=BYTE\n"),
                   tables);
  test::IncludeAll(tables);
  std::vector<std::string> lines;
  S7Review review(S7Review::Mode::kCheckOnly);
  GenerateDataBlock(tables, lines, Inputs(), "", review.Options());
  // The language is given when the texts are asked for, after the generation, so the same findings
  // read in German or English.
  const LangRessource german("DEUTSCH");
  EXPECT_EQ(review.Warnings(german),
            std::vector<std::string>{
                "S7-Pr\xFC"
                "fung, Zeile 20, T.Flag: S7 lehnt die Zahl 1 als Wert eines BOOL ab. Abhilfe: in "
                "der config.ini im Abschnitt [T] Flag den Wert TRUE oder FALSE geben. (und in 1 "
                "weiteren Zeile)"});
  EXPECT_EQ(review.StatusText(german),
            "Die Datei wurde mit 1 Warnung der S7-Pr\xFC"
            "fung erzeugt!");
  EXPECT_EQ(review.StatusText(LangRessource("ENGLISH")),
            "File created with 1 warning of the S7 check");
  // Message puts a heading, a blank line, then the warnings.
  EXPECT_EQ(review.Message(LangRessource("ENGLISH")),
            "The data block has been written. The S7 check warns:\r\n\r\n" +
                review.Warnings(LangRessource("ENGLISH")).front());
}

TEST(S7CheckTest, LiteralsFitTheirTypes) {
  using Fit = S7Literal::Fit;
  using Type = S7Literal::Type;
  const struct {
    Type type;
    const char* literal;
    Fit fit;
  } cases[] = {
      {Type::kBool, "TRUE", Fit::kFits},
      {Type::kBool, "false", Fit::kFits},
      {Type::kBool, "0", Fit::kNumberForBool},
      {Type::kBool, "1", Fit::kNumberForBool},
      {Type::kBool, "B#16#1", Fit::kOtherType},
      {Type::kBool, "yes", Fit::kNotALiteral},
      {Type::kByte, "B#16#0", Fit::kFits},
      {Type::kByte, "B#16#ff", Fit::kFits},
      {Type::kByte, "B#16#100", Fit::kOutOfRange},
      {Type::kByte, "W#16#5", Fit::kOtherType},
      {Type::kByte, "B#16#", Fit::kNotALiteral},
      {Type::kByte, "B#16#1 2", Fit::kNotALiteral},
      {Type::kWord, "W#16#FFFF", Fit::kFits},
      {Type::kWord, "W#16#10000", Fit::kOutOfRange},
      {Type::kWord, "W#16#186A0", Fit::kOutOfRange},
      {Type::kWord, "DW#16#1", Fit::kOtherType},
      {Type::kDword, "DW#16#FFFFFFFF", Fit::kFits},
      {Type::kDword, "W#16#5", Fit::kOtherType},
      {Type::kDword, "DW#16#100000000", Fit::kOutOfRange},
      {Type::kInt, "-32768", Fit::kFits},
      {Type::kInt, "32768", Fit::kOutOfRange},
      {Type::kInt, "W#16#5", Fit::kOtherType},
      {Type::kInt, "FEHLER0", Fit::kErrorWord},
      {Type::kDint, "L#-2147483648", Fit::kFits},
      {Type::kDint, "L#2147483648", Fit::kOutOfRange},
      {Type::kDint, "5", Fit::kOtherType},
      {Type::kReal, "1.0e+2", Fit::kFits},
      {Type::kReal, "1.5", Fit::kFits},
      {Type::kReal, "DW#16#1", Fit::kOtherType},
      {Type::kChar, "'c'", Fit::kFits},
      {Type::kChar, "B#16#63", Fit::kOtherType},
      {Type::kWord, "FEHLER:ARRAY0", Fit::kErrorWord},
  };
  // BOOL takes TRUE or FALSE in any letter case, and 0 and 1 get a result of their own so the
  // warning can name a number given for a BOOL. B#16# without digits, and one with a blank inside,
  // are no literals. FF fits a BYTE and 100 does not; FFFF fits a WORD and 10000 does not. FEHLER
  // words are error words whatever the type. INT takes plain signed decimals, DINT takes them
  // after L#, REAL takes 1.5 or exponent form, CHAR a quoted character.
  for (const auto& c : cases)
    EXPECT_EQ(S7Literal::Check(c.type, c.literal), c.fit) << c.literal;
}

}  // namespace
}  // namespace korvane
