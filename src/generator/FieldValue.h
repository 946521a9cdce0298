#pragma once

#include <string>
#include <string_view>

#include "import/TableValue.h"
#include "model/TableData.h"

namespace korvane {

// The value text of a table's field, never empty: configured, imported from record, or
// the fallback of the table's type code. Throws ConversionError for a BOOL field whose
// imported value is not an integer.
std::string FieldValue(const TableData& table, const TableValue* record, std::string_view fieldName,
                       std::string_view typeText);

}  // namespace korvane
