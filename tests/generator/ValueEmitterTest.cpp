/*
 * Tests ValueAssignments, which turns a TableList into CRLF-ended lines of the form "Table.Member
 * := literal;", with a hex literal whose prefix follows the member's type (B#16#, W#16#, DW#16#).
 * Tests build tables in one of two ways: loading a configuration text through test::LoadTables and
 * running OffsetTableDeclaration on the offset table, or using MakeTable with a RecordList whose
 * head becomes the table's Values. BodyValues puts one table behind an excluded offset table and
 * cuts off its three header lines, so most expectations hold only that table's body. The cases
 * trace how Count, TableType, configured values and the records decide each slot's value, and
 * which lines are left out.
 */
#include "generator/ValueEmitter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generator/DeclarationEmitter.h"
#include "generator/GeneratorTestSupport.h"
#include "import/RecordList.h"

namespace korvane {
namespace {

using test::Crlf;
using test::MakeTable;

// The body lines of one table: the offset table is left out and the table's three header
// lines are cut off.
std::string BodyValues(std::unique_ptr<TableData> table) {
  TableList tables;
  // Appended first, the three-WORD offset table becomes the list's Head; because it is excluded it
  // adds no header lines of its own, leaving only the three of the table under test to cut.
  tables.Append(std::make_unique<OffsetData>(std::vector<std::string>{"K", "L", "S"},
                                             std::vector<std::string>{},
                                             std::vector<std::string>{"WORD", "WORD", "WORD"}));
  tables.Head()->Included = false;
  // The table under test must be included, since an excluded table gets no lines at all (see Other
  // in the first test).
  table->Included = true;
  tables.Append(std::move(table));
  std::string text = ValueAssignments(tables, "   ");
  // Each find returns the start of the next CRLF and +2 steps over it, so after three passes
  // headerEnd is the first character of the fourth line, where the body starts.
  std::size_t headerEnd = 0;
  for (int line = 0; line < 3; ++line)
    headerEnd = text.find("\r\n", headerEnd) + 2;
  return text.substr(headerEnd);
}

// Stores each column/value pair into the current row, then CloseRow ends it, so one call gives
// exactly one record.
void StoreRow(RecordList& list, std::vector<std::pair<std::string, std::string>> columns) {
  for (const auto& [column, value] : columns)
    list.Store(column, value);
  list.CloseRow();
}

// Kind 1 is the number given to Offsets under [Tables]; Length 7 is 1 + 2 + 4, the byte widths of
// the BYTE, WORD and DWORD fields; Start is 0 for the first table.
TEST(ValueAssignmentsTest, OnlyTheOffsetTableGivesThreeLines) {
  TableList tables;
  test::LoadTables(
      "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nOther=2\n"
      "[Offsets]\nKind=BYTE\nLength=WORD\nStart=DWORD\n"
      "[Other]\nKind=WORD\nLength=WORD\nStart=WORD\nX=WORD\n",
      tables);
  // Runs on the offset table (Head) before ValueAssignments, as in each test here that expects
  // header values.
  OffsetTableDeclaration(*tables.Head(), tables.TableNamesByType);
  // Every header line carries the prefix of its own field's type; Other is excluded.
  EXPECT_EQ(ValueAssignments(tables, "   "), Crlf("   Offsets.Offsets.Kind := B#16#1;\n"
                                                  "   Offsets.Offsets.Length := W#16#7;\n"
                                                  "   Offsets.Offsets.Start := DW#16#0;\n"));
}

// Length C is 12, two groups of three two-byte WORD fields, one for Offsets and one for Empty;
// Empty has no members past its header, so its Length is 0, it starts at byte 12 and its Kind is
// its [Tables] number 5.
TEST(ValueAssignmentsTest, HeaderOnlyTableGivesOnlyItsHeaderLines) {
  TableList tables;
  test::LoadTables(
      "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nEmpty=5\n"
      "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "[Empty]\nKind=WORD\nLength=WORD\nStart=WORD\n",
      tables);
  // A loaded table other than the offset table must be switched on here before it gets any lines.
  test::FindTable(tables, "Empty").Included = true;
  OffsetTableDeclaration(*tables.Head(), tables.TableNamesByType);
  EXPECT_EQ(ValueAssignments(tables, "   "), Crlf("   Offsets.Offsets.Kind := W#16#1;\n"
                                                  "   Offsets.Offsets.Length := W#16#C;\n"
                                                  "   Offsets.Offsets.Start := W#16#0;\n"
                                                  "   Offsets.Empty.Kind := W#16#5;\n"
                                                  "   Offsets.Empty.Length := W#16#0;\n"
                                                  "   Offsets.Empty.Start := W#16#C;\n"));
}

TEST(ValueAssignmentsTest, PlainFieldsSeeTheFirstRecordAndSlotsWalkTheList) {
  // Members before the ARRAY marker are plain and take the first record's value; members after it
  // repeat in each of Count slots, with slot j reading row j.
  auto table = MakeTable("T", {"Mode", "Cam", "On"}, {"BYTE", "ARRAY", "WORD"});
  table->TableType = 3;
  table->Count = 3;
  RecordList list;
  for (const char* on : {"1", "2", "3", "4", "5"})
    StoreRow(list, {{"Mode", "7"}, {"On", on}});
  table->Values = list.Head();
  // Five rows, three slots: rows 4 and 5 are not written.
  EXPECT_EQ(BodyValues(std::move(table)), Crlf("   T.Mode := B#16#7;\n"
                                               "   T.Cam[1].On := W#16#1;\n"
                                               "   T.Cam[2].On := W#16#2;\n"
                                               "   T.Cam[3].On := W#16#3;\n"));
}

// Slot 1 writes the row's 100 and 200 as 64 and C8; slot 2, the list's empty closing record,
// writes Output 0 and On/Off 14 and 16 (20 and 22); slots 3 and 4 take the configured Output 5 and
// zeros.
TEST(ValueAssignmentsTest, TypeSevenSlotsPastTheRowsUseFallbackThenConfiguredValues) {
  auto table = MakeTable("T", {"Cam", "Output", "On", "Off", "Active"},
                         {"ARRAY", "BYTE", "WORD", "WORD", "BOOL"}, {"Output=5"});
  table->TableType = 7;
  table->Count = 4;
  RecordList list;
  StoreRow(list, {{"Output", "2"}, {"On", "100"}, {"Off", "200"}});
  table->Values = list.Head();
  // Slot 1: the row (the configured Output wins); slot 2: the empty closing record; slots
  // 3 and 4: no record. The BOOL member gets no line in any slot.
  EXPECT_EQ(BodyValues(std::move(table)), Crlf("   T.Cam[1].Output := B#16#5;\n"
                                               "   T.Cam[1].On := W#16#64;\n"
                                               "   T.Cam[1].Off := W#16#C8;\n"
                                               "   T.Cam[2].Output := B#16#0;\n"
                                               "   T.Cam[2].On := W#16#14;\n"
                                               "   T.Cam[2].Off := W#16#16;\n"
                                               "   T.Cam[3].Output := B#16#5;\n"
                                               "   T.Cam[3].On := W#16#0;\n"
                                               "   T.Cam[3].Off := W#16#0;\n"
                                               "   T.Cam[4].Output := B#16#5;\n"
                                               "   T.Cam[4].On := W#16#0;\n"
                                               "   T.Cam[4].Off := W#16#0;\n"));
}

TEST(ValueAssignmentsTest, SlotLinesThatDoNotReadAsNumbersAreLeftOut) {
  // Output 'abc' reads as no number, and Flag and Set are BOOL, so of the six members after Cam
  // only On, Off and Kind get a line.
  auto table =
      MakeTable("T", {"Cam", "Output", "On", "Off", "Flag", "Set", "Kind"},
                {"ARRAY", "BYTE", "WORD", "DWORD", "BOOL", "BOOL", "INT"}, {"Off=10", "Set=1"});
  table->TableType = 3;
  table->Count = 1;
  RecordList list;
  StoreRow(list, {{"Output", "abc"}, {"On", "-1"}, {"Flag", "yes"}, {"Kind", "$1F"}});
  table->Values = list.Head();
  // A configured 10 is written in hexadecimal here (the declaration keeps the text).
  EXPECT_EQ(BodyValues(std::move(table)), Crlf("   T.Cam[1].On := W#16#FFFFFFFF;\n"
                                               "   T.Cam[1].Off := DW#16#A;\n"
                                               "   T.Cam[1].Kind := FEHLER1F;\n"));
}

TEST(ValueAssignmentsTest, SlotValuesOfAnySpellingOfDigitsAreWritten) {
  struct Case {
    const char* imported;
    const char* literal;  // empty: the line is left out
  };
  // 4294967295 is the largest DWORD. Leading zeros and a plus sign do not change a value, so
  // 2147483648 in any spelling becomes 80000000, while 4294967296, one past the top, gives no
  // line, and neither does '12a'.
  const Case cases[] = {
      {"2147483648", "DW#16#80000000"},
      {"000002147483648", "DW#16#80000000"},
      {"0004294967295", "DW#16#FFFFFFFF"},
      {"00000000000000000000001", "DW#16#1"},
      {"+4294967295", "DW#16#FFFFFFFF"},
      {"0000", "DW#16#0"},
      {"4294967296", ""},
      {"00004294967296", ""},
      {"12a", ""},
  };
  for (const Case& c : cases) {
    auto table = MakeTable("T", {"Cam", "On"}, {"ARRAY", "DWORD"});
    table->TableType = 3;
    table->Count = 1;
    RecordList list;
    StoreRow(list, {{"On", c.imported}});
    table->Values = list.Head();
    // An empty literal means BodyValues must return an empty string, not a line without a value.
    const std::string expected =
        *c.literal == '\0' ? "" : "   T.Cam[1].On := " + std::string(c.literal) + ";\r\n";
    EXPECT_EQ(BodyValues(std::move(table)), expected) << c.imported;
  }
}

TEST(ValueAssignmentsTest, DirectionTableNameMatchesInAnyLetterCase) {
  // The name is all upper case, yet the slots still read the column TurnDirectionInfo; with Count
  // 1, slot 1 has the row and slots 2 to 6 are written as 0 to fill one group of six.
  auto table = MakeTable("DIRECTION_CAM_N_TABLE", {"Direction_Cam_N", "Dir"}, {"ARRAY", "BYTE"});
  table->Count = 1;
  RecordList list;
  StoreRow(list, {{"TurnDirectionInfo", "2"}});
  table->Values = list.Head();
  std::string expected = "   DIRECTION_CAM_N_TABLE.Direction_Cam_N[1] := B#16#2;\r\n";
  for (int j = 2; j <= 6; ++j)
    expected +=
        "   DIRECTION_CAM_N_TABLE.Direction_Cam_N[" + std::to_string(j) + "] := B#16#0;\r\n";
  EXPECT_EQ(BodyValues(std::move(table)), expected);
}

TEST(ValueAssignmentsTest, NoSlotsForCountZeroOrBelow) {
  // Values is never set, so Mode is written as 0; a Count of 0 or below writes no slot, even a
  // negative one.
  for (const std::int32_t count : {0, -6}) {
    auto table = MakeTable("T", {"Mode", "Cam", "On"}, {"BYTE", "ARRAY", "WORD"});
    table->Count = count;
    EXPECT_EQ(BodyValues(std::move(table)), Crlf("   T.Mode := B#16#0;\n")) << count;
  }
}

TEST(ValueAssignmentsTest, FixedBoundArrayWritesEveryElementAndEndsTheTable) {
  // An ARRAY[lo..hi] bound writes one element line from lo to hi, here 0 to 3, without any record;
  // the member After that follows the array gets no line.
  auto table = MakeTable("F", {"Mode", "Direction", "After"},
                         {"BYTE", "ARRAY[0..3] OF BYTE", "WORD"}, {"Mode=1"});
  EXPECT_EQ(BodyValues(std::move(table)), Crlf("   F.Mode := B#16#1;\n"
                                               "   F.Direction[0] := B#16#0;\n"
                                               "   F.Direction[1] := B#16#0;\n"
                                               "   F.Direction[2] := B#16#0;\n"
                                               "   F.Direction[3] := B#16#0;\n"));

  // ArrayLow 4 puts the low bound above the high bound 3, so no element line is written, and After
  // still gets none.
  auto reversed = MakeTable("F", {"Direction", "After"}, {"ARRAY[0..3] OF WORD", "WORD"});
  reversed->ArrayLow = 4;
  EXPECT_EQ(BodyValues(std::move(reversed)), "");
}

TEST(ValueAssignmentsTest, DirectionTableFillsGroupsOfSixFromTheDirectionColumn) {
  // Count 7 rounds up to 12, the next multiple of six: slots 1 and 2 take the two rows, slots 3 to
  // 7 have no row and give 0, and slots 8 to 12 lie past Count and take the configured Dir=9.
  auto table =
      MakeTable("Direction_Cam_N_Table", {"Direction_Cam_N", "Dir"}, {"ARRAY", "BYTE"}, {"Dir=9"});
  table->TableType = 8;
  table->Count = 7;
  RecordList list;
  StoreRow(list, {{"TurnDirectionInfo", "1"}});
  StoreRow(list, {{"TurnDirectionInfo", "2"}});
  table->Values = list.Head();
  // Slots up to Count read the column TurnDirectionInfo; slots 8 to 12 the member's name.
  std::string expected;
  const char* values[] = {"1", "2", "0", "0", "0", "0", "0", "9", "9", "9", "9", "9"};
  for (int j = 1; j <= 12; ++j) {
    expected += "   Direction_Cam_N_Table.Direction_Cam_N[" + std::to_string(j) + "] := B#16#" +
                values[j - 1] + ";\r\n";
  }
  EXPECT_EQ(BodyValues(std::move(table)), expected);
}

TEST(ValueAssignmentsTest, DirectionTableWritesOneLinePerMemberForEachElement) {
  // Each element is written once per member under the same index with no member name, each in its
  // own width with the configured TurnDirectionInfo=3, so six elements give twelve lines.
  auto table = MakeTable("Direction_Cam_N_Table", {"Direction_Cam_N", "A", "B"},
                         {"ARRAY", "BYTE", "WORD"}, {"TurnDirectionInfo=3"});
  table->Count = 6;
  std::string expected;
  for (int j = 1; j <= 6; ++j) {
    const std::string head = "   Direction_Cam_N_Table.Direction_Cam_N[" + std::to_string(j);
    expected += head + "] := B#16#3;\r\n" + head + "] := W#16#3;\r\n";
  }
  EXPECT_EQ(BodyValues(std::move(table)), expected);
}

TEST(ValueAssignmentsTest, BoolMembersGetNoSlotLinesWhateverTheirValue) {
  // Configured, imported and fallback values alike: S7 takes no number for a BOOL.
  auto cams =
      MakeTable("T", {"Cam", "On", "Active", "Set"}, {"ARRAY", "WORD", "BOOL", "bool"}, {"Set=1"});
  // Slot 1's On comes from the row and slot 2's 20 (W#16#14) is the type 7 fallback; Active and
  // Set get no line, and the lower-case 'bool' counts as BOOL too.
  cams->TableType = 7;
  cams->Count = 2;
  RecordList list;
  StoreRow(list, {{"On", "1"}, {"Active", "1"}});
  cams->Values = list.Head();
  EXPECT_EQ(BodyValues(std::move(cams)), Crlf("   T.Cam[1].On := W#16#1;\n"
                                              "   T.Cam[2].On := W#16#14;\n"));

  // A direction table whose only member is a BOOL writes nothing, not even for its six elements.
  auto direction = MakeTable("Direction_Cam_N_Table", {"Direction_Cam_N", "Flag"},
                             {"ARRAY", "BOOL"}, {"Flag=0"});
  direction->Count = 6;
  EXPECT_EQ(BodyValues(std::move(direction)), "");
}

}  // namespace
}  // namespace korvane
