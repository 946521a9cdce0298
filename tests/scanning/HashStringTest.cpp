/*
 * Tests HashString, an ordered list of name and value pairs read by name with ASCII case ignored.
 * A missing name reads as "nil", the first of several equal names wins, and values of any length
 * come back whole. Truncate cuts later pairs, known column names take a single byte, and a frozen
 * table keeps reading from caller storage. Contents walks ForEach into a vector, so each test
 * compares a whole table in order. Copies, moves and changed frozen tables are checked to stay
 * independent of where their data came from.
 */
#include "scanning/HashString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace korvane {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Each view is copied into an owned string, so the result does not depend on the table's storage.
Pairs Contents(const HashString& table) {
  Pairs pairs;
  table.ForEach([&](std::string_view name, std::string_view value) {
    pairs.emplace_back(std::string(name), std::string(value));
  });
  return pairs;
}

// A missing name gives "nil", and so does the empty name in an empty table.
TEST(HashStringTest, EmptyTableGivesNil) {
  const HashString table;
  EXPECT_EQ(table.PairCount(), 0);
  for (const char* name : {"ProgNo", "", "nil"})
    EXPECT_EQ(table.Lookup(name), "nil") << name;
}

TEST(HashStringTest, LookupIgnoresAsciiCaseAndTheFirstPairWins) {
  HashString table;
  table.Add("ProgNo", "3");
  table.Add("PROGNO", "4");
  table.Add(
      "Gr\xE4\xDF"
      "e",
      "5");
  table.Add("", "empty name");
  table.Add("Missing", "nil");
  const std::pair<const char*, const char*> cases[] = {
      {"progno", "3"},
      {"PrOgNo", "3"},
      {"GR\xE4\xDF"
       "E",
       "5"},
      // Umlauts keep their case.
      {"GR\xC4\xDF"
       "E",
       "nil"},
      {"", "empty name"},
      {"Prog", "nil"},
      {"ProgNo ", "nil"},
      // A stored "nil" cannot be told from a missing pair.
      {"missing", "nil"}};
  for (const auto& [name, value] : cases)
    EXPECT_EQ(table.Lookup(name), value) << name;
  // PairCount counts every Add, including the shadowed "PROGNO", so there are 5 pairs.
  EXPECT_EQ(table.PairCount(), 5);
}

// Values range from empty to 70000 bytes, and eleven pairs share the name "Row".
TEST(HashStringTest, KeepsPairsInOrderWhateverTheirLength) {
  HashString table;
  Pairs expected;
  // Lengths around the one- and two-byte length prefixes.
  for (std::size_t length : {0u, 1u, 127u, 128u, 300u, 16384u, 70000u}) {
    const std::string name = "N" + std::to_string(length);
    const std::string value(length, static_cast<char>('a' + length % 26));
    table.Add(name, value);
    expected.emplace_back(name, value);
  }
  for (int i = 0; i < 11; ++i) {
    table.Add("Row", std::to_string(i));
    expected.emplace_back("Row", std::to_string(i));
  }
  EXPECT_EQ(Contents(table), expected);
  EXPECT_EQ(table.PairCount(), static_cast<std::int32_t>(expected.size()));
  // "n70000" finds "N70000", the seventh pair (index 6), since case is ignored.
  EXPECT_EQ(table.Lookup("n70000"), expected[6].second);
  // Of the eleven "Row" pairs, only the first is found.
  EXPECT_EQ(table.Lookup("row"), "0");
}

TEST(HashStringTest, TruncateDropsTheLaterPairs) {
  // Each pair is {count, pairs left}: a count above the size keeps all three, and a negative count
  // keeps none.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{3, 3}, {5, 3}, {2, 2}, {0, 0}, {-1, 0}};
  for (const auto& [count, left] : cases) {
    HashString table;
    table.Add("A", std::string(200, 'x'));
    table.Add("B", "2");
    table.Add("C", "3");
    table.Truncate(count);
    EXPECT_EQ(table.PairCount(), left) << count;
    EXPECT_EQ(table.Lookup("C"), left == 3 ? "3" : "nil") << count;
    EXPECT_EQ(table.Lookup("B"), left >= 2 ? "2" : "nil") << count;
    // The table goes on growing after the cut.
    table.Add("C", "new");
    // A re-added "C" is found only where truncation removed the old one; otherwise the first "C"
    // still wins.
    EXPECT_EQ(table.Lookup("C"), left == 3 ? "3" : "new") << count;
    EXPECT_EQ(table.PairCount(), left + 1) << count;
  }
}

// A column of cam rows is stored as its number; it reads back by name like any other
// name, in its place among them, and a name that only resembles a column stays text.
TEST(HashStringTest, ColumnsAndOtherNamesMixInOneTable) {
  HashString table;
  table.Add(Column::kProgNo, "1");
  table.Add("Remark", "x");
  // "Output" is a column too, so it also takes one byte in ByteSize below.
  table.Add("Output", "2");
  // With its trailing space, "OUTPUT " matches no column and is stored as text beside "Output".
  table.Add("OUTPUT ", "3");
  table.Add(Column::kModulNo, std::string(300, '9'));
  EXPECT_EQ(Contents(table), (Pairs{{"ProgNo", "1"},
                                    {"Remark", "x"},
                                    {"Output", "2"},
                                    {"OUTPUT ", "3"},
                                    {"Modul_No", std::string(300, '9')}}));
  EXPECT_EQ(table.Lookup("progno"), "1");
  EXPECT_EQ(table.Lookup("MODUL_NO"), std::string(300, '9'));
  table.Truncate(3);
  EXPECT_EQ(Contents(table), (Pairs{{"ProgNo", "1"}, {"Remark", "x"}, {"Output", "2"}}));
  // A column takes one byte, another name its length and text after a mark byte.
  EXPECT_EQ(table.ByteSize(), std::size_t{(1 + 2) + (1 + 7 + 2) + (1 + 2)});
}

// Freeze writes the pairs into storage sized by ByteSize, and next takes over a buffer and grows
// from empty. The frozen row still reads and looks up its pairs.
TEST(HashStringTest, FrozenTableReadsFromItsStorageAndHandsOnItsBuffer) {
  HashString row;
  row.Add("ProgNo", "1");
  row.Add("Output", "2");
  std::vector<char> storage(row.ByteSize());
  HashString next;
  row.Freeze(storage.data(), next);
  EXPECT_EQ(Contents(row), (Pairs{{"ProgNo", "1"}, {"Output", "2"}}));
  next.Add("ProgNo", "3");
  EXPECT_EQ(Contents(next), (Pairs{{"ProgNo", "3"}}));
  EXPECT_EQ(row.Lookup("output"), "2");

  // Changing a frozen table leaves its storage alone.
  HashString cut = row;
  row.Truncate(1);
  EXPECT_EQ(Contents(row), (Pairs{{"ProgNo", "1"}}));
  row.Add("On", "100");
  EXPECT_EQ(Contents(row), (Pairs{{"ProgNo", "1"}, {"On", "100"}}));
  EXPECT_EQ(Contents(cut), (Pairs{{"ProgNo", "1"}, {"Output", "2"}}));
  // Overwriting storage affects neither the changed row nor the copy, so both hold their own data
  // by now.
  std::fill(storage.begin(), storage.end(), 'x');
  EXPECT_EQ(Contents(row), (Pairs{{"ProgNo", "1"}, {"On", "100"}}));
  EXPECT_EQ(Contents(cut), (Pairs{{"ProgNo", "1"}, {"Output", "2"}}));
}

// Copy and assignment are deep, so pairs added to the original later do not appear. Moves carry
// all 40 pairs, and the moved-into table grows to 41.
TEST(HashStringTest, CopiesAndMovesKeepThePairs) {
  HashString original;
  for (int i = 0; i < 40; ++i)
    original.Add("N" + std::to_string(i), std::string(static_cast<std::size_t>(i), 'v'));
  const Pairs expected = Contents(original);

  HashString copy(original);
  HashString assigned;
  assigned.Add("Old", "gone");
  assigned = original;
  original.Add("Later", "1");
  EXPECT_EQ(Contents(copy), expected);
  EXPECT_EQ(Contents(assigned), expected);

  HashString moved(std::move(copy));
  EXPECT_EQ(Contents(moved), expected);
  HashString moveAssigned;
  moveAssigned = std::move(moved);
  EXPECT_EQ(Contents(moveAssigned), expected);
  moveAssigned.Add("More", "2");
  EXPECT_EQ(moveAssigned.PairCount(), 41);
}

}  // namespace
}  // namespace korvane
