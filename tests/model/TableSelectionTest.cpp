/*
 * Tests how tables of a TableList are included. SelectForCounts sets every table from a list of
 * count texts in one call, while SelectForInput switches only the codes that belong to one input.
 * FindTypeCode maps a table code to its rules and falls back to kOtherTypeCode. The fixture builds
 * an offset-table head and one table for each listed code, all excluded except the head.
 */
#include "model/TableSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace korvane {
namespace {

// The offset table, then one table per code, all excluded but the head.
class TableSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables_.Append(std::make_unique<OffsetData>(kHeader, std::vector<std::string>{}, kTypes));
    tables_.Head()->Included = true;
    // Code 1 is left to the head, which is why every expected list starts with 1; 9 and 25 are
    // codes FindTypeCode does not list.
    for (const std::int32_t code : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 25}) {
      auto table = std::make_unique<TableData>(kHeader, std::vector<std::string>{}, kTypes);
      table->TableType = code;
      tables_.Append(std::move(table));
    }
  }

  std::vector<std::int32_t> Included() const {
    std::vector<std::int32_t> codes;
    for (const TableData* t = tables_.Head(); t != nullptr; t = t->Next) {
      if (t->Included)
        codes.push_back(t->TableType);
    }
    return codes;
  }

  const std::vector<std::string> kHeader = {"a", "b", "c"};
  // Three WORD fields, since construction throws with two.
  const std::vector<std::string> kTypes = {"WORD", "WORD", "WORD"};
  TableList tables_;
};

// Each call sets tables both ways: the third call switches off what the second switched on. Codes
// 5 and 6 stay included whatever the counts say. A hex text such as $1A, or a leading +, counts as
// a number; negative, non-numeric, zero, trailing-blank and empty texts count as none.
TEST_F(TableSelectionTest, ChoosesAsTheWindowDoesAtStart) {
  SelectForCounts(tables_, CountTexts{});
  EXPECT_EQ(Included(), (std::vector<std::int32_t>{1, 5, 6}));
  SelectForCounts(tables_, CountTexts{"3", "$1A", "00", "1", "+5"});
  EXPECT_EQ(Included(), (std::vector<std::int32_t>{1, 4, 5, 6, 7, 11, 12, 15}));
  SelectForCounts(tables_, CountTexts{"-4", "abc", "0", "5 ", ""});
  EXPECT_EQ(Included(), (std::vector<std::int32_t>{1, 5, 6}));
}

// For direction outputs, x and a 0 with a leading blank still include code 15; among these texts
// only a plain 0 leaves it out. For dead times, a trailing blank leaves code 4 out.
TEST_F(TableSelectionTest, EachInputSwitchesItsOwnCodesOnly) {
  const struct {
    CountInput Input;
    const char* Text;
    std::vector<std::int32_t> Included;
  } cases[] = {
      {CountInput::kCams, "12", {1, 7}},
      {CountInput::kAngleTimeCams, "1", {1, 11}},
      {CountInput::kDirectionOutputs, "x", {1, 15}},
      {CountInput::kDirectionOutputs, " 0", {1, 15}},
      {CountInput::kLogic, "$1A", {1, 12}},
      {CountInput::kDeadTimes, "2", {1, 4}},
      {CountInput::kCams, "0", {1}},
      {CountInput::kDirectionOutputs, "0", {1}},
      {CountInput::kDeadTimes, "2 ", {1}},
  };
  for (const auto& c : cases) {
    // Only the tables after the head are cleared, so each case starts with the head alone.
    for (TableData* t = tables_.Head()->Next; t != nullptr; t = t->Next)
      t->Included = false;
    SelectForInput(tables_, c.Input, c.Text);
    EXPECT_EQ(Included(), c.Included) << c.Text;
    // Selecting for one input also resets the list's table cursor.
    EXPECT_EQ(tables_.TableCursor, nullptr);
  }
}

TEST_F(TableSelectionTest, TheCamCountClearsTheSingleturnCamsWhateverItSays) {
  for (const char* text : {"12", "0", "abc"}) {
    tables_.SetIncluded(3, true);
    SelectForInput(tables_, CountInput::kCams, text);
    const std::vector<std::int32_t> included = Included();
    EXPECT_EQ(std::count(included.begin(), included.end(), 3), 0) << text;
  }
}

// For unlisted codes FindTypeCode returns the very kOtherTypeCode object, compared here by
// address. This includes 9 and 25, which the selection fixture does use.
TEST(TypeCodesTest, ACodeNotListedIsAnOtherTable) {
  for (const std::int32_t code : {0, 9, 10, 14, 16, 25, 26, -1}) {
    const TypeCode& type = FindTypeCode(code);
    EXPECT_EQ(&type, &kOtherTypeCode) << code;
  }
  EXPECT_EQ(FindTypeCode(15).Records, RecordRule::kInputGroupsOfSix);
  EXPECT_EQ(FindTypeCode(1).Included, Inclusion::kHead);
}

}  // namespace
}  // namespace korvane
