/*
 * Tests TableData: the bits TypeBits adds for a type text and the byte sizes the constructor sums,
 * HeaderSize for the first three fields and Size for the rest. It also covers the bounds kept from
 * fixed-bound arrays, the texts that make construction throw, removal of a tabletype field, and
 * how AssignOffsets and Reset lay out and restore a TableList.
 */
#include "model/TableData.h"

#include <gtest/gtest.h>

#include "model/TableList.h"
#include "platform/ConversionError.h"
#include "scanning/VeskScanner.h"

namespace korvane {
namespace {

using Texts = std::vector<std::string>;

// Names the fields F0, F1 and so on, so each case only has to give its types and optional init
// values.
std::unique_ptr<TableData> MakeTable(const Texts& types, const Texts& initValues = {}) {
  Texts names;
  for (std::size_t i = 0; i < types.size(); ++i)
    names.push_back("F" + std::to_string(i));
  return std::make_unique<TableData>(names, initValues, types);
}

// TypeBits adds the width of BYTE, BOOL, DWORD or WORD, in any letter case, to total. Any other
// text returns total unchanged, including a known word with a blank before or after it.
TEST(TableDataTest, TypeBitsKnowsFourWholeWords) {
  const std::tuple<const char*, std::int64_t, std::int64_t> cases[] = {
      {"BYTE", 0, 8},
      {"bool", 0, 1},
      {"DWord", 0, 32},
      {"word", 5, 21},
      {"WORD ", 5, 5},
      {" WORD", 5, 5},
      {"INT", 7, 7},
      {"REAL", 0, 0},
      {"", 3, 3},
      {"ARRAY", 0, 0},
      {"ARRAY[0..3] OF WORD", 0, 0}};
  for (const auto& [type, total, expected] : cases) {
    EXPECT_EQ(TableData::TypeBits(type, total), expected) << type;
  }
}

// Size is the summed bits after the first three fields, divided by 8 with the remainder dropped.
// WORD, BYTE, BOOL is 25 bits, so 3 bytes; three BOOLs are 3 bits, so 0. A fixed array counts
// elements times element width: 16 x 8 bits gives 16. Record arrays and unknown types add nothing,
// and fields after them still count.
TEST(TableDataTest, SizesSumBitsWithoutAlignment) {
  const std::pair<Texts, std::int32_t> cases[] = {
      {{"WORD", "WORD", "WORD"}, 0},
      {{"WORD", "WORD", "WORD", "BYTE", "BOOL"}, 1},
      {{"WORD", "WORD", "WORD", "BOOL", "BOOL", "BOOL"}, 0},
      {{"WORD", "WORD", "WORD", "WORD", "BYTE", "BOOL"}, 3},
      {{"WORD", "WORD", "WORD", "ARRAY[0..15] OF BYTE"}, 16},
      {{"WORD", "WORD", "WORD", "ARRAY[0..3] OF WORD"}, 8},
      {{"WORD", "WORD", "WORD", "ARRAY[0..3] OF INT"}, 0},
      {{"WORD", "WORD", "WORD", "array [ 0 .. 3 ] of dword"},
       0},  // not "ARRAY[0..": a record array
      {{"WORD", "WORD", "WORD", "ARRAY[0..5]"}, 0},
      {{"WORD", "WORD", "WORD", "ARRAY", "BYTE", "WORD", "WORD"}, 5},
      {{"WORD", "WORD", "WORD", "WORD "}, 0},
  };
  for (const auto& [types, size] : cases) {
    const auto table = MakeTable(types);
    EXPECT_EQ(table->Size, size) << ::testing::PrintToString(types);
    EXPECT_EQ(table->HeaderSize, 6);
  }
}

// HeaderSize 3 comes from 8 + 16 + 1 = 25 bits. Both arrays add 8 bytes each (4 x 16 and 8 x 8
// bits). The bounds and the upper-cased element type are taken from the last array only.
TEST(TableDataTest, FixedBoundArrayKeepsBoundsAndElementOfTheLastOne) {
  const auto table =
      MakeTable({"BYTE", "WORD", "BOOL", "ARRAY[0..3] OF word", "Array[0..7] Of Byte"});
  EXPECT_EQ(table->HeaderSize, 3);
  EXPECT_EQ(table->Size, 8 + 8);
  EXPECT_EQ(table->ArrayLow, 0);
  EXPECT_EQ(table->ArrayHigh, 7);
  EXPECT_EQ(table->ArrayElementType, "BYTE");
  // The type texts themselves stay as written.
  EXPECT_EQ(table->FieldTypes[3], "ARRAY[0..3] OF word");
}

// Two fields or none throw std::runtime_error. A bound that is not a number, or that does not fit,
// throws ConversionError. A wrong closing bracket, or text before ARRAY, throws InvalidTokenTyp.
TEST(TableDataTest, ConstructionFailures) {
  EXPECT_THROW(MakeTable({"WORD", "WORD"}), std::runtime_error);
  EXPECT_THROW(MakeTable({}), std::runtime_error);
  EXPECT_THROW(MakeTable({"WORD", "WORD", "WORD", "ARRAY[0..x] OF BYTE"}), ConversionError);
  EXPECT_THROW(MakeTable({"WORD", "WORD", "WORD", "ARRAY[0..3) OF BYTE"}), InvalidTokenTyp);
  EXPECT_THROW(MakeTable({"WORD", "WORD", "WORD", "X ARRAY[0..3] OF BYTE"}), InvalidTokenTyp);
  EXPECT_THROW(MakeTable({"WORD", "WORD", "WORD", "ARRAY[0..99999999999] OF BYTE"}),
               ConversionError);
}

// The field named tabletype leaves both lists, so the three WORDs left give HeaderSize 6, while
// InitValues keep their text.
TEST(TableDataTest, TableTypeFieldIsRemovedFromNamesAndTypes) {
  const TableData table({"Kind", "tabletype", "Length", "Start"}, {"tabletype=3"},
                        {"WORD", "9", "WORD", "WORD"});
  EXPECT_EQ(table.FieldNames, (Texts{"Kind", "Length", "Start"}));
  EXPECT_EQ(table.FieldTypes, (Texts{"WORD", "WORD", "WORD"}));
  EXPECT_EQ(table.InitValues, (Texts{"tabletype=3"}));
  EXPECT_EQ(table.HeaderSize, 6);
}

TEST(TableDataTest, AssignOffsetsSkipsExcludedTablesAndResetRestores) {
  TableList list;
  list.Append(
      std::make_unique<OffsetData>(Texts{"K", "L", "S"}, Texts{}, Texts{"WORD", "WORD", "WORD"}));
  list.Append(MakeTable({"WORD", "WORD", "WORD", "DWORD"}));
  list.Append(MakeTable({"WORD", "WORD", "WORD", "BYTE", "BYTE"}));
  list.Append(MakeTable({"WORD", "WORD", "WORD", "WORD"}));
  OffsetData& a = *list.Head();
  TableData& b = *a.Next;
  TableData& c = *b.Next;
  TableData& d = *c.Next;
  a.Included = true;
  b.Included = false;
  c.Included = true;
  d.Included = true;
  c.Count = 3;
  c.Size = 6;

  // The head's Size comes out as 18, exactly where its successors start. Excluded b takes the
  // current offset without moving it. c then moves it on by its Size of 6, not by Size times
  // Count, so d starts at 24.
  a.AssignOffsets();
  EXPECT_EQ(a.Offset, 0);
  EXPECT_EQ(a.Size, 18);
  EXPECT_EQ(b.Offset, 18);
  EXPECT_EQ(c.Offset, 18);
  EXPECT_EQ(d.Offset, 24);

  // Reset brings Size back to what the types give, 0 for the head's three WORDs and 2 for c's two
  // BYTEs. It also sets Count to 1 and every Offset to 0, and leaves Included as it was.
  for (TableData* t = &a; t != nullptr; t = t->Next)
    t->Reset();
  EXPECT_EQ(a.Size, 0);
  EXPECT_EQ(c.Size, 2);
  EXPECT_EQ(c.Count, 1);
  for (TableData* t = &a; t != nullptr; t = t->Next)
    EXPECT_EQ(t->Offset, 0);
  EXPECT_TRUE(c.Included);
}

}  // namespace
}  // namespace korvane
