#pragma once

#include "model/TableData.h"

namespace korvane {

// The offset table, head of the table list: its declaration holds one entry (type
// code, size, offset) for every included table.
class OffsetData : public TableData {
 public:
  OffsetData(const std::vector<std::string>& fieldNames, const std::vector<std::string>& initValues,
             const std::vector<std::string>& fieldTypes);

  // Gives every table its Offset and grows this table's Size by the header size of
  // every included table.
  void AssignOffsets();
};

}  // namespace korvane
