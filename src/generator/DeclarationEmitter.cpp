// placeholder until the emitter lands
#include "model/OffsetData.h"
namespace korvane {
std::string TableData::Declaration(const TableNameArray&) {
  return {};
}
std::string TableData::DeclareFields(std::string text, const std::string&, std::size_t) {
  return text;
}
std::string TableData::FieldValue(const TableValue*, std::string_view, std::string_view) const {
  return "0";
}
std::string OffsetData::Declaration(const TableNameArray&) {
  return {};
}
}  // namespace korvane
