/*
 * Compares two models of one data block and collects readable change lines in lines_, counting
 * changed values in changedValues_. The constructor runs three passes in order: header keywords,
 * the declaration, then initial values. Members are matched between the models by their path in
 * upper case. The declaration pass reports members added, removed or retyped. The value pass
 * groups consecutive changed values into one line per table, record slot or offset entry, and then
 * reports records added or removed per record array.
 */
#include "compare/BlockComparison.h"

#include <algorithm>
#include <unordered_map>

#include "model/TypeCodes.h"
#include "platform/Text.h"

namespace korvane {

namespace {
constexpr std::int32_t kCamWord = 9970;
constexpr std::int32_t kDeadTimeWord = 9971;
constexpr std::int32_t kAngleTimeWord = 9972;
constexpr std::int32_t kLogicWord = 9973;
constexpr std::int32_t kOutputWord = 9974;
constexpr std::int32_t kRecordWord = 9975;
constexpr std::int32_t kRecordLine = 9976;
constexpr std::int32_t kCamRecordLine = 9977;
constexpr std::int32_t kRecordsAdded = 9978;
constexpr std::int32_t kRange = 9979;
constexpr std::int32_t kRecordsRemoved = 9980;
constexpr std::int32_t kMemberAdded = 9981;
constexpr std::int32_t kMemberRemoved = 9982;
constexpr std::int32_t kMemberRetyped = 9983;
constexpr std::int32_t kOffsetLine = 9984;
constexpr std::int32_t kHeaderLine = 9985;
constexpr std::int32_t kTableLine = 9986;

using Member = BlockModel::Member;
using Kind = BlockModel::Kind;

// Climbs Parent links until a member has none and returns that top-level member, which names the
// table. -1 comes back unchanged.
std::int32_t TopOf(const BlockModel& model, std::int32_t member) {
  while (member >= 0 && model.Members()[static_cast<std::size_t>(member)].Parent >= 0)
    member = model.Members()[static_cast<std::size_t>(member)].Parent;
  return member;
}

// When both texts read as numbers, they are compared as numbers. Otherwise they are compared as
// trimmed text in upper case, so "true" equals " TRUE".
bool SameValue(std::string_view a, std::string_view b) {
  const std::optional<double> x = BlockModel::NumberOf(a);
  const std::optional<double> y = BlockModel::NumberOf(b);
  if (x && y)
    return *x == *y;
  return UpperCase(TrimSpaces(a)) == UpperCase(TrimSpaces(b));
}

// How a declaration's type reads, records' bounds left out: their change is records added
// or removed.
std::string TypeText(const Member& member) {
  // A record array's bounds are kept out of its type text, so a change of its bounds is not
  // reported as a retype.
  if (member.MemberKind == Kind::kRecords)
    return "ARRAY OF STRUCT";
  return member.Type;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty())
      text += ", ";
    text += part;
  }
  return text;
}
}  // namespace

BlockComparison::BlockComparison(const BlockModel& before, const BlockModel& after,
                                 const TableList& tables, const LangRessource& language)
    : tables_(tables), language_(language) {
  CompareHeader(before, after);
  CompareDeclaration(before, after);
  CompareValues(before, after);
}

std::string BlockComparison::RecordWord(const std::string& table) const {
  std::int32_t type = 0;
  // The first table whose name matches in any letter case decides the word. A name with no table
  // leaves type 0 and gets the generic record word.
  for (const TableData* t = tables_.Head(); t != nullptr; t = t->Next) {
    if (EqualsIgnoreCase(t->Name, table)) {
      type = t->TableType;
      break;
    }
  }
  switch (type) {
    case 3:
    case 7:
      return language_.Text(kCamWord);
    case 4:
      return language_.Text(kDeadTimeWord);
    case 11:
      return language_.Text(kAngleTimeWord);
    case 12:
      return language_.Text(kLogicWord);
    case 8:
    case 15:
      return language_.Text(kOutputWord);
    default:
      return language_.Text(kRecordWord);
  }
}

void BlockComparison::CompareHeader(const BlockModel& before, const BlockModel& after) {
  std::vector<std::string> changes;
  // Each differing keyword adds "KEYWORD old -> new" and counts one changed value. All of them
  // join into a single header line.
  const auto compare = [&](std::string_view keyword, const std::string& a, const std::string& b) {
    if (a != b) {
      changes.push_back(std::string(keyword) + ' ' + a + " -> " + b);
      ++changedValues_;
    }
  };
  compare("DATA_BLOCK", before.DataBlock(), after.DataBlock());
  compare("NAME", before.Name(), after.Name());
  compare("VERSION", before.Version(), after.Version());
  if (!changes.empty())
    lines_.push_back(language_.Format(kHeaderLine, {Join(changes)}));
}

void BlockComparison::CompareDeclaration(const BlockModel& before, const BlockModel& after) {
  const auto old = before.MembersByPath();
  const auto fresh = after.MembersByPath();
  // A member inside one added or removed is named with it, not on its own.
  const auto reported = [](const BlockModel& model, std::int32_t m,
                           const std::unordered_map<std::string, std::int32_t>& other) {
    const std::int32_t parent = model.Members()[static_cast<std::size_t>(m)].Parent;
    return parent >= 0 && other.find(UpperCase(model.Path(parent))) == other.end();
  };
  for (std::size_t m = 0; m < after.Members().size(); ++m) {
    const auto index = static_cast<std::int32_t>(m);
    const Member& member = after.Members()[m];
    const auto found = old.find(UpperCase(after.Path(index)));
    if (found == old.end()) {
      if (!reported(after, index, old))
        lines_.push_back(language_.Format(kMemberAdded, {after.Path(index), TypeText(member)}));
      continue;
    }
    const Member& was = before.Members()[static_cast<std::size_t>(found->second)];
    // Types are compared as exact text.
    if (TypeText(was) != TypeText(member)) {
      lines_.push_back(
          language_.Format(kMemberRetyped, {after.Path(index), TypeText(was), TypeText(member)}));
    }
  }
  for (std::size_t m = 0; m < before.Members().size(); ++m) {
    const auto index = static_cast<std::int32_t>(m);
    if (fresh.find(UpperCase(before.Path(index))) == fresh.end() &&
        !reported(before, index, fresh)) {
      lines_.push_back(
          language_.Format(kMemberRemoved, {before.Path(index), TypeText(before.Members()[m])}));
    }
  }
}

void BlockComparison::CompareValues(const BlockModel& before, const BlockModel& after) {
  const auto old = before.MembersByPath();
  // oldOf maps each member of the new model to its index in the old one, or -1 when its path is
  // new.
  std::vector<std::int32_t> oldOf(after.Members().size(), -1);
  for (std::size_t m = 0; m < after.Members().size(); ++m) {
    const auto found = old.find(UpperCase(after.Path(static_cast<std::int32_t>(m))));
    if (found != old.end())
      oldOf[m] = found->second;
  }
  // The first table is taken as the offset table; -1 when there is none.
  const std::int32_t offsetTable = after.Tables().empty() ? -1 : after.Tables().front();

  // Consecutive changes of one group make one line.
  std::string groupKey;
  std::string groupHead;
  std::vector<std::string> changes;
  const auto flush = [&] {
    if (!changes.empty())
      lines_.push_back(groupHead + Join(changes));
    changes.clear();
  };

  for (const BlockModel::Value& value : after.Values()) {
    const auto m = static_cast<std::size_t>(value.Member);
    // The sign test comes first, so oldOf is never indexed with a negative member.
    if (value.Member < 0 || oldOf[m] < 0)
      continue;  // a member the declaration names as added
    const Member& member = after.Members()[m];
    const std::int32_t parent = member.Parent;
    const Member* record =
        parent >= 0 ? &after.Members()[static_cast<std::size_t>(parent)] : nullptr;
    const bool inRecord =
        record != nullptr && record->MemberKind == Kind::kRecords && value.IndexCount >= 1;
    if (inRecord) {
      // A slot beyond the old records is a record added.
      const std::int32_t oldRecords = oldOf[static_cast<std::size_t>(parent)];
      // With old records 1..5 and new ones 1..8, slot 7 is skipped here and counted by the records
      // loop at the end.
      if (oldRecords < 0 ||
          value.Index[0] > before.Members()[static_cast<std::size_t>(oldRecords)].High ||
          value.Index[0] < before.Members()[static_cast<std::size_t>(oldRecords)].Low)
        continue;
    }
    // With no old value, the old side shows as "-".
    const BlockModel::Value* was = before.Find(oldOf[m], value.Index, value.IndexCount);
    if (was != nullptr && SameValue(was->Text, value.Text))
      continue;
    ++changedValues_;
    std::string name = member.Name;
    // Record fields carry no index, since the line head names the slot. Other arrays show only
    // their first index.
    if (!inRecord && value.IndexCount >= 1) {
      name += '[';
      AppendDecimal(name, value.Index[0]);
      name += ']';
    }
    const std::string text =
        name + ' ' +
        (was != nullptr ? BlockModel::Display(member.Elementary, was->Text) : std::string("-")) +
        " -> " + BlockModel::Display(member.Elementary, value.Text);

    const std::int32_t top = TopOf(after, value.Member);
    const std::string& table = after.Members()[static_cast<std::size_t>(top)].Name;
    std::string key;
    std::string head;
    // The prefixes o, r and t keep the three kinds of group apart, even when their names are
    // equal.
    if (top == offsetTable && parent >= 0 && parent != top) {
      const std::string& entry = after.Members()[static_cast<std::size_t>(parent)].Name;
      key = "o" + entry;
      head = language_.Format(kOffsetLine, {entry, ""});
    } else if (inRecord) {
      // The key is the record array's index and the slot, so all changed fields of one record go
      // into one line.
      key = "r" + std::to_string(parent) + '#' + std::to_string(value.Index[0]);
      std::string slot;
      AppendDecimal(slot, value.Index[0]);
      const auto field = [&](std::string_view column) -> const BlockModel::Value* {
        const std::int32_t child = after.Child(parent, column);
        return child < 0 ? nullptr : after.Find(child, value.Index, 1);
      };
      const BlockModel::Value* program = field("ProgNo");
      const BlockModel::Value* output = field("Output");
      // When the slot has both a ProgNo and an Output value, the head names them, shown as bytes.
      if (program != nullptr && output != nullptr) {
        head = language_.Format(kCamRecordLine,
                                {table, RecordWord(table), slot,
                                 BlockModel::Display(S7Literal::Type::kByte, program->Text),
                                 BlockModel::Display(S7Literal::Type::kByte, output->Text), ""});
      } else {
        head = language_.Format(kRecordLine, {table, RecordWord(table), slot, ""});
      }
    } else {
      key = "t" + std::to_string(top);
      head = language_.Format(kTableLine, {table, ""});
    }
    if (key != groupKey) {
      flush();
      groupKey = key;
      groupHead = head;
    }
    changes.push_back(text);
  }
  flush();

  // Records added or removed, by record array.
  for (std::size_t m = 0; m < after.Members().size(); ++m) {
    const Member& member = after.Members()[m];
    if (member.MemberKind != Kind::kRecords || oldOf[m] < 0)
      continue;
    const Member& was = before.Members()[static_cast<std::size_t>(oldOf[m])];
    const std::int32_t top = TopOf(after, static_cast<std::int32_t>(m));
    const std::string& table = after.Members()[static_cast<std::size_t>(top)].Name;
    const auto range = [&](std::int64_t from, std::int64_t to) {
      // A single record shows as its number; more than one shows as a range.
      if (from == to)
        return std::to_string(from);
      return language_.Format(kRange, {std::to_string(from), std::to_string(to)});
    };
    // Counts the non-BOOL children of this record array that follow it, as the values per record.
    // At least 1 is used.
    std::int64_t members = 0;
    for (std::size_t c = m + 1; c < after.Members().size(); ++c) {
      if (after.Members()[c].Parent == static_cast<std::int32_t>(m) &&
          after.Members()[c].Elementary != S7Literal::Type::kBool)
        ++members;
    }
    if (member.High > was.High) {
      lines_.push_back(language_.Format(
          kRecordsAdded,
          {table, RecordWord(table), range(std::max(was.High + 1, member.Low), member.High)}));
      // With the old range 1..5, the new range 1..8 and 3 members, the line names 6..8 and adds (8
      // - max(5, 0)) * 3 = 9 changed values. max keeps a new Low above the old High from counting
      // slots that never existed.
      changedValues_ += static_cast<std::size_t>(
          (member.High - std::max(was.High, member.Low - 1)) * std::max<std::int64_t>(members, 1));
    } else if (member.High < was.High) {
      lines_.push_back(language_.Format(
          kRecordsRemoved,
          {table, RecordWord(table), range(std::max(member.High + 1, was.Low), was.High)}));
      // With the old range 1..8 and the new range 1..5, the line names 6..8 and counts (8 - max(5,
      // 0)) * members values as removed.
      changedValues_ += static_cast<std::size_t>((was.High - std::max(member.High, was.Low - 1)) *
                                                 std::max<std::int64_t>(members, 1));
    }
  }
}

}  // namespace korvane
