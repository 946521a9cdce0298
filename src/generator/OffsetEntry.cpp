/*
 * Looks up a table's offset-table entry name by its type code.
 */
#include "generator/OffsetEntry.h"

#include "generator/GenerationError.h"

namespace korvane {

const std::string& OffsetEntryName(const TableNameArray& tableNamesByType, const TableData& table) {
  // Code n sits at index n - 1. Codes below 1 or past the array raise error 9674 naming the table
  // and its code.
  if (table.TableType < 1 || static_cast<std::size_t>(table.TableType) > tableNamesByType.size()) {
    throw GenerationError(9674, {table.Name, std::to_string(table.TableType)});
  }
  return tableNamesByType[static_cast<std::size_t>(table.TableType - 1)];
}

}  // namespace korvane
