#include "generator/DeclarationEmitter.h"

#include <algorithm>
#include <optional>

#include "generator/FieldValue.h"
#include "generator/GenerationError.h"
#include "generator/Literals.h"
#include "generator/OffsetEntry.h"
#include "model/FieldKind.h"
#include "platform/ConversionError.h"
#include "platform/Text.h"

namespace korvane {

namespace {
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

void AppendHeaderLine(std::string& text, std::string_view indent, const std::string& name,
                      const std::string& type, std::string_view assign, std::int32_t value,
                      const SourceDialect& dialect) {
  text += indent;
  text += name;
  text += " : ";
  text += dialect.TypeName(type);
  text += assign;
  AppendHex(text, value);
  text += ';';
  text += kLineEnd;
}

// Appends the declaration lines of the fields from index on at this nesting level.
std::string DeclareFields(TableData& table, std::string text, const std::string& indent,
                          std::size_t index, const SourceDialect& dialect) {
  const std::size_t fieldCount = std::min(table.FieldNames.size(), table.FieldTypes.size());
  // Record arrays nest as deep as the configuration has them, so the walk keeps the open
  // ones as a count and an indent rather than on the call stack. Each one closes with its
  // END_STRUCT once the fields end, the innermost first.
  std::optional<InStructScope> inStruct;
  std::string current = indent;
  std::size_t open = 0;
  for (; index < fieldCount; ++index) {
    const std::string& name = table.FieldNames[index];
    const std::string type = UpperCase(table.FieldTypes[index]);

    const FieldKind kind = KindOfField(type);
    // Fields after a fixed-bound array are not declared.
    if (kind == FieldKind::kFixedArray) {
      text += current;
      text += name;
      text += " : ";
      dialect.AppendFixedArray(text, table.ArrayLow, table.ArrayHigh, table.ArrayElementType);
      text += kLineEnd;
      break;
    }

    // A record array: every later field is a member of its STRUCT. The declared type
    // replaces the configured one; it still contains "ARRAY", so the value emitter and
    // the next generation see a record array again.
    if (kind == FieldKind::kRecordArray) {
      if (!inStruct)
        inStruct.emplace(table.InStruct);
      const bool byteArray = name == "Direction_Cam_N";
      std::string declared = "ARRAY [ 1 .. ";
      AppendDecimal(declared, table.Count);
      declared += byteArray ? " ] OF BYTE;" : " ] OF STRUCT";
      table.FieldTypes[index] = declared;
      text += current;
      text += name;
      text += " : ";
      dialect.AppendRecordArray(text, table.Count, byteArray);
      text += kLineEnd;
      if (byteArray)
        break;
      ++open;
      current += dialect.Step();
      continue;
    }

    // Members of a record array show configured values only.
    const TableValue* record = table.InStruct ? nullptr : table.Values;
    text += current;
    text += name;
    text += " : ";
    text += dialect.TypeName(type);
    text += " := ";
    text += dialect.Prefix(table.FieldTypes[index]);
    try {
      text += dialect.Value(FieldValue(table, record, name, table.FieldTypes[index]));
    } catch (const ConversionError& e) {
      throw GenerationError(9670, {table.Name, name}, e);
    }
    text += ';';
    text += kLineEnd;
  }
  for (; open > 0; --open) {
    current.resize(current.size() - dialect.Step().size());
    text += current;
    text += dialect.StructClose();
    text += kLineEnd;
  }
  return text;
}

}  // namespace

std::string TableDeclaration(TableData& table, const SourceDialect& dialect) {
  std::string text(dialect.TableIndent());
  text += table.Name;
  text += dialect.StructOpen();
  text += kLineEnd;
  const std::string fieldIndent = std::string(dialect.TableIndent()).append(dialect.Step());
  text = DeclareFields(table, std::move(text), fieldIndent, kHeaderFieldCount, dialect);
  text += dialect.TableIndent();
  text += dialect.StructClose();
  return text;
}

std::string OffsetTableDeclaration(OffsetData& head, const TableNameArray& tableNamesByType,
                                   const SourceDialect& dialect) {
  head.AssignOffsets();
  const std::string entryIndent = std::string(dialect.TableIndent()).append(dialect.Step());
  const std::string lineIndent = std::string(entryIndent).append(dialect.Step());
  std::string text(dialect.TableIndent());
  text += dialect.Tia() ? head.Name : UpperCase(head.Name);
  // STL keeps the spelling STEP 7 sources have always had from Korvane.
  text += dialect.Tia() ? dialect.StructOpen() : ": STRUCT";
  text += kLineEnd;
  for (const TableData* table = &head; table != nullptr; table = table->Next) {
    if (!table->Included)
      continue;
    if (table->FieldNames.size() < kHeaderFieldCount ||
        table->FieldTypes.size() < kHeaderFieldCount) {
      throw GenerationError(9673, {table->Name});
    }
    const std::vector<std::string>& names = table->FieldNames;
    const std::vector<std::string>& types = table->FieldTypes;
    text += entryIndent;
    text += OffsetEntryName(tableNamesByType, *table);
    text += dialect.StructOpen();
    text += kLineEnd;
    // STL: the type code always carries W#16# after a blank; size and offset carry their
    // field's own prefix without one. TIA: every value after a blank, in its field's form.
    const std::string codeAssign =
        dialect.Tia() ? std::string(" := ").append(dialect.Prefix(types[0])) : " := W#16#";
    const std::string_view blank = dialect.Tia() ? " := " : " :=";
    AppendHeaderLine(text, lineIndent, names[0], types[0], codeAssign, table->TableType, dialect);
    AppendHeaderLine(text, lineIndent, names[1], types[1],
                     std::string(blank).append(dialect.Prefix(types[1])), table->Size, dialect);
    AppendHeaderLine(text, lineIndent, names[2], types[2],
                     std::string(blank).append(dialect.Prefix(types[2])), table->Offset, dialect);
    text += entryIndent;
    text += dialect.StructClose();
    text += kLineEnd;
  }
  text += dialect.TableIndent();
  text += dialect.StructClose();
  return text;
}

}  // namespace korvane
