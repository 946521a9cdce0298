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
// The same with the field's configured value given, so that a field read in every record
// slot looks it up once.
std::string FieldValue(const TableData& table, std::string_view configured,
                       const TableValue* record, std::string_view fieldName,
                       std::string_view typeText);

// The text after the first "=" of the first InitValues entry whose name is fieldName,
// ignoring a-z case; empty when the field has none.
std::string_view ConfiguredValue(const TableData& table, std::string_view fieldName);

}  // namespace korvane
