#pragma once

#include <deque>

#include "import/TableValue.h"

namespace korvane {

// An import list: a chain of records that always ends with one empty record, the
// append position that the next row fills. Records never move once made, so tables
// may hold the head for as long as the list lives.
class RecordList {
 public:
  RecordList();
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;

  TableValue* Head() { return &records_.front(); }
  const TableValue* Head() const { return &records_.front(); }
  TableValue& AppendPosition() { return records_.back(); }
  const TableValue& AppendPosition() const { return records_.back(); }

  void Store(std::string_view column, std::string_view value);
  // Links a new empty record after the append position and makes it the append position.
  void CloseRow();

  // Number of records, the trailing empty one included.
  std::size_t Size() const { return records_.size(); }

 private:
  std::deque<TableValue> records_;
};

}  // namespace korvane
