/*
 * Runs a table of cases through FieldValue. FieldValue picks the value text of one field from the
 * table's configured init values, from an imported record, or from a fallback chosen by the
 * table's type code. Each case builds a table with only the three WORD header fields, its own init
 * values and its own type code, and fills a RecordList with the case's columns. It passes either
 * no record, the head of an empty list, or the head of one closed row, then compares the text or
 * expects a ConversionError.
 */
#include "generator/FieldValue.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "import/RecordList.h"
#include "model/TableData.h"
#include "platform/ConversionError.h"

namespace korvane {
namespace {

// None passes a null record. Empty passes the head of a list in which nothing was stored and no
// row closed. Filled closes one row of the case's columns and passes its head.
enum class Record { None, Empty, Filled };

struct FieldValueCase {
  const char* label;
  // Set as the table's TableType; it selects the fallback used when the record lacks the column.
  std::int32_t typeCode;
  // Entries of the form name=value, matched to the field without regard to case; the first match
  // wins.
  std::vector<std::string> initValues;
  Record record;
  std::vector<std::pair<std::string, std::string>> columns;  // of a filled record
  // Field name and type handed to FieldValue. They need not be fields of the table, which holds
  // only the header fields.
  const char* field;
  const char* type;
  std::optional<std::string> expected;  // nothing: ConversionError
};

// Lets GoogleTest print a failing case by its label.
void PrintTo(const FieldValueCase& c, std::ostream* os) {
  *os << c.label;
}

class FieldValueTest : public ::testing::TestWithParam<FieldValueCase> {};

TEST_P(FieldValueTest, GivesTheValueText) {
  const FieldValueCase& c = GetParam();
  // The field lists hold only the header fields; the case's init values are passed through
  // unchanged.
  TableData table({"Kind", "Length", "Start"}, c.initValues, {"WORD", "WORD", "WORD"});
  table.TableType = c.typeCode;
  RecordList list;
  for (const auto& [column, value] : c.columns)
    list.Store(column, value);
  // Only a filled case closes its row; for Empty nothing is stored either.
  if (c.record == Record::Filled)
    list.CloseRow();
  const TableValue* record = c.record == Record::None ? nullptr : list.Head();

  if (c.expected) {
    EXPECT_EQ(FieldValue(table, record, c.field, c.type), *c.expected);
  } else {
    EXPECT_THROW(FieldValue(table, record, c.field, c.type), ConversionError);
  }
}

using Columns = std::vector<std::pair<std::string, std::string>>;
// Shared column set for the cases whose record holds On as 100.
const Columns kOn100 = {{"On", "100"}};

// Cases are grouped by where the value comes from. With a record, a configured entry wins, and
// "Active=1" for a BOOL comes back as 1, not TRUE. Imported BOOL text is read as an integer, so
// "-3" and "$10" give TRUE, "0" gives FALSE and "yes" a ConversionError. Without the column, type
// 7 gives 20 for On and 22 for Off, matched with case, and 0 otherwise; "nil" counts as missing.
// Type 3 gives the configured text trimmed with its case kept. Each label becomes its test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldValueTest,
    ::testing::Values(
        // No record: the configured value upper-cased and trimmed, else FALSE or 0.
        FieldValueCase{"NoRecordBoolTrimmedUpper",
                       2,
                       {"Ready= true "},
                       Record::None,
                       {},
                       "Ready",
                       "BOOL",
                       "TRUE"},
        FieldValueCase{"NoRecordBoolUnset", 2, {}, Record::None, {}, "Ready", "BOOL", "FALSE"},
        FieldValueCase{"NoRecordBoolLowerType", 2, {}, Record::None, {}, "Ready", "bool", "FALSE"},
        FieldValueCase{"NoRecordWordUnset", 2, {}, Record::None, {}, "Speed", "WORD", "0"},
        FieldValueCase{
            "NoRecordWordUpperCased", 2, {"Speed=1a"}, Record::None, {}, "Speed", "WORD", "1A"},
        FieldValueCase{
            "NoRecordBlankValue", 2, {"Speed=   "}, Record::None, {}, "Speed", "WORD", "0"},
        FieldValueCase{
            "NoRecordNameIgnoresCase", 2, {"speed=7"}, Record::None, {}, "SPEED", "WORD", "7"},
        FieldValueCase{"NoRecordFirstEntryWins",
                       2,
                       {"Speed=1", "SPEED=2"},
                       Record::None,
                       {},
                       "Speed",
                       "WORD",
                       "1"},
        FieldValueCase{"NoRecordTextAfterFirstEquals",
                       2,
                       {"Speed=a=b"},
                       Record::None,
                       {},
                       "Speed",
                       "WORD",
                       "A=B"},
        FieldValueCase{
            "NoRecordOtherFieldIgnored", 2, {"Speedy=5"}, Record::None, {}, "Speed", "WORD", "0"},
        FieldValueCase{
            "NoRecordUnsupportedType", 2, {"Count=12"}, Record::None, {}, "Count", "INT", "12"},
        FieldValueCase{
            "NoRecordTypeSevenUsesConfigured", 7, {"On=5"}, Record::None, {}, "On", "WORD", "5"},
        FieldValueCase{"FixedArrayElement", 2, {}, Record::None, {}, "", "", "0"},
        // A record with the column: a configured value wins, else the imported text.
        FieldValueCase{"ImportedAsIs", 3, {}, Record::Filled, kOn100, "On", "WORD", "100"},
        FieldValueCase{"ConfiguredWins", 3, {"On=5"}, Record::Filled, kOn100, "On", "WORD", "5"},
        FieldValueCase{
            "ConfiguredWinsUpperCased", 3, {"On= 1a"}, Record::Filled, kOn100, "On", "WORD", "1A"},
        FieldValueCase{
            "ConfiguredWinsInTypeSeven", 7, {"On=5"}, Record::Filled, kOn100, "On", "WORD", "5"},
        FieldValueCase{
            "ColumnNameIgnoresCase", 3, {}, Record::Filled, {{"ON", "100"}}, "On", "WORD", "100"},
        FieldValueCase{
            "ImportedNotTrimmed", 3, {}, Record::Filled, {{"On", "0050"}}, "On", "WORD", "0050"},
        FieldValueCase{
            "ImportedEmptyGivesZero", 3, {}, Record::Filled, {{"On", ""}}, "On", "WORD", "0"},
        FieldValueCase{
            "ImportedBoolOne", 3, {}, Record::Filled, {{"Active", "1"}}, "Active", "BOOL", "TRUE"},
        FieldValueCase{"ImportedBoolZero",
                       3,
                       {},
                       Record::Filled,
                       {{"Active", "0"}},
                       "Active",
                       "BOOL",
                       "FALSE"},
        FieldValueCase{"ImportedBoolNegative",
                       3,
                       {},
                       Record::Filled,
                       {{"Active", "-3"}},
                       "Active",
                       "BOOL",
                       "TRUE"},
        FieldValueCase{"ImportedBoolHex",
                       3,
                       {},
                       Record::Filled,
                       {{"Active", "$10"}},
                       "Active",
                       "BOOL",
                       "TRUE"},
        FieldValueCase{"ImportedBoolNotInteger",
                       3,
                       {},
                       Record::Filled,
                       {{"Active", "yes"}},
                       "Active",
                       "BOOL",
                       std::nullopt},
        FieldValueCase{"ImportedBoolConfiguredWins",
                       3,
                       {"Active=1"},
                       Record::Filled,
                       {{"Active", "yes"}},
                       "Active",
                       "BOOL",
                       "1"},
        // A record without the column: the fallback by type code.
        FieldValueCase{"TypeSevenOn", 7, {}, Record::Empty, {}, "On", "WORD", "20"},
        FieldValueCase{"TypeSevenOff", 7, {}, Record::Empty, {}, "Off", "DWORD", "22"},
        FieldValueCase{"TypeSevenNameCaseMatters", 7, {}, Record::Empty, {}, "on", "WORD", "0"},
        FieldValueCase{"TypeSevenIgnoresConfigured",
                       7,
                       {"Output=9"},
                       Record::Empty,
                       {},
                       "Output",
                       "BYTE",
                       "0"},
        FieldValueCase{
            "TypeSevenOnIgnoresConfigured", 7, {"On=9"}, Record::Empty, {}, "On", "WORD", "20"},
        FieldValueCase{"TypeThreeCaseKept", 3, {"On=1a"}, Record::Empty, {}, "On", "WORD", "1a"},
        FieldValueCase{"TypeThreeTrimmed", 3, {"On= 5 "}, Record::Empty, {}, "On", "WORD", "5"},
        FieldValueCase{"TypeThreeBoolUnset", 3, {}, Record::Empty, {}, "Active", "BOOL", "0"},
        FieldValueCase{"TypeEightBoolUnset", 8, {}, Record::Empty, {}, "Active", "BOOL", "FALSE"},
        FieldValueCase{
            "TypeFifteenBoolUnset", 15, {}, Record::Empty, {}, "Active", "BOOL", "FALSE"},
        FieldValueCase{"TypeFifteenWordUnset", 15, {}, Record::Empty, {}, "Mode", "BYTE", "0"},
        FieldValueCase{
            "TypeEightCaseKept", 8, {"Active=true"}, Record::Empty, {}, "Active", "BOOL", "true"},
        FieldValueCase{
            "OtherColumnOnly", 3, {}, Record::Filled, {{"Off", "200"}}, "On", "WORD", "0"},
        FieldValueCase{
            "NilValueIsMissing", 7, {}, Record::Filled, {{"On", "nil"}}, "On", "WORD", "20"}),
    [](const ::testing::TestParamInfo<FieldValueCase>& tested) { return tested.param.label; });

}  // namespace
}  // namespace korvane
