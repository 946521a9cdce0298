#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/TableValue.h"

namespace korvane {

// Section names by table type code: entry c - 1 names the table loaded last with code c.
using TableNameArray = std::array<std::string, 25>;

// One table of the data block as the configuration defines it: its fields (the first
// three are the header fields type, size and offset), its type code, whether it is
// placed into the block, its record count, size and offset.
class TableData {
 public:
  // Copies the lists. Throws when a fixed-bound array type does not scan or the table
  // has fewer than three fields.
  TableData(const std::vector<std::string>& fieldNames, const std::vector<std::string>& initValues,
            const std::vector<std::string>& fieldTypes);
  virtual ~TableData() = default;
  TableData(const TableData&) = delete;
  TableData& operator=(const TableData&) = delete;

  // Defined in generator/: DeclarationEmitter.cpp (Declaration, DeclareFields), FieldValue.cpp.

  // The table's STRUCT declaration, lines separated by CR LF, without a final CR LF.
  virtual std::string Declaration(const TableNameArray& tableNamesByType);

  // Appends the declaration lines of the fields from index on at this nesting level.
  std::string DeclareFields(std::string text, const std::string& indent, std::size_t index);

  // The value text of a field, never empty: configured, imported from record, or the
  // fallback by type code. Throws ConversionError for a BOOL field whose imported value
  // is not an integer.
  std::string FieldValue(const TableValue* record, std::string_view fieldName,
                         std::string_view typeText) const;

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
