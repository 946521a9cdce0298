/*
 * Owns the tables in the order they are appended and chains each one to the previous through Next,
 * so every walk starts at the offset table head.
 */
#include "model/TableList.h"

#include <stdexcept>

namespace korvane {

void TableList::Append(std::unique_ptr<TableData> table) {
  if (tables_.empty()) {
    head_ = dynamic_cast<OffsetData*>(table.get());
    if (head_ == nullptr)
      throw std::logic_error("the first table must be the offset table");
  } else {
    tables_.back()->Next = table.get();
  }
  tables_.push_back(std::move(table));
  // Appending leaves the shared cursor on the new table. A walk of SetIncluded leaves it null.
  TableCursor = tables_.back().get();
}

void TableList::SetIncluded(std::int32_t code, bool included) {
  if (head_ == nullptr)
    return;
  for (TableCursor = head_->Next; TableCursor != nullptr; TableCursor = TableCursor->Next) {
    if (TableCursor->TableType == code)
      TableCursor->Included = included;
  }
}

}  // namespace korvane
