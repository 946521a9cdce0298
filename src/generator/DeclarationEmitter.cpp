// TableData::Declaration, TableData::DeclareFields and OffsetData::Declaration: the
// declaration part of the data block.
#include "model/OffsetData.h"

#include <algorithm>
#include <optional>

#include "generator/GenerationError.h"
#include "generator/Literals.h"
#include "generator/OffsetEntry.h"
#include "platform/ConversionError.h"
#include "platform/Text.h"

namespace korvane {

namespace {
constexpr std::string_view kLineEnd = "\r\n";

// Clears InStruct when a record array's walk ends, also by an exception.
class InStructScope {
 public:
  explicit InStructScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~InStructScope() { flag_ = false; }
  InStructScope(const InStructScope&) = delete;
  InStructScope& operator=(const InStructScope&) = delete;

 private:
  bool& flag_;
};

void AppendHeaderLine(std::string& text, const std::string& name, const std::string& type,
                      std::string_view assign, std::int32_t value) {
  text += "    ";
  text += name;
  text += " : ";
  text += UpperCase(type);
  text += assign;
  AppendHex(text, value);
  text += ';';
  text += kLineEnd;
}
}  // namespace

std::string TableData::Declaration(const TableNameArray&) {
  std::string text = "  ";
  text += Name;
  text += " : STRUCT";
  text += kLineEnd;
  text = DeclareFields(std::move(text), "   ", 3);
  text += "  END_STRUCT ;";
  return text;
}

std::string TableData::DeclareFields(std::string text, const std::string& indent,
                                     std::size_t index) {
  const std::size_t fieldCount = std::min(FieldNames.size(), FieldTypes.size());
  // Record arrays nest as deep as the configuration has them, so the walk keeps the open
  // ones as a count and an indent rather than on the call stack. Each one closes with its
  // END_STRUCT once the fields end, the innermost first.
  std::optional<InStructScope> inStruct;
  std::string current = indent;
  std::size_t open = 0;
  for (; index < fieldCount; ++index) {
    const std::string& name = FieldNames[index];
    const std::string type = UpperCase(FieldTypes[index]);

    // Every fixed-bound array type also contains "ARRAY", so it is tested first. Fields
    // after it are not declared.
    if (type.find("ARRAY[0..") != std::string::npos) {
      text += current;
      text += name;
      text += " : ARRAY [ ";
      AppendDecimal(text, ArrayLow);
      text += " .. ";
      AppendDecimal(text, ArrayHigh);
      text += " ] OF ";
      text += ArrayElementType;
      text += kLineEnd;
      break;
    }

    // A record array: every later field is a member of its STRUCT. The declared type
    // replaces the configured one; it still contains "ARRAY", so the value emitter and
    // the next generation see a record array again.
    if (type.find("ARRAY") != std::string::npos) {
      if (!inStruct)
        inStruct.emplace(InStruct);
      const bool byteArray = name == "Direction_Cam_N";
      std::string declared = "ARRAY [ 1 .. ";
      AppendDecimal(declared, Count);
      declared += byteArray ? " ] OF BYTE;" : " ] OF STRUCT";
      FieldTypes[index] = declared;
      text += current;
      text += name;
      text += " : ";
      text += UpperCase(declared);
      text += kLineEnd;
      if (byteArray)
        break;
      ++open;
      current += ' ';
      continue;
    }

    // Members of a record array show configured values only.
    const TableValue* record = InStruct ? nullptr : Values;
    text += current;
    text += name;
    text += " : ";
    text += type;
    text += " := ";
    text += LiteralPrefix(FieldTypes[index]);
    try {
      text += FieldValue(record, name, FieldTypes[index]);
    } catch (const ConversionError& e) {
      throw GenerationError("table " + Name + ", field " + name + ": " + e.what());
    }
    text += ';';
    text += kLineEnd;
  }
  for (; open > 0; --open) {
    current.pop_back();
    text += current;
    text += "END_STRUCT ;";
    text += kLineEnd;
  }
  return text;
}

std::string OffsetData::Declaration(const TableNameArray& tableNamesByType) {
  AssignOffsets();
  std::string text = "  ";
  text += UpperCase(Name);
  text += ": STRUCT";
  text += kLineEnd;
  for (const TableData* table = this; table != nullptr; table = table->Next) {
    if (!table->Included)
      continue;
    if (table->FieldNames.size() < 3 || table->FieldTypes.size() < 3)
      throw GenerationError("table " + table->Name + " lacks its three header fields");
    const std::vector<std::string>& names = table->FieldNames;
    const std::vector<std::string>& types = table->FieldTypes;
    text += "   ";
    text += OffsetEntryName(tableNamesByType, *table);
    text += " : STRUCT";
    text += kLineEnd;
    // The type code always carries W#16# after a blank; size and offset carry their
    // field's own prefix without one.
    AppendHeaderLine(text, names[0], types[0], " := W#16#", table->TableType);
    AppendHeaderLine(text, names[1], types[1], std::string(" :=").append(LiteralPrefix(types[1])),
                     table->Size);
    AppendHeaderLine(text, names[2], types[2], std::string(" :=").append(LiteralPrefix(types[2])),
                     table->Offset);
    text += "   END_STRUCT ;";
    text += kLineEnd;
  }
  text += "  END_STRUCT ;";
  return text;
}

}  // namespace korvane
