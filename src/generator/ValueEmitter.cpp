#include "generator/ValueEmitter.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "generator/FieldValue.h"
#include "generator/GenerationError.h"
#include "generator/Literals.h"
#include "generator/OffsetEntry.h"
#include "generator/RecordSlots.h"
#include "model/FieldKind.h"
#include "platform/ConversionError.h"
#include "platform/Text.h"

namespace korvane {

namespace {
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
  if (RecordSlots::IsDirectionTable(table) && slots > 0)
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
    // Decimal digits up to 4294967295 are a DWORD's whole range, written as its 32 bits;
    // a plus sign and leading zeros of any number are spellings of the same value.
    std::string_view digits(text);
    if (!digits.empty() && digits.front() == '+')
      digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 10)
      return std::nullopt;
    std::uint64_t wide = 0;
    for (const char c : digits)
      wide = wide * 10 + static_cast<std::uint64_t>(c - '0');
    if (wide > 0xFFFFFFFFu)
      return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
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

// A written member's line and its values once the record list is exhausted, the same for
// every such slot.
struct MemberLine {
  const RecordSlots::Member* member;
  std::string tail;  // from the closing bracket to the literal prefix
  std::optional<std::int32_t> withoutRecord;
  std::optional<std::int32_t> withoutRecordPastCount;
};

// Slot j of the record array sees record j of the list; every field after the array is a
// member.
void AppendRecordSlots(std::string& out, const RecordSlots& layout, std::string_view indent,
                       const SourceDialect& dialect) {
  const std::int64_t slots = layout.SlotCount();
  if (slots <= 0)
    return;
  const TableData& table = layout.Table();

  std::vector<MemberLine> lines;
  for (const RecordSlots::Member& member : layout.Members()) {
    if (!member.Written)
      continue;
    MemberLine line{&member, layout.PathTail(member), std::nullopt, std::nullopt};
    line.tail += " := ";
    line.tail += dialect.Prefix(member.Type);
    line.withoutRecord = SlotValue(table, layout.Configured(member, 1), nullptr,
                                   layout.Column(member, 1), member.Type);
    line.withoutRecordPastCount =
        SlotValue(table, member.Configured, nullptr, member.Name, member.Type);
    lines.push_back(std::move(line));
  }

  std::string lineHead(indent);
  lineHead += layout.PathHead();

  const TableValue* record = table.Values;
  for (std::int64_t j = 1; j <= slots; ++j) {
    const bool withinCount = j <= table.Count;
    for (const MemberLine& line : lines) {
      const RecordSlots::Member& member = *line.member;
      std::optional<std::int32_t> value;
      if (record == nullptr) {
        value = withinCount ? line.withoutRecord : line.withoutRecordPastCount;
      } else {
        value = SlotValue(table, layout.Configured(member, j), record, layout.Column(member, j),
                          member.Type);
      }
      if (!value)
        continue;
      out += lineHead;
      AppendDecimal(out, j);
      out += line.tail;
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
      AppendRecordSlots(out, *RecordSlots::Of(table), indent, dialect);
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
