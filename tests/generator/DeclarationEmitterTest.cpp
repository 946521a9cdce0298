/*
 * Checks the text that TableDeclaration and OffsetTableDeclaration build for one table, and the
 * state those calls leave on it. Each test either makes a table with MakeTable (three WORD header
 * fields, then the body) or loads configuration text. It then sets Count, Values or Included as
 * the case needs and compares the result with CR LF text built by Expected. The calls also write
 * back to the tables: declared array types replace FieldTypes entries, InStruct ends false and the
 * offset declaration assigns Offset, so some tests inspect those fields afterwards.
 */
#include "generator/DeclarationEmitter.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generator/GenerationError.h"
#include "generator/GeneratorTestSupport.h"
#include "import/RecordList.h"
#include "model/TableData.h"

namespace korvane {
namespace {

using test::Crlf;
using test::MakeTable;

// The STRUCT text of a table without the final CR LF, from LF-separated lines.
std::string Expected(std::string_view lines) {
  // Every line of the expected text, the last included, must end in LF. Crlf then makes the text
  // end in CR LF, and the erase drops exactly those two characters. An empty argument would make
  // erase start past the end and throw std::out_of_range.
  std::string text = Crlf(lines);
  text.erase(text.size() - 2);
  return text;
}

TEST(DeclarationTest, HeaderOnlyTableIsItsStructAndClosingLine) {
  // With an empty body only Kind, Length and Start exist, and the expected text shows that these
  // header fields get no member lines of their own.
  const auto ownedTable = MakeTable("Empty", {}, {});
  TableData& table = *ownedTable;
  EXPECT_EQ(TableDeclaration(table), Expected("  Empty : STRUCT\n  END_STRUCT ;\n"));
}

TEST(DeclarationTest, RecordArrayTakesEveryLaterFieldAndNests) {
  // Body fields follow the three header fields, so A is index 3, R 4, M 5, Inner 6 and N 7. The
  // unbounded "array of words" type is declared like the bare ARRAY, as a nested record array.
  // Only M has a configured value, so it shows B#16#1 while A and N show 0.
  const auto ownedTable = MakeTable("T", {"A", "R", "M", "Inner", "N"},
                                    {"WORD", "ARRAY", "BYTE", "array of words", "WORD"}, {"M=1"});
  TableData& table = *ownedTable;
  // Count sets the upper bound of every record array, the nested Inner as well as R.
  table.Count = 2;
  EXPECT_EQ(TableDeclaration(table), Expected("  T : STRUCT\n"
                                              "   A : WORD := W#16#0;\n"
                                              "   R : ARRAY [ 1 .. 2 ] OF STRUCT\n"
                                              "    M : BYTE := B#16#1;\n"
                                              "    Inner : ARRAY [ 1 .. 2 ] OF STRUCT\n"
                                              "     N : WORD := W#16#0;\n"
                                              "    END_STRUCT ;\n"
                                              "   END_STRUCT ;\n"
                                              "  END_STRUCT ;\n"));
  // The declared types replace the configured ones and are declared afresh next time.
  EXPECT_EQ(table.FieldTypes[4], "ARRAY [ 1 .. 2 ] OF STRUCT");
  // Index 6 is Inner, since indices count the three header fields first.
  EXPECT_EQ(table.FieldTypes[6], "ARRAY [ 1 .. 2 ] OF STRUCT");
  // InStruct is back to false once the declaration returns, so the next declaration starts outside
  // any record array.
  EXPECT_FALSE(table.InStruct);

  // A Count of zero is written as it stands, giving the bound 1 .. 0. This second call on the same
  // table, whose FieldTypes were rewritten above, keeps the same layout.
  table.Count = 0;
  EXPECT_EQ(TableDeclaration(table), Expected("  T : STRUCT\n"
                                              "   A : WORD := W#16#0;\n"
                                              "   R : ARRAY [ 1 .. 0 ] OF STRUCT\n"
                                              "    M : BYTE := B#16#1;\n"
                                              "    Inner : ARRAY [ 1 .. 0 ] OF STRUCT\n"
                                              "     N : WORD := W#16#0;\n"
                                              "    END_STRUCT ;\n"
                                              "   END_STRUCT ;\n"
                                              "  END_STRUCT ;\n"));
}

TEST(DeclarationTest, DirectionCamFieldIsAByteArrayAndEndsTheTable) {
  // Direction_Cam_N is body field 3, and Count 6 makes its ARRAY an ARRAY [ 1 .. 6 ] OF BYTE. The
  // expected text shows that neither TurnDirectionInfo nor After gets a line after it.
  const auto ownedTable =
      MakeTable("Direction_Cam_N_Table", {"Direction_Cam_N", "TurnDirectionInfo", "After"},
                {"ARRAY", "BYTE", "WORD"});
  TableData& table = *ownedTable;
  table.Count = 6;
  EXPECT_EQ(TableDeclaration(table), Expected("  Direction_Cam_N_Table : STRUCT\n"
                                              "   Direction_Cam_N : ARRAY [ 1 .. 6 ] OF BYTE;\n"
                                              "  END_STRUCT ;\n"));
  // The stored type keeps the trailing semicolon of the declared line.
  EXPECT_EQ(table.FieldTypes[3], "ARRAY [ 1 .. 6 ] OF BYTE;");

  // Only the exact name makes the byte array.
  for (const char* name : {"My_Direction_Cam_N", "direction_cam_n"}) {
    // With any other spelling the field is an ordinary record array. Its member TurnDirectionInfo
    // has no configured value and so shows B#16#0.
    const auto ownedOther = MakeTable("D", {name, "TurnDirectionInfo"}, {"ARRAY", "BYTE"});
    TableData& other = *ownedOther;
    other.Count = 6;
    EXPECT_EQ(TableDeclaration(other), Expected(std::string("  D : STRUCT\n   ") + name +
                                                " : ARRAY [ 1 .. 6 ] OF STRUCT\n"
                                                "    TurnDirectionInfo : BYTE := B#16#0;\n"
                                                "   END_STRUCT ;\n"
                                                "  END_STRUCT ;\n"));
  }
}

TEST(DeclarationTest, FixedBoundArrayHasNoValueAndEndsTheTable) {
  // The lower-case "array[0..15] of byte" is rewritten with spaced upper-case bounds and gets no
  // initial value and no semicolon. The field After that follows it is left out.
  const auto ownedTable = MakeTable("F", {"Mode", "Direction", "After"},
                                    {"BYTE", "array[0..15] of byte", "WORD"}, {"Mode=1"});
  TableData& table = *ownedTable;
  EXPECT_EQ(TableDeclaration(table), Expected("  F : STRUCT\n"
                                              "   Mode : BYTE := B#16#1;\n"
                                              "   Direction : ARRAY [ 0 .. 15 ] OF BYTE\n"
                                              "  END_STRUCT ;\n"));
}

TEST(DeclarationTest, TypesAreUpperCasedAndUnsupportedOnesCarryTheErrorWord) {
  // Types are upper-cased but not trimmed, so "word " yields WORD followed by two spaces before
  // :=. INT and REAL have no literal prefix, so the error word FEHLER stands before the value: 5
  // from X=5, and 0 for Z. The entry "b= true" matches field B despite the case and is trimmed and
  // upper-cased to TRUE.
  const auto ownedTable = MakeTable("U", {"X", "Y", "Z", "W", "B"},
                                    {"int", "word ", "Real", "dword", "Bool"}, {"X=5", "b= true"});
  TableData& table = *ownedTable;
  EXPECT_EQ(TableDeclaration(table), Expected("  U : STRUCT\n"
                                              "   X : INT := FEHLER5;\n"
                                              "   Y : WORD  := W#16#0;\n"
                                              "   Z : REAL := FEHLER0;\n"
                                              "   W : DWORD := DW#16#0;\n"
                                              "   B : BOOL := TRUE;\n"
                                              "  END_STRUCT ;\n"));
}

TEST(DeclarationTest, PlainFieldsShowTheFirstRecordAndMembersConfiguredValuesOnly) {
  const auto ownedTable =
      MakeTable("I", {"Mode", "Flag", "R", "On"}, {"BYTE", "BOOL", "ARRAY", "WORD"}, {"On=10"});
  TableData& table = *ownedTable;
  // Type code 3 with imported records. Plain fields take the first record, so Mode shows 7 rather
  // than the second row's 8, and Flag's 1 becomes TRUE. The record array member On shows its
  // configured 10 written after W#16# as it stands, not the imported 100.
  table.TableType = 3;
  table.Count = 2;
  RecordList list;
  list.Store("Mode", "7");
  list.Store("Flag", "1");
  list.Store("On", "100");
  list.CloseRow();
  list.Store("Mode", "8");
  list.CloseRow();
  table.Values = list.Head();
  EXPECT_EQ(TableDeclaration(table), Expected("  I : STRUCT\n"
                                              "   Mode : BYTE := B#16#7;\n"
                                              "   Flag : BOOL := TRUE;\n"
                                              "   R : ARRAY [ 1 .. 2 ] OF STRUCT\n"
                                              "    On : WORD := W#16#10;\n"
                                              "   END_STRUCT ;\n"
                                              "  END_STRUCT ;\n"));
}

TEST(DeclarationTest, BoolPlainFieldWithImportedNonIntegerFails) {
  // A single BOOL field, and one imported record whose text "yes" is not an integer.
  const auto ownedTable = MakeTable("Control", {"Acknowledge"}, {"BOOL"});
  TableData& table = *ownedTable;
  RecordList list;
  list.Store("Acknowledge", "yes");
  list.CloseRow();
  table.Values = list.Head();
  try {
    TableDeclaration(table);
    FAIL() << "no failure";
  } catch (const GenerationError& e) {
    EXPECT_STREQ(e.what(), "Table Control, field Acknowledge: 'yes' is not a valid integer value");
  }
  // Even when the declaration throws, InStruct is left false.
  EXPECT_FALSE(table.InStruct);
}

TEST(OffsetDeclarationTest, EntriesForIncludedTablesWithAssignedOffsets) {
  TableList tables;
  test::LoadTables(
      "[Options]\nLANGUAGE=ENGLISH\nVersion=1.4\n"
      "[Tables]\nTabell\xE4=1\nA=2\nB=4\nC=2\nD=15\n"
      "[Tabell\xE4]\nKind=BYTE\nLength=DWORD\nStart=WORD\n"
      "[A]\nKind=WORD\nLength=WORD\nStart=WORD\nData=ARRAY[0..25] OF BYTE\n"
      "[B]\nKind=WORD\nLength=WORD\nStart=WORD\nX=WORD\n"
      "[C]\nKind=WORD\nLength=WORD\nStart=WORD\nV=DWORD\n"
      "[D]\nKind=WORD\nLength=WORD\nStart=WORD\n",
      tables);
  // The offset table itself is first in the list and is the one declared. B stays excluded and so
  // gets no entry of its own.
  test::FindTable(tables, "A").Included = true;
  test::FindTable(tables, "C").Included = true;
  test::FindTable(tables, "D").Included = true;

  // Header sizes 7 + 6 + 6 + 6 = 25 (19h); A holds 26 bytes (1Ah), C 4. The excluded B
  // starts where C starts. Both tables of code 2 are named after C, the later one.
  EXPECT_EQ(OffsetTableDeclaration(*tables.Head(), tables.TableNamesByType),
            Expected("  TABELL\xE4: STRUCT\n"
                     "   Tabell\xE4 : STRUCT\n"
                     "    Kind : BYTE := W#16#1;\n"
                     "    Length : DWORD :=DW#16#19;\n"
                     "    Start : WORD :=W#16#0;\n"
                     "   END_STRUCT ;\n"
                     "   C : STRUCT\n"
                     "    Kind : WORD := W#16#2;\n"
                     "    Length : WORD :=W#16#1A;\n"
                     "    Start : WORD :=W#16#19;\n"
                     "   END_STRUCT ;\n"
                     "   C : STRUCT\n"
                     "    Kind : WORD := W#16#2;\n"
                     "    Length : WORD :=W#16#4;\n"
                     "    Start : WORD :=W#16#33;\n"
                     "   END_STRUCT ;\n"
                     "   D : STRUCT\n"
                     "    Kind : WORD := W#16#F;\n"
                     "    Length : WORD :=W#16#0;\n"
                     "    Start : WORD :=W#16#37;\n"
                     "   END_STRUCT ;\n"
                     "  END_STRUCT ;\n"));
  // C starts after the offset table's 25 bytes and A's 26, at 51 (33h), and D at 51 + 4 = 55
  // (37h). B, though excluded, is given the same offset of 51.
  EXPECT_EQ(test::FindTable(tables, "B").Offset, 51);
  EXPECT_EQ(test::FindTable(tables, "C").Offset, 51);
}

TEST(OffsetDeclarationTest, TypeCodeWithoutEntryFails) {
  TableList tables;
  test::LoadTables(test::kWorkedExampleIni, tables);
  test::FindTable(tables, "Process").Included = true;
  // TableNamesByType holds no name for type code 26, so the declaration throws.
  test::FindTable(tables, "Process").TableType = 26;
  EXPECT_THROW(OffsetTableDeclaration(*tables.Head(), tables.TableNamesByType), GenerationError);
}

}  // namespace
}  // namespace korvane
