#pragma once

#include <memory>
#include <vector>

#include "model/OffsetData.h"
#include "model/TableData.h"

namespace korvane {

// Owns the tables of the configuration in [Tables] order; they are linked through
// TableData::Next, the offset table first.
class TableList {
 public:
  // The first table appended must be the offset table.
  void Append(std::unique_ptr<TableData> table);

  OffsetData* Head() { return head_; }
  const OffsetData* Head() const { return head_; }
  bool Empty() const { return tables_.empty(); }
  std::size_t Size() const { return tables_.size(); }

  // Sets Included on every table after the offset table whose TableType is code.
  void SetIncluded(std::int32_t code, bool included);

  // Shared walking position over the list.
  TableData* TableCursor = nullptr;
  TableNameArray TableNamesByType;
  // [Options] NonRetain=1: the TIA Portal form declares the block NON_RETAIN.
  bool NonRetain = false;

 private:
  std::vector<std::unique_ptr<TableData>> tables_;
  OffsetData* head_ = nullptr;
};

}  // namespace korvane
