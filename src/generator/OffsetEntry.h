#pragma once

#include <string>

#include "model/TableData.h"

namespace korvane {

// The name of a table's entry in the offset table: the section registered last for its
// type code. Throws GenerationError for a code outside 1 to kHighestTypeCode, which has no entry.
const std::string& OffsetEntryName(const TableNameArray& tableNamesByType, const TableData& table);

}  // namespace korvane
