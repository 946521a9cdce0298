/*
 * Checks KindOfField on a table of type texts. The cases expect kFixedArray only for texts that
 * start with "ARRAY[0.." in any letter case, even when nothing follows. Other texts holding
 * "array" anywhere give kRecordArray, and the rest give kPlain.
 */
#include "model/FieldKind.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

// A blank before the bracket, or a lower bound other than 0, is already enough to make the array a
// record array.
TEST(FieldKindTest, ByTheTypeText) {
  const struct {
    const char* Type;
    FieldKind Kind;
  } cases[] = {
      {"WORD", FieldKind::kPlain},
      {"", FieldKind::kPlain},
      {"ARRAY[0..15] OF BYTE", FieldKind::kFixedArray},
      {"array[0..3] of word", FieldKind::kFixedArray},
      {"Array[0..", FieldKind::kFixedArray},
      {"ARRAY [0..3] OF WORD", FieldKind::kRecordArray},
      {"ARRAY[1..3] OF WORD", FieldKind::kRecordArray},
      {"ARRAY", FieldKind::kRecordArray},
      {"ARRAY [ 1 .. 4 ] OF STRUCT", FieldKind::kRecordArray},
      {"xarrayx", FieldKind::kRecordArray},
      {"ARR AY", FieldKind::kPlain},
      {"\xC4RRAY", FieldKind::kPlain},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KindOfField(c.Type), c.Kind) << c.Type;
}

}  // namespace
}  // namespace korvane
