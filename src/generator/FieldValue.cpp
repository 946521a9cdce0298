#include "generator/FieldValue.h"

#include "generator/Literals.h"
#include "model/TypeCodes.h"
#include "platform/Text.h"

namespace korvane {

std::string_view ConfiguredValue(const TableData& table, std::string_view fieldName) {
  for (const std::string& entry : table.InitValues) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos)
      continue;
    if (EqualsIgnoreCase(std::string_view(entry).substr(0, equals), fieldName))
      return std::string_view(entry).substr(equals + 1);
  }
  return {};
}

std::string FieldValue(const TableData& table, const TableValue* record, std::string_view fieldName,
                       std::string_view typeText) {
  return FieldValue(table, ConfiguredValue(table, fieldName), record, fieldName, typeText);
}

std::string FieldValue(const TableData& table, std::string_view configured,
                       const TableValue* record, std::string_view fieldName,
                       std::string_view typeText) {
  const MissingColumn missing = FindTypeCode(table.TableType).Missing;
  const bool isBool = IsBoolType(typeText);
  std::string value;
  if (record == nullptr) {
    value = Trim(UpperCase(configured));
    if (value.empty())
      value = isBool ? "FALSE" : "0";
  } else {
    const std::string_view imported = record->Fields.Lookup(fieldName);
    if (imported != HashString::kMissing) {
      // A configured value wins over the imported one.
      value = Trim(UpperCase(configured));
      if (value.empty()) {
        if (isBool)
          value = StrToInt(imported) != 0 ? "TRUE" : "FALSE";
        else
          value = imported;
      }
    } else if (missing == MissingColumn::kCamOnOff) {
      // A record without the column in a table of the multiturn cams' kind: fixed On/Off
      // texts; the configuration is not consulted, and the field name must match exactly.
      value = fieldName == "On" ? "20" : fieldName == "Off" ? "22" : "0";
    } else {
      // The configured value keeps its letter case here.
      value = Trim(configured);
      if (value.empty())
        value = (isBool && missing == MissingColumn::kBoolFalse) ? "FALSE" : "0";
    }
  }
  // Appended, not assigned: GCC 12 warns falsely (-Wrestrict) on assigning a literal here.
  if (value.empty())
    value.push_back('0');
  return value;
}

}  // namespace korvane
