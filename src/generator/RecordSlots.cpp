#include "generator/RecordSlots.h"

#include <algorithm>

#include "generator/FieldValue.h"
#include "generator/Literals.h"
#include "model/FieldKind.h"
#include "platform/Text.h"

namespace korvane {

namespace {
constexpr std::string_view kDirectionTable = "Direction_Cam_N_Table";
}  // namespace

bool RecordSlots::IsDirectionTable(const TableData& table) {
  return EqualsIgnoreCase(table.Name, kDirectionTable);
}

std::optional<RecordSlots> RecordSlots::Of(const TableData& table) {
  const std::size_t fieldCount = std::min(table.FieldNames.size(), table.FieldTypes.size());
  for (std::size_t i = kHeaderFieldCount; i < fieldCount; ++i) {
    const FieldKind kind = KindOfField(table.FieldTypes[i]);
    // A fixed-bound array ends the table's values before any record array.
    if (kind == FieldKind::kFixedArray)
      return std::nullopt;
    if (kind != FieldKind::kRecordArray)
      continue;
    RecordSlots slots;
    slots.table_ = &table;
    slots.arrayField_ = i;
    slots.direction_ = IsDirectionTable(table);
    slots.slotCount_ = table.Count;
    if (slots.direction_ && slots.slotCount_ > 0)
      slots.slotCount_ = (slots.slotCount_ + 5) / 6 * 6;
    slots.configuredDirection_ = ConfiguredValue(table, kDirectionColumn);
    // Every field after a record array is one of its members.
    for (std::size_t f = i + 1; f < fieldCount; ++f) {
      Member member;
      member.Field = f;
      member.Name = table.FieldNames[f];
      member.Type = table.FieldTypes[f];
      member.Prefix = LiteralPrefix(member.Type);
      member.Written = !IsBoolType(member.Type);
      member.Configured = ConfiguredValue(table, member.Name);
      slots.members_.push_back(member);
    }
    return slots;
  }
  return std::nullopt;
}

std::string_view RecordSlots::Column(const Member& member, std::int64_t slot) const {
  // Up to Count a direction slot reads the imported direction column; past it, and in
  // every other table, the member's own name.
  return direction_ && slot <= table_->Count ? kDirectionColumn : member.Name;
}

std::string_view RecordSlots::Configured(const Member& member, std::int64_t slot) const {
  return direction_ && slot <= table_->Count ? configuredDirection_ : member.Configured;
}

std::string RecordSlots::PathHead() const {
  std::string head = table_->Name;
  head += '.';
  head += ArrayName();
  head += '[';
  return head;
}

std::string RecordSlots::PathTail(const Member& member) const {
  std::string tail = "]";
  if (!direction_) {
    tail += '.';
    tail += member.Name;
  }
  return tail;
}

}  // namespace korvane
