#include "check/ReadBack.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "generator/FieldValue.h"
#include "generator/GenerationError.h"
#include "generator/Literals.h"
#include "model/FieldKind.h"
#include "platform/Text.h"

namespace korvane {

namespace {
constexpr std::string_view kDirectionTable = "Direction_Cam_N_Table";
constexpr std::string_view kDirectionColumn = "TurnDirectionInfo";
constexpr std::int32_t kMismatchText = 9430;

// An imported value as the 32 bits the block carries; kNone for a text that is no number.
std::int64_t Bits(std::string_view text) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != text.npos)
    return -1;
  std::uint64_t value = 0;
  for (const char c : text)
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return value <= 0xFFFFFFFFu ? static_cast<std::int64_t>(value) : -1;
}

// Whether text is the prefix and the hexadecimal digits of value, as the block writes them.
bool IsLiteral(std::string_view text, std::string_view prefix, std::int64_t value) {
  if (text.substr(0, prefix.size()) != prefix || text.size() == prefix.size() ||
      text.size() - prefix.size() > 8)
    return false;
  std::uint64_t read = 0;
  for (const char c : text.substr(prefix.size())) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0)
      return false;
    read = read * 16 + static_cast<std::uint64_t>(digit);
  }
  // No leading zeros, as the block's hexadecimal text has none.
  return static_cast<std::int64_t>(read) == value &&
         (text[prefix.size()] != '0' || text.size() == prefix.size() + 1);
}

std::string Literal(std::string_view prefix, std::int64_t value) {
  std::string text(prefix);
  AppendHex(text, static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
  return text;
}
}  // namespace

ReadBack::ReadBack(const TableList& tables, const CSVImport& camImport) : camImport_(camImport) {
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (!table->Included)
      continue;
    sections_.emplace_back();
    if (table->Values == nullptr)
      continue;
    Slots& slots = sections_.back();
    std::size_t array = table->FieldTypes.size();
    for (std::size_t i = 0; i < table->FieldTypes.size(); ++i) {
      if (array == table->FieldTypes.size() &&
          KindOfField(table->FieldTypes[i]) == FieldKind::kRecordArray) {
        array = i;
      } else if (array < i && !IsBoolType(table->FieldTypes[i])) {
        slots.Members.push_back(table->FieldNames[i]);
        slots.Prefixes.emplace_back(LiteralPrefix(table->FieldTypes[i]));
      }
    }
    if (array == table->FieldTypes.size() || slots.Members.empty() || table->Count <= 0)
      continue;
    slots.Table = table;
    slots.Array = table->FieldNames[array];
    slots.Direction = table->Name == kDirectionTable;
    slots.Count = table->Count;
    if (slots.Direction) {
      // One value per slot, the direction column's.
      slots.Members.resize(1);
      slots.Prefixes.resize(1);
    }
    const std::size_t width = slots.Members.size();
    slots.Expected.assign(static_cast<std::size_t>(slots.Count) * width, kNone);
    slots.Seen.assign(slots.Expected.size(), 0);
    // A configured value wins over the imported one, by the configuration's choice.
    std::vector<std::string_view> columns;
    for (std::size_t m = 0; m < width; ++m) {
      const std::string_view column =
          slots.Direction ? kDirectionColumn : std::string_view(slots.Members[m]);
      columns.push_back(ConfiguredValue(*table, column).empty() ? column : std::string_view());
    }
    const TableValue* record = table->Values;
    for (std::int64_t j = 0; j < slots.Count && record != nullptr; ++j, record = record->Next) {
      if (camImport.Origin(table->Values, static_cast<std::size_t>(j)) == nullptr)
        continue;
      for (std::size_t m = 0; m < width; ++m) {
        if (columns[m].empty())
          continue;
        const std::string_view imported = record->Fields.Lookup(columns[m]);
        if (imported != HashString::kMissing)
          slots.Expected[static_cast<std::size_t>(j) * width + m] = Bits(imported);
      }
    }
  }
  FindLeftOut(tables);
}

void ReadBack::FindLeftOut(const TableList& tables) {
  struct Kind {
    std::string_view Keyword;
    const TableValue* Lists[2];  // a cam row fills both cam lists
  };
  const Kind kinds[] = {
      {"ANGLEANGLECAM", {camImport_.Cams(), camImport_.CamsMT()}},
      {"ANGLETIMECAM", {camImport_.AngleTimeCams(), nullptr}},
      {"ITC", {camImport_.DeadTimes(), nullptr}},
      {"TurnDirectionInfo", {camImport_.TurnDirections(), nullptr}},
      {"LOGIC", {camImport_.LogicRecords(), nullptr}},
  };
  struct Row {
    std::uint32_t File;
    std::size_t Kind;
    std::int64_t Line;
  };
  std::vector<Row> beyond;
  std::int64_t room[std::size(kinds)] = {};
  bool configured[std::size(kinds)] = {};
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    const Kind& kind = kinds[i];
    if (kind.Lists[0] == nullptr)
      continue;
    const auto ofKind = [&kind](const TableData* table) {
      return table != nullptr && table->Values != nullptr &&
             (table->Values == kind.Lists[0] || table->Values == kind.Lists[1]);
    };
    for (const TableData* table = tables.Head(); table != nullptr; table = table->Next)
      configured[i] = configured[i] || ofKind(table);
    // Slot k of any table of the kind carries record k; the largest count covers the most.
    for (const Slots& slots : sections_) {
      if (ofKind(slots.Table))
        room[i] = std::max(room[i], slots.Count);
    }
    const std::size_t records = camImport_.RecordCount(kind.Lists[0]);
    for (std::size_t k = static_cast<std::size_t>(room[i]); k < records; ++k) {
      if (const CSVImport::RowOrigin* origin = camImport_.Origin(kind.Lists[0], k))
        beyond.push_back({origin->File, i, origin->Line});
    }
  }
  // By file in the order read, then kind and line, as the user reads the files; direction
  // records stand by output, not in the order read.
  std::sort(beyond.begin(), beyond.end(), [](const Row& a, const Row& b) {
    return std::tie(a.File, a.Kind, a.Line) < std::tie(b.File, b.Kind, b.Line);
  });
  for (std::size_t r = 0; r < beyond.size(); ++r) {
    const Row& row = beyond[r];
    if (r == 0 || row.File != beyond[r - 1].File || row.Kind != beyond[r - 1].Kind) {
      leftOut_.push_back({camImport_.Accounts()[row.File].FileName(),
                          kinds[row.Kind].Keyword,
                          !configured[row.Kind],
                          room[row.Kind],
                          {}});
    }
    leftOut_.back().Lines.push_back(row.Line);
  }
}

void ReadBack::Visit(const S7Check::Assigned& assigned) {
  if (assigned.Section < 0 || static_cast<std::size_t>(assigned.Section) >= sections_.size() ||
      assigned.IndexCount != 1)
    return;
  Slots& slots = sections_[static_cast<std::size_t>(assigned.Section)];
  if (slots.Table == nullptr)
    return;
  const std::int64_t j = assigned.Indices[0] - 1;
  if (j < 0 || j >= slots.Count)
    return;
  const std::size_t width = slots.Members.size();
  // The declaration's names stay where they are, so each is matched once.
  std::size_t m = 0;
  const auto known = std::find_if(slots.Names.begin(), slots.Names.end(), [&](const auto& name) {
    return name.first == assigned.Member.data();
  });
  if (known != slots.Names.end()) {
    m = known->second;
  } else {
    // A direction slot is the array's element itself, which every member's line assigns.
    if (slots.Direction) {
      m = assigned.Member == slots.Array ? 0 : width;
    } else if (assigned.Parent != slots.Array) {
      m = width;
    } else {
      while (m < width && !EqualsIgnoreCase(assigned.Member, slots.Members[m]))
        ++m;
    }
    slots.Names.emplace_back(assigned.Member.data(), m);
  }
  if (m == width)
    return;
  const std::size_t k = static_cast<std::size_t>(j) * width + m;
  if (slots.Expected[k] == kNone)
    return;
  if (!IsLiteral(assigned.Value, slots.Prefixes[m], slots.Expected[k]))
    Fail(slots, j, m, assigned.Value);
  slots.Seen[k] = 1;
}

void ReadBack::Fail(const Slots& slots, std::int64_t slot, std::size_t member,
                    std::string_view found) const {
  if (failed_)
    return;
  failed_ = true;
  const std::size_t width = slots.Members.size();
  const std::int64_t expected = slots.Expected[static_cast<std::size_t>(slot) * width + member];
  const CSVImport::RowOrigin* origin =
      camImport_.Origin(slots.Table->Values, static_cast<std::size_t>(slot));
  std::string path = slots.Table->Name + '.' + slots.Array + '[';
  AppendDecimal(path, slot + 1);
  path += ']';
  if (!slots.Direction)
    path += '.' + slots.Members[member];
  std::string line;
  AppendDecimal(line, origin->Line);
  firstFailure_ = {camImport_.Accounts()[origin->File].FileName(), line, path,
                   Literal(slots.Prefixes[member], expected),
                   found.empty() ? std::string("-") : std::string(found)};
}

void ReadBack::Finish() const {
  for (const Slots& slots : sections_) {
    if (slots.Table == nullptr || failed_)
      continue;
    const std::size_t width = slots.Members.size();
    for (std::size_t k = 0; k < slots.Expected.size(); ++k) {
      if (slots.Expected[k] == kNone || slots.Seen[k] != 0)
        continue;
      Fail(slots, static_cast<std::int64_t>(k / width), k % width, {});
      break;
    }
  }
  if (failed_)
    throw Mismatch(kMismatchText, firstFailure_);
}

}  // namespace korvane
