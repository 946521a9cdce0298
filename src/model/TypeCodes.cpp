/*
 * Checks kTypeCodes at compile time and finds a code's row by binary search. The asserts keep the
 * sorted order that lower_bound relies on.
 */
#include "model/TypeCodes.h"

#include <algorithm>

namespace korvane {

namespace {
constexpr bool SortedAndInRange() {
  std::int32_t previous = 0;
  for (const TypeCode& row : kTypeCodes) {
    // Starting from 0 rejects codes of 0 and below, and <= rejects duplicates: codes 1, 2, 2 fail
    // at the second 2.
    if (row.Code <= previous || row.Code > kHighestTypeCode)
      return false;
    previous = row.Code;
  }
  return true;
}
static_assert(SortedAndInRange(), "kTypeCodes is sorted by code, each from 1 to kHighestTypeCode");
// Every rule that reads a count input names one.
constexpr bool InputsNamed() {
  for (const TypeCode& row : kTypeCodes) {
    // A record count other than one also reads the input.
    const bool readsInput =
        row.Records != RecordRule::kOne || row.Included == Inclusion::kClearedByInput ||
        row.Included == Inclusion::kCountAboveZero || row.Included == Inclusion::kTextNotZero;
    if (readsInput && row.Input == CountInput::kNone)
      return false;
  }
  return true;
}
static_assert(InputsNamed(), "a code whose rules read a count input must name it");
static_assert(kTypeCodes[0].Code == 1 && kTypeCodes[0].Included == Inclusion::kHead,
              "code 1 is the offset table");
}  // namespace

const TypeCode& FindTypeCode(std::int32_t code) {
  const auto* found =
      std::lower_bound(std::begin(kTypeCodes), std::end(kTypeCodes), code,
                       [](const TypeCode& row, std::int32_t wanted) { return row.Code < wanted; });
  // lower_bound gives the first row not below the code. For 9 that is the row of 11, which does
  // not match, so kOtherTypeCode is returned.
  return found != std::end(kTypeCodes) && found->Code == code ? *found : kOtherTypeCode;
}

}  // namespace korvane
