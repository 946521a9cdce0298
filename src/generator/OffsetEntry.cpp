#include "generator/OffsetEntry.h"

#include "generator/GenerationError.h"

namespace korvane {

const std::string& OffsetEntryName(const TableNameArray& tableNamesByType, const TableData& table) {
  if (table.TableType < 1 || static_cast<std::size_t>(table.TableType) > tableNamesByType.size()) {
    throw GenerationError("table " + table.Name + " has the type code " +
                          std::to_string(table.TableType) + ", which has no offset table entry");
  }
  return tableNamesByType[static_cast<std::size_t>(table.TableType - 1)];
}

}  // namespace korvane
