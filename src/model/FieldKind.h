#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

// What a field's type text declares.
enum class FieldKind : std::uint8_t {
  kPlain,
  // "ARRAY[0..n] OF type": one field of n + 1 elements.
  kFixedArray,
  // Any other text with "ARRAY": the fields after it form the STRUCT of each record.
  kRecordArray,
};

// By the upper-cased text, ignoring a-z case: a fixed-bound array contains "ARRAY[0..",
// a record array contains "ARRAY" but not "ARRAY[0..".
FieldKind KindOfField(std::string_view typeText);

}  // namespace korvane
