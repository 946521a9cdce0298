#include "check/ReadBack.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <tuple>

#include "check/S7Literal.h"
#include "model/TypeCodes.h"
#include "platform/Text.h"

namespace korvane {

namespace {
constexpr std::int32_t kMismatchText = 9430;

// The kinds of cam rows and the lists they fill; a cam row fills both cam lists.
struct Kind {
  std::string_view Keyword;
  const TableValue* Lists[2];
};

std::vector<Kind> Kinds(const CSVImport& camImport) {
  return {
      {"ANGLEANGLECAM", {camImport.Cams(), camImport.CamsMT()}},
      {"ANGLETIMECAM", {camImport.AngleTimeCams(), nullptr}},
      {"ITC", {camImport.DeadTimes(), nullptr}},
      {"TurnDirectionInfo", {camImport.TurnDirections(), nullptr}},
      {"LOGIC", {camImport.LogicRecords(), nullptr}},
  };
}

bool OfKind(const Kind& kind, const TableData& table) {
  return kind.Lists[0] != nullptr && table.Values != nullptr &&
         (table.Values == kind.Lists[0] || table.Values == kind.Lists[1]);
}

// An imported value as the 32 bits a line carries, read apart from the writer: decimal
// digits with leading zeros of any number and an optional sign, else the program's integer
// reading (hexadecimal spellings). Nothing for a text no line can carry.
std::optional<std::uint32_t> ImportedBits(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    ++i;
  // Digits checked and read in one pass; a value past 32 bits stops growing.
  bool digits = i < text.size();
  std::uint64_t value = 0;
  for (std::size_t p = i; p < text.size(); ++p) {
    const auto digit = static_cast<unsigned char>(text[p] - '0');
    if (digit > 9) {
      digits = false;
      break;
    }
    value = std::min<std::uint64_t>(value * 10 + digit, std::uint64_t{1} << 32);
  }
  if (digits) {
    if (value > 0xFFFFFFFFu)
      return std::nullopt;
    if (!negative)
      return static_cast<std::uint32_t>(value);
    if (value > 0x80000000u)
      return std::nullopt;
    return static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(value));
  }
  if (const std::optional<std::int32_t> read = TryStrToInt(text))
    return static_cast<std::uint32_t>(*read);
  return std::nullopt;
}

// The value of a literal as the block writes one: the member's own prefix (an error word
// for a type S7 has no literal of) and hexadecimal digits, or any S7 hexadecimal prefix.
// -1 when it is none; 2^32 for more than 32 bits.
std::int64_t LiteralValue(std::string_view literal, std::string_view prefix) {
  if (prefix.empty() || literal.substr(0, prefix.size()) != prefix)
    return S7Literal::HexValue(literal);
  const std::string_view digits = literal.substr(prefix.size());
  if (digits.empty())
    return -1;
  std::int64_t read = 0;
  for (const char c : digits) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (digit < 0)
      return -1;
    read = std::min<std::int64_t>(read * 16 + digit, std::int64_t{1} << 32);
  }
  return read;
}

std::string Literal(std::string_view prefix, std::uint32_t value) {
  std::string text(prefix);
  AppendHex(text, static_cast<std::int32_t>(value));
  return text;
}

// A value set with := wins over the imported one unless it is blank (FieldValue).
bool Sets(std::string_view configured) {
  return !Trim(configured).empty();
}
}  // namespace

ReadBack::ReadBack(const TableList& tables, const CSVImport& camImport) : camImport_(camImport) {
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (!table->Included || table->Values == nullptr)
      continue;
    std::optional<RecordSlots> layout = RecordSlots::Of(*table);
    if (!layout)
      continue;
    Table& added = tables_.emplace_back();
    added.Layout = std::move(*layout);
    // Slots past Count read other columns (direction table); rows past it are left out.
    added.Slots =
        std::min<std::int64_t>(std::min<std::int64_t>(table->Count, added.Layout.SlotCount()),
                               static_cast<std::int64_t>(camImport.RecordCount(table->Values)));
    added.Slots = std::max<std::int64_t>(added.Slots, 0);
    AddPaths(static_cast<std::uint32_t>(tables_.size() - 1));
  }
  // Every path is known before any is trusted: a path two tables write is no one's.
  Groups groups;
  std::vector<LeftOutColumns> found;
  for (std::size_t t = 0; t < tables_.size(); ++t)
    ReadRows(t, groups, found);
  // By file, table and column, each with its lines in order.
  for (const auto& [key, at] : groups) {
    std::sort(found[at].Lines.begin(), found[at].Lines.end());
    leftOutColumns_.push_back(std::move(found[at]));
  }
  FindLeftOutRows(tables);
}

void ReadBack::AddPaths(std::uint32_t t) {
  Table& table = tables_[t];
  const RecordSlots& layout = table.Layout;
  const std::string head = layout.PathHead();
  const std::vector<RecordSlots::Member>& members = layout.Members();
  table.PathOf.assign(members.size(), kNoPath);
  for (std::size_t m = 0; m < members.size(); ++m) {
    if (!members[m].Written)
      continue;
    const std::string tail = layout.PathTail(members[m]);
    // The slot number is the index that differs between the paths of two slots.
    std::int64_t first[S7Check::kMaxIndices];
    std::int64_t second[S7Check::kMaxIndices];
    std::size_t count = 0;
    std::size_t secondCount = 0;
    const std::string key = S7Check::PathKey(head + '1' + tail, first, std::size(first), count);
    S7Check::PathKey(head + '2' + tail, second, std::size(second), secondCount);
    Path path;
    path.Member = m;
    path.IndexCount = count;
    path.SlotIndex = S7Check::kMaxIndices;
    for (std::size_t i = 0; i < std::min(count, S7Check::kMaxIndices); ++i) {
      if (first[i] != second[i]) {
        path.SlotIndex = i;
        break;
      }
    }
    const auto [at, added] =
        paths_.try_emplace(key, Where{t, static_cast<std::uint32_t>(table.Paths.size())});
    if (added) {
      table.PathOf[m] = table.Paths.size();
      table.Paths.push_back(path);
      continue;
    }
    if (at->second.Table == t) {
      // Lines of several members assign it (every member of the direction table assigns
      // the slot's element): the last line in a slot decides.
      table.Paths[at->second.Path].Member = m;
      table.PathOf[m] = at->second.Path;
      continue;
    }
    table.PathOf[m] = table.Paths.size();
    table.Paths.push_back(path);
    table.Paths.back().Ambiguous = true;
    if (at->second.Table != kNowhere)
      tables_[at->second.Table].Paths[at->second.Path].Ambiguous = true;
    at->second.Table = kNowhere;
  }
}

void ReadBack::FindLeftOutRows(const TableList& tables) {
  const std::vector<Kind> kinds = Kinds(camImport_);
  struct Row {
    std::uint32_t File;
    std::size_t Kind;
    std::int64_t Line;
  };
  std::vector<Row> beyond;
  std::vector<LeftOutRows::Cause> causes(kinds.size(), LeftOutRows::Cause::kNoTable);
  std::vector<std::int64_t> room(kinds.size(), 0);
  std::vector<std::string> tableNames(kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const Kind& kind = kinds[i];
    if (kind.Lists[0] == nullptr)
      continue;
    // The real reason, from the nearest miss: a table with slots, one in the block without
    // a record array, one in the configuration only, none.
    bool withSlots = false;
    for (const Table& table : tables_) {
      if (OfKind(kind, table.Layout.Table())) {
        withSlots = true;
        // Slot k of any table of the kind carries record k; the largest count covers most.
        room[i] = std::max<std::int64_t>(room[i], table.Layout.Table().Count);
      }
    }
    if (withSlots) {
      causes[i] = room[i] == 0 ? LeftOutRows::Cause::kCountZero : LeftOutRows::Cause::kNoRoom;
    } else {
      for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
        if (!OfKind(kind, *table))
          continue;
        if (table->Included) {
          causes[i] = LeftOutRows::Cause::kNoRecordArray;
          tableNames[i] = table->Name;
          break;
        }
        // A table that its count places in the block is out because the count is 0.
        const Inclusion inclusion = FindTypeCode(table->TableType).Included;
        if ((inclusion == Inclusion::kCountAboveZero || inclusion == Inclusion::kTextNotZero) &&
            table->Count <= 0) {
          causes[i] = LeftOutRows::Cause::kCountZero;
        } else if (causes[i] == LeftOutRows::Cause::kNoTable) {
          causes[i] = LeftOutRows::Cause::kNotInBlock;
          tableNames[i] = table->Name;
        }
      }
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
      LeftOutRows rows;
      rows.FileName = camImport_.Accounts()[row.File].FileName();
      rows.Keyword = kinds[row.Kind].Keyword;
      rows.Why = causes[row.Kind];
      rows.Room = room[row.Kind];
      rows.Table = tableNames[row.Kind];
      leftOut_.push_back(std::move(rows));
    }
    leftOut_.back().Lines.push_back(row.Line);
  }
}

ReadBack::Landing ReadBack::Land(const Table& table, std::string_view column) {
  const RecordSlots& layout = table.Layout;
  Landing landing;
  landing.Column = std::string(column);
  std::size_t written = kNoPath;  // the member whose line, the last, reads the column
  const RecordSlots::Member* boolean = nullptr;
  const std::vector<RecordSlots::Member>& members = layout.Members();
  for (std::size_t m = 0; m < members.size(); ++m) {
    // Within Count, where every imported row stands.
    if (!EqualsIgnoreCase(layout.Column(members[m], 1), column))
      continue;
    if (members[m].Written)
      written = m;
    else if (boolean == nullptr)
      boolean = &members[m];
  }
  if (written != kNoPath) {
    const RecordSlots::Member& member = members[written];
    landing.Lands = !Sets(layout.Configured(member, 1));
    landing.Why = LeftOutColumns::Cause::kConfigured;
    landing.Member = layout.ElementLines() ? std::string(RecordSlots::kDirectionColumn)
                                           : std::string(member.Name);
    landing.Path = table.PathOf[written];
  } else if (boolean != nullptr) {
    landing.Why = LeftOutColumns::Cause::kBool;
    landing.Member = std::string(boolean->Name);
  }
  return landing;
}

void ReadBack::ReadRows(std::size_t t, Groups& groups, std::vector<LeftOutColumns>& found) {
  Table& table = tables_[t];
  const TableData& data = table.Layout.Table();
  const std::size_t width = table.Paths.size();
  table.Expected.assign(static_cast<std::size_t>(table.Slots) * width, 0);
  table.States.assign(table.Expected.size(), kUnchecked);
  std::string_view keyword;
  for (const Kind& kind : Kinds(camImport_)) {
    if (OfKind(kind, data))
      keyword = kind.Keyword;
  }
  // One walk over each row's columns: where each lands, and the rows of those that do not.
  std::vector<Landing> landings;    // the columns met, few per kind
  std::vector<std::int64_t> metIn;  // per landing, the slot whose row last had the column
  const TableValue* record = data.Values;
  for (std::int64_t j = 1; j <= table.Slots && record != nullptr; ++j, record = record->Next) {
    const CSVImport::RowOrigin* origin =
        camImport_.Origin(data.Values, static_cast<std::size_t>(j - 1));
    if (origin == nullptr)
      continue;
    record->Fields.ForEach([&](std::string_view name, std::string_view value) {
      // Names are mostly the very text of the column table, met before.
      std::size_t c = 0;
      while (c < landings.size() &&
             !(landings[c].Seen.data() == name.data() && landings[c].Seen.size() == name.size()))
        ++c;
      if (c == landings.size()) {
        c = 0;
        while (c < landings.size() && landings[c].Column != name)
          ++c;
      }
      if (c == landings.size()) {
        c = 0;
        while (c < landings.size() && !EqualsIgnoreCase(landings[c].Column, name))
          ++c;
        if (c == landings.size()) {
          landings.push_back(Land(table, name));
          landings.back().Seen = name;
          metIn.push_back(0);
        }
      }
      // A column given twice in a row is read once, as the block reads its first value.
      if (metIn[c] == j)
        return;
      metIn[c] = j;
      Landing& landing = landings[c];
      if (landing.Lands) {
        if (landing.Path == kNoPath || table.Paths[landing.Path].Ambiguous)
          return;
        const std::size_t k = static_cast<std::size_t>(j - 1) * width + landing.Path;
        if (const std::optional<std::uint32_t> bits = ImportedBits(value)) {
          table.Expected[k] = *bits;
          table.States[k] = kUnseen;
        } else {
          table.States[k] = kNoNumber;
          texts_[{t, k}] = std::string(value);
        }
        return;
      }
      if (landing.GroupFile != origin->File) {
        const auto [at, added] = groups.try_emplace({origin->File, t, c}, found.size());
        if (added) {
          LeftOutColumns group;
          group.FileName = camImport_.Accounts()[origin->File].FileName();
          group.Keyword = keyword;
          group.Column = landing.Column;
          group.Table = data.Name;
          group.Member = landing.Member;
          group.Why = landing.Why;
          found.push_back(std::move(group));
        }
        landing.GroupFile = origin->File;
        landing.Group = at->second;
      }
      found[landing.Group].Lines.push_back(origin->Line);
    });
  }
}

void ReadBack::Visit(const S7Check::Assigned& assigned) {
  if (assigned.Shape >= byShape_.size())
    byShape_.resize(assigned.Shape + 1, Where{kUnknown, 0});
  Where& where = byShape_[assigned.Shape];
  if (where.Table == kUnknown) {
    const auto at = paths_.find(std::string(assigned.Key));
    where = at == paths_.end() ? Where{kNowhere, 0} : at->second;
  }
  if (where.Table == kNowhere)
    return;
  Table& table = tables_[where.Table];
  const Path& path = table.Paths[where.Path];
  if (assigned.IndexCount != path.IndexCount || path.SlotIndex >= S7Check::kMaxIndices)
    return;
  const std::int64_t j = assigned.Indices[path.SlotIndex];
  if (j < 1 || j > table.Slots)
    return;
  const std::size_t k = static_cast<std::size_t>(j - 1) * table.Paths.size() + where.Path;
  std::uint8_t& state = table.States[k];
  if (state == kUnchecked || state == kNoNumber)
    return;
  // The last line that assigns a slot's value decides it, as S7 reads the block.
  const std::string_view prefix = table.Layout.Members()[path.Member].Prefix;
  if (LiteralValue(assigned.Value, prefix) == std::int64_t{table.Expected[k]}) {
    if (state == kWrong)
      texts_.erase({where.Table, k});
    state = kRight;
  } else {
    state = kWrong;
    texts_[{where.Table, k}] = std::string(assigned.Value);
  }
}

void ReadBack::Fail(std::size_t t, std::size_t k, std::string expected, std::string found) const {
  failed_ = true;
  const Table& table = tables_[t];
  const std::size_t width = table.Paths.size();
  const std::int64_t slot = static_cast<std::int64_t>(k / width) + 1;
  const RecordSlots& layout = table.Layout;
  const CSVImport::RowOrigin* origin =
      camImport_.Origin(layout.Table().Values, static_cast<std::size_t>(slot - 1));
  std::string path = layout.PathHead();
  AppendDecimal(path, slot);
  path += layout.PathTail(layout.Members()[table.Paths[k % width].Member]);
  std::string line;
  AppendDecimal(line, origin->Line);
  firstFailure_ = {camImport_.Accounts()[origin->File].FileName(), line, path, std::move(expected),
                   found.empty() ? std::string("-") : std::move(found)};
}

void ReadBack::Finish() const {
  for (std::size_t t = 0; t < tables_.size() && !failed_; ++t) {
    const Table& table = tables_[t];
    for (std::size_t k = 0; k < table.States.size(); ++k) {
      const std::uint8_t state = table.States[k];
      if (state == kUnchecked || state == kRight)
        continue;
      const RecordSlots::Member& member =
          table.Layout.Members()[table.Paths[k % table.Paths.size()].Member];
      const auto text = texts_.find({t, k});
      if (state == kNoNumber)
        Fail(t, k, text->second, "-");
      else
        Fail(t, k, Literal(member.Prefix, table.Expected[k]),
             state == kWrong ? text->second : std::string("-"));
      break;
    }
  }
  if (failed_)
    throw Mismatch(kMismatchText, firstFailure_);
}

}  // namespace korvane
