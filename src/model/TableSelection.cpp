/*
 * Sets each table's Included flag from the Inclusion and Input columns of its type code. Every
 * walk starts after the offset table and moves the list's shared cursor, leaving it null at the
 * end. SelectForCounts replays window start-up: the start rule first, then each count input in
 * kCountInputs order.
 */
#include "model/TableSelection.h"

#include "platform/Text.h"

namespace korvane {

namespace {
// A text that is not an integer counts as 0.
bool CountAboveZero(std::string_view text) {
  // For example, "12" gives true, while "-2" and "x" both give false.
  return TryStrToInt(text).value_or(0) > 0;
}
}  // namespace

void SelectAtStart(TableList& tables) {
  if (tables.Head() == nullptr)
    return;
  for (tables.TableCursor = tables.Head()->Next; tables.TableCursor != nullptr;
       tables.TableCursor = tables.TableCursor->Next) {
    if (FindTypeCode(tables.TableCursor->TableType).Included == Inclusion::kFromStart)
      tables.TableCursor->Included = true;
  }
}

void SelectForInput(TableList& tables, CountInput input, std::string_view text) {
  if (tables.Head() == nullptr)
    return;
  for (tables.TableCursor = tables.Head()->Next; tables.TableCursor != nullptr;
       tables.TableCursor = tables.TableCursor->Next) {
    const TypeCode& type = FindTypeCode(tables.TableCursor->TableType);
    if (type.Input != input)
      continue;
    switch (type.Included) {
      case Inclusion::kClearedByInput:
        // Any change of the input clears the table, whatever the new text is.
        tables.TableCursor->Included = false;
        break;
      case Inclusion::kCountAboveZero:
        tables.TableCursor->Included = CountAboveZero(text);
        break;
      case Inclusion::kTextNotZero:
        // Only the exact text "0" is compared, so "00" or " 0" still switch the table on.
        tables.TableCursor->Included = text != "0";
        break;
      case Inclusion::kHead:
      // These rules ignore input changes, and kFromStart tables are switched on only by
      // SelectAtStart.
      case Inclusion::kNever:
      case Inclusion::kFromStart:
        break;
    }
  }
}

void SelectForCounts(TableList& tables, const CountTexts& counts) {
  SelectAtStart(tables);
  for (const CountInput input : kCountInputs)
    SelectForInput(tables, input, counts.Text(input));
}

}  // namespace korvane
