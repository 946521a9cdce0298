/*
 * Checks RecordList, a chain of TableValue records linked by Next whose last record is an empty
 * one still open for fields. Store writes into that open record, CloseRow ends it and opens a
 * fresh empty record behind it, and Head and AppendPosition give the first and the open record.
 */
#include "import/RecordList.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

TEST(RecordListTest, NewListIsOneEmptyRecord) {
  const RecordList list;
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_EQ(list.Head()->Fields.PairCount(), 0);
  EXPECT_EQ(list.Head()->Next, nullptr);
  // With no row closed yet, the first record is also the open one that Store writes into.
  EXPECT_EQ(list.Head(), &list.AppendPosition());
}

TEST(RecordListTest, ClosedRowsEndWithAnEmptyRecordAndNeverMove) {
  RecordList list;
  const TableValue* head = list.Head();
  list.Store("ProgNo", "1");
  list.CloseRow();
  list.Store("ProgNo", "2");
  list.Store("progno", "3");
  list.CloseRow();
  const TableValue* first = list.Head();
  const TableValue* second = first->Next;
  ASSERT_NE(second, nullptr);
  const TableValue* last = second->Next;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(first, head);
  EXPECT_EQ(first->Fields.Lookup("ProgNo"), "1");
  EXPECT_EQ(second->Fields.Lookup("ProgNo"), "2");
  EXPECT_EQ(last->Fields.PairCount(), 0);
  // A key the record does not hold reads back as the text nil, not as an empty string.
  EXPECT_EQ(last->Fields.Lookup("ProgNo"), "nil");
  EXPECT_EQ(last->Next, nullptr);
  EXPECT_EQ(&list.AppendPosition(), last);

  // Many more rows leave the early records where they were.
  for (int i = 0; i < 10000; ++i)
    list.CloseRow();
  // Pointers taken before 10000 more rows still name the same records, so growing the chain never
  // moves records already written.
  EXPECT_EQ(list.Head(), head);
  EXPECT_EQ(head->Next, second);
  // Size counts the open record too: 1 at the start, plus 2 closed rows, plus 10000 more, gives
  // 10003.
  EXPECT_EQ(list.Size(), 10003u);
}

TEST(RecordListTest, KeepsValuesLargerThanABlock) {
  RecordList list;
  const std::string big(5'000'000, 'v');
  list.Store("Small", "1");
  list.CloseRow();
  list.Store("Big", big);
  list.CloseRow();
  list.Store("After", "2");
  list.CloseRow();
  const TableValue* first = list.Head();
  EXPECT_EQ(first->Fields.Lookup("Small"), "1");
  EXPECT_EQ(first->Next->Fields.Lookup("Big"), big);
  EXPECT_EQ(first->Next->Next->Fields.Lookup("After"), "2");
  // The 5,000,000-character value is kept whole, and Size is 1 plus the 3 closed rows.
  EXPECT_EQ(list.Size(), 4u);
}

}  // namespace
}  // namespace korvane
