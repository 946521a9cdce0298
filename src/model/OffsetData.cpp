/*
 * Builds the offset table that heads the table list and lays the tables out. Its own size grows by
 * each included table's header size, and each table is given an offset.
 */
#include "model/OffsetData.h"

#include <limits>
#include <stdexcept>

#include "language/CatalogueError.h"

namespace korvane {

namespace {
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max() ||
      sum < std::numeric_limits<std::int32_t>::min()) {
    throw CatalogueError(9667, {});
  }
  return static_cast<std::int32_t>(sum);
}
}  // namespace

OffsetData::OffsetData(const std::vector<std::string>& fieldNames,
                       const std::vector<std::string>& initValues,
                       const std::vector<std::string>& fieldTypes)
    : TableData(fieldNames, initValues, fieldTypes) {
  TableType = 1;
}

void OffsetData::AssignOffsets() {
  Offset = 0;
  for (TableData* table = this; table != nullptr; table = table->Next) {
    if (table->Included)
      Size = CheckedAdd(Size, table->HeaderSize);
  }
  // The next table starts after this one when this one is included, else at the same offset. Sizes
  // 10 (included), 4 (not included) and 6 give offsets 0, 10 and 10.
  for (TableData* table = this; table->Next != nullptr; table = table->Next) {
    table->Next->Offset = table->Included ? CheckedAdd(table->Offset, table->Size) : table->Offset;
  }
}

}  // namespace korvane
