#include "generator/ValueEmitter.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "generator/FieldValue.h"
#include "generator/GenerationError.h"
#include "generator/Literals.h"
#include "generator/OffsetEntry.h"
#include "model/FieldKind.h"
#include "platform/ConversionError.h"
#include "platform/Text.h"

namespace korvane {

namespace {
constexpr std::string_view kDirectionTable = "Direction_Cam_N_Table";
constexpr std::string_view kDirectionColumn = "TurnDirectionInfo";
// Around a value line's names, index and value: two dots, brackets, " := ", ";" CR LF.
constexpr std::uint64_t kLinePunctuation = 2 + 2 + 4 + 1 + 2;

std::uint64_t DigitCount(std::int64_t number) {
  return std::to_string(number).size();
}

// Every value of a record or array element is a 32-bit integer: its literal prefix and
// eight hexadecimal digits, or eleven decimal places with the sign.
std::uint64_t LongestValue(std::string_view typeText) {
  const std::string_view prefix = LiteralPrefix(typeText);
  return prefix.size() + (prefix.find("16#") != std::string_view::npos ? 8 : 11);
}

std::size_t FieldCount(const TableData& table) {
  return std::min(table.FieldNames.size(), table.FieldTypes.size());
}

// The direction-cam table by output count holds whole groups of six outputs.
std::int64_t SlotCount(const TableData& table) {
  std::int64_t slots = table.Count;
  if (table.Name == kDirectionTable && slots > 0)
    slots = (slots + 5) / 6 * 6;
  return slots;
}

// A record slot's value as an integer; nothing when its text is not one (a BOOL's TRUE or
// FALSE, a text that is no number), which leaves the line out.
std::optional<std::int32_t> SlotValue(const TableData& table, std::string_view configured,
                                      const TableValue* record, std::string_view fieldName,
                                      std::string_view typeText) {
  try {
    const std::string text = FieldValue(table, configured, record, fieldName, typeText);
    if (const std::optional<std::int32_t> value = TryStrToInt(text))
      return value;
    // Decimal digits up to 4294967295 are a DWORD's whole range, written as its 32 bits.
    if (!text.empty() && text.size() <= 10 &&
        text.find_first_not_of("0123456789") == std::string::npos) {
      const std::uint64_t wide = std::stoull(text);
      if (wide <= 0xFFFFFFFFu)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
    }
    return std::nullopt;
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

void AppendHeaderValues(std::string& out, const TableList& tables, std::string_view indent,
                        const SourceDialect& dialect) {
  const OffsetData& head = *tables.Head();
  for (const TableData* table = &head; table != nullptr; table = table->Next) {
    if (!table->Included)
      continue;
    const std::string& entry = OffsetEntryName(tables.TableNamesByType, *table);
    const std::int32_t values[kHeaderFieldCount] = {table->TableType, table->Size, table->Offset};
    for (std::size_t k = 0; k < kHeaderFieldCount; ++k) {
      out += indent;
      out += head.Name;
      out += '.';
      out += entry;
      out += '.';
      out += table->FieldNames.at(k);
      out += " := ";
      out += dialect.Prefix(table->FieldTypes.at(k));
      AppendHex(out, values[k]);
      out += ';';
      out += kLineEnd;
    }
  }
}

void AppendFixedArray(std::string& out, const TableData& table, const std::string& field,
                      std::string_view indent, const SourceDialect& dialect) {
  if (table.ArrayHigh < table.ArrayLow)
    return;
  const std::string_view prefix = dialect.Prefix(table.ArrayElementType);
  const std::string text = FieldValue(table, nullptr, "", "");
  const std::optional<std::int32_t> value = TryStrToInt(text);
  if (!value)
    throw GenerationError(9670, {table.Name, std::string(field)}, ConversionError(text));
  for (std::int64_t e = table.ArrayLow; e <= table.ArrayHigh; ++e) {
    out += indent;
    out += table.Name;
    out += '.';
    out += field;
    out += '[';
    AppendDecimal(out, e);
    out += "] := ";
    out += prefix;
    AppendHex(out, *value);
    out += ';';
    out += kLineEnd;
  }
}

struct Member {
  std::string_view name;
  std::string_view type;
  std::string tail;  // from the closing bracket to the literal prefix
  // Configured values of the member's own name and of the direction column.
  std::string_view configured;
  std::string_view configuredDirection;
  // Values once the record list is exhausted, the same for every such slot.
  std::optional<std::int32_t> withoutRecord;
  std::optional<std::int32_t> withoutRecordPastCount;
};

// Slot j of the record array at index arrayIndex sees record j of the list; every field
// after the array is a member.
void AppendRecordSlots(std::string& out, const TableData& table, std::size_t arrayIndex,
                       std::string_view indent, const SourceDialect& dialect) {
  const std::int64_t slots = SlotCount(table);
  if (slots <= 0)
    return;
  const bool direction = table.Name == kDirectionTable;

  std::vector<Member> members;
  for (std::size_t f = arrayIndex + 1; f < FieldCount(table); ++f) {
    // A BOOL member keeps the declaration's initial value: a slot line would carry the
    // number 0 or 1, which S7 rejects for a BOOL.
    if (IsBoolType(table.FieldTypes[f]))
      continue;
    Member member;
    member.name = table.FieldNames[f];
    member.type = table.FieldTypes[f];
    member.tail = direction ? "] := " : "].";
    if (!direction) {
      member.tail += member.name;
      member.tail += " := ";
    }
    member.tail += dialect.Prefix(member.type);
    // Up to Count a direction slot reads the imported direction column; past it, and in
    // every other table, the member's own name.
    member.configured = ConfiguredValue(table, member.name);
    member.configuredDirection = ConfiguredValue(table, kDirectionColumn);
    member.withoutRecord =
        direction
            ? SlotValue(table, member.configuredDirection, nullptr, kDirectionColumn, member.type)
            : SlotValue(table, member.configured, nullptr, member.name, member.type);
    member.withoutRecordPastCount =
        SlotValue(table, member.configured, nullptr, member.name, member.type);
    members.push_back(std::move(member));
  }

  std::string lineHead(indent);
  lineHead += table.Name;
  lineHead += '.';
  lineHead += table.FieldNames[arrayIndex];
  lineHead += '[';

  const TableValue* record = table.Values;
  for (std::int64_t j = 1; j <= slots; ++j) {
    const bool withinCount = j <= table.Count;
    for (const Member& member : members) {
      std::optional<std::int32_t> value;
      if (record == nullptr) {
        value = withinCount ? member.withoutRecord : member.withoutRecordPastCount;
      } else {
        value = direction && withinCount
                    ? SlotValue(table, member.configuredDirection, record, kDirectionColumn,
                                member.type)
                    : SlotValue(table, member.configured, record, member.name, member.type);
      }
      if (!value)
        continue;
      out += lineHead;
      AppendDecimal(out, j);
      out += member.tail;
      AppendHex(out, *value);
      out += ';';
      out += kLineEnd;
    }
    if (record != nullptr)
      record = record->Next;
  }
}

void AppendBodyValues(std::string& out, const TableData& table, std::string_view indent,
                      const SourceDialect& dialect) {
  const std::size_t fieldCount = FieldCount(table);
  for (std::size_t i = kHeaderFieldCount; i < fieldCount; ++i) {
    const std::string& name = table.FieldNames[i];
    const FieldKind kind = KindOfField(table.FieldTypes[i]);
    // A fixed-bound array or a record array ends the table: the fields after a record
    // array are its members, those after a fixed-bound array get no values.
    if (kind == FieldKind::kFixedArray) {
      AppendFixedArray(out, table, name, indent, dialect);
      return;
    }
    if (kind == FieldKind::kRecordArray) {
      AppendRecordSlots(out, table, i, indent, dialect);
      return;
    }
    // Plain fields always see the first record; the list is not advanced for them.
    out += indent;
    out += table.Name;
    out += '.';
    out += name;
    out += " := ";
    out += dialect.Prefix(table.FieldTypes[i]);
    try {
      out += dialect.Value(FieldValue(table, table.Values, name, table.FieldTypes[i]));
    } catch (const ConversionError& e) {
      throw GenerationError(9670, {table.Name, name}, e);
    }
    out += ';';
    out += kLineEnd;
  }
}

}  // namespace

std::uint64_t EstimatedValueBytes(const TableData& table, std::string_view indent) {
  const std::size_t fieldCount = FieldCount(table);
  const std::uint64_t lineBase = indent.size() + table.Name.size() + kLinePunctuation;
  for (std::size_t i = kHeaderFieldCount; i < fieldCount; ++i) {
    const FieldKind kind = KindOfField(table.FieldTypes[i]);
    if (kind == FieldKind::kFixedArray) {
      if (table.ArrayHigh < table.ArrayLow)
        return 0;
      const auto elements = static_cast<std::uint64_t>(std::int64_t{table.ArrayHigh} -
                                                       std::int64_t{table.ArrayLow} + 1);
      const std::uint64_t index = std::max(DigitCount(table.ArrayLow), DigitCount(table.ArrayHigh));
      return elements *
             (lineBase + index + table.FieldNames[i].size() + LongestValue(table.ArrayElementType));
    }
    if (kind == FieldKind::kRecordArray) {
      const std::int64_t slots = SlotCount(table);
      if (slots <= 0)
        return 0;
      std::uint64_t perSlot = 0;
      for (std::size_t f = i + 1; f < fieldCount; ++f) {
        if (IsBoolType(table.FieldTypes[f]))
          continue;  // gets no slot line
        perSlot += lineBase + DigitCount(slots) + table.FieldNames[i].size() +
                   table.FieldNames[f].size() + LongestValue(table.FieldTypes[f]);
      }
      return static_cast<std::uint64_t>(slots) * perSlot;
    }
  }
  return 0;
}

ValueLines CountValueLines(const TableData& table) {
  ValueLines count;
  const std::size_t fieldCount = FieldCount(table);
  count.Lines = 3;  // the header values
  for (std::size_t i = 3; i < fieldCount; ++i) {
    const FieldKind kind = KindOfField(table.FieldTypes[i]);
    if (kind == FieldKind::kFixedArray) {
      count.FixedArray = true;
      if (table.ArrayHigh >= table.ArrayLow)
        count.Elements = std::int64_t{table.ArrayHigh} - std::int64_t{table.ArrayLow} + 1;
      count.Lines += static_cast<std::uint64_t>(count.Elements);
      return count;
    }
    if (kind == FieldKind::kRecordArray) {
      // BOOL members get no line in a record slot.
      std::uint64_t members = 0;
      for (std::size_t f = i + 1; f < fieldCount; ++f) {
        if (!IsBoolType(table.FieldTypes[f]))
          ++members;
      }
      count.Elements = std::max<std::int64_t>(SlotCount(table), 0);
      count.Lines += static_cast<std::uint64_t>(count.Elements) * members;
      return count;
    }
    ++count.Lines;
  }
  return count;
}

namespace {
void ReserveFor(std::string& out, const TableList& tables, std::string_view indent) {
  // The header values and the few other lines.
  std::uint64_t estimate = 4096;
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (table->Included)
      estimate += EstimatedValueBytes(*table, indent) + 1024;
  }
  if (estimate > out.max_size() - out.size())
    return;
  try {
    out.reserve(out.size() + static_cast<std::size_t>(estimate));
  } catch (const std::bad_alloc&) {
    // Growing as we go still works; only the copies on growth come back.
  }
}
}  // namespace

void AppendValueAssignments(std::string& out, const TableList& tables, std::string_view indent,
                            const SourceDialect& dialect) {
  if (tables.Head() == nullptr)
    return;
  ReserveFor(out, tables, indent);
  AppendHeaderValues(out, tables, indent, dialect);
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (table->Included)
      AppendBodyValues(out, *table, indent, dialect);
  }
}

std::string ValueAssignments(const TableList& tables, std::string_view indent,
                             const SourceDialect& dialect) {
  std::string out;
  AppendValueAssignments(out, tables, indent, dialect);
  return out;
}

}  // namespace korvane
