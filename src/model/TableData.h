#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/TableValue.h"
#include "model/TypeCodes.h"

namespace korvane {

// The first fields of every table: type code, size and offset, declared only in the offset
// table's entry. The fields after them are the table's body.
inline constexpr std::size_t kHeaderFieldCount = 3;

// Section names by table type code: entry c - 1 names the table loaded last with code c.
using TableNameArray = std::array<std::string, static_cast<std::size_t>(kHighestTypeCode)>;

// One table of the data block as the configuration defines it: its fields (the first
// three are the header fields type, size and offset), its type code, whether it is
// placed into the block, its record count, size and offset. Its texts in the block are
// written by generator/.
class TableData {
 public:
  // Copies the lists. Throws when a fixed-bound array type does not scan or the table
  // has fewer than three fields.
  TableData(const std::vector<std::string>& fieldNames, const std::vector<std::string>& initValues,
            const std::vector<std::string>& fieldTypes);
  virtual ~TableData() = default;  // OffsetData heads the list
  TableData(const TableData&) = delete;
  TableData& operator=(const TableData&) = delete;

  // Restores the load-time Offset, Count, HeaderSize and Size.
  void Reset();

  // The running total plus the bits of a type word (BYTE 8, BOOL 1, DWORD 32, WORD 16;
  // every other text 0). The whole text must be the word, in any a-z case.
  static std::int64_t TypeBits(std::string_view typeText, std::int64_t total);

  std::string Name;
  std::string DisplayName;
  std::int32_t TableType = 0;
  std::int32_t Size = 0;
  std::int32_t Offset = 0;
  std::int32_t HeaderSize = 0;
  TableData* Next = nullptr;  // observes; the TableList owns every table
  std::int32_t Count = 1;
  bool Included = false;
  std::int32_t ArrayLow = 0;
  std::int32_t ArrayHigh = 0;
  std::string ArrayElementType;
  const TableValue* Values = nullptr;  // head of an imported record list; not owned
  bool InStruct = false;
  std::vector<std::string> FieldNames;
  std::vector<std::string> FieldTypes;
  std::vector<std::string> InitValues;

 private:
  std::int32_t loadSize_ = 0;
  std::int32_t loadHeaderSize_ = 0;
};

}  // namespace korvane
