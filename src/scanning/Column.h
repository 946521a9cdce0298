/*
 * Maps each cam-row column to its one-byte number and back to its name. The enum's order is the
 * order of kColumnNames, so a column's number indexes its name. HashString keeps that number as
 * the tag of a name and turns it back into text through kColumnNames.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane {

// The columns of cam rows, as imported records name them. Records carry them by the
// million, so a record stores each as its number (one byte) instead of its text.
enum class Column : std::uint8_t {
  kProgNo,
  kOutput,
  kOn,
  kOff,
  kDuration,
  kIdleTOn,
  kIdleTOff,
  kTurnDirectionInfo,
  kDestNo,
  kDestType,
  kOpNo1,
  kOpType1,
  kLogicFct12,
  kOpNo2,
  kOpType2,
  kLogicFct23,
  kOpNo3,
  kOpType3,
  kLogicFct34,
  kOpNo4,
  kOpType4,
  kOutputDelay,
  kOutputTrigger,
  kModulNo,
};

// The names must be listed in the enum's order. The static_assert below checks only the count, so
// two swapped entries would still compile and each would give the other's name.
inline constexpr std::array<std::string_view, 24> kColumnNames = {"ProgNo",
                                                                  "Output",
                                                                  "On",
                                                                  "Off",
                                                                  "Duration",
                                                                  "IdleT_On",
                                                                  "IdleT_Off",
                                                                  "TurnDirectionInfo",
                                                                  "DestNo",
                                                                  "DestType",
                                                                  "OpNo1",
                                                                  "OpType1",
                                                                  "LogicFct1_2",
                                                                  "OpNo2",
                                                                  "OpType2",
                                                                  "LogicFct2_3",
                                                                  "OpNo3",
                                                                  "OpType3",
                                                                  "LogicFct3_4",
                                                                  "OpNo4",
                                                                  "OpType4",
                                                                  "OutputDelay",
                                                                  "OutputTrigger",
                                                                  "Modul_No"};
inline constexpr std::size_t kColumnCount = kColumnNames.size();
static_assert(static_cast<std::size_t>(Column::kModulNo) + 1 == kColumnCount);

// Precondition: column is one of the 24 enumerators, because no range check is made on the index.
inline constexpr std::string_view NameOf(Column column) {
  return kColumnNames[static_cast<std::size_t>(column)];
}

// The column of a name spelled exactly as a record names it; nothing for any other text.
inline std::optional<Column> ColumnNamed(std::string_view name) {
  // A linear, case-sensitive scan over the 24 names: "ProgNo" gives kProgNo, while "progno" or
  // "ProgNo " give nothing. HashString::Add therefore stores those as text names, which its
  // case-blind Lookup still finds.
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    if (name == kColumnNames[i])
      return static_cast<Column>(i);
  }
  return std::nullopt;
}

}  // namespace korvane
