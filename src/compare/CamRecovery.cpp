/*
 * Turns a block's record values back into cam-file rows. CountsOf reads the record counts a block
 * was generated for, and LayoutDifference checks the block against a baseline generated without
 * rows. For each of five row kinds, the constructor maps every matching table's record fields in
 * block and baseline to that kind's columns, then calls RecoverKind. RecoverKind appends rows to
 * lines_ slot by slot and adds to rows_ and leftOut_. Values are read and compared through
 * NumberOf, so their spelling does not matter.
 */
#include "compare/CamRecovery.h"

#include <algorithm>
#include <unordered_map>

#include "generator/FieldValue.h"
#include "model/TypeCodes.h"
#include "platform/Text.h"

namespace korvane {

namespace {
// Message numbers for LayoutDifference's three kinds of finding.
constexpr std::int32_t kInBlockOnly = 9992;
constexpr std::int32_t kInConfigurationOnly = 9993;
constexpr std::int32_t kOtherType = 9994;

// The columns of each row kind in the order its row writes them, and the list it fills.
struct RowKind {
  // Keyword starts each row, and Columns are found in a record by name through Child. A table
  // belongs to the kind when its import list is either of Lists, so ANGLEANGLECAM covers both
  // kCams and kCamsMT tables.
  std::string_view Keyword;
  std::string_view Header;  // the example file's header row; empty where it has none
  std::vector<std::string_view> Columns;
  ImportList Lists[2];
};

const RowKind& KindInfo(std::size_t kind) {
  static const RowKind kinds[] = {
      {"ANGLEANGLECAM",
       "ANGLEANGLECAM,ProgNo,Output,On,Off",
       {"ProgNo", "Output", "On", "Off"},
       {ImportList::kCams, ImportList::kCamsMT}},
      {"ITC",
       "ITC,TYPE,ITC",
       {"ProgNo", "Output", "IdleT_On", "IdleT_Off"},
       {ImportList::kDeadTimes, ImportList::kDeadTimes}},
      {"TurnDirectionInfo",
       "",
       {"TurnDirectionInfo"},
       {ImportList::kTurnDirections, ImportList::kTurnDirections}},
      {"ANGLETIMECAM",
       "ANGLETIMECAM,ProgNo,Output,On,Duration",
       {"ProgNo", "Output", "On", "Duration"},
       {ImportList::kAngleTimeCams, ImportList::kAngleTimeCams}},
      {"LOGIC",
       "",
       {"ProgNo", "DestNo", "DestType", "OpNo1", "OpType1", "LogicFct1_2", "OpNo2", "OpType2",
        "LogicFct2_3", "OpNo3", "OpType3", "LogicFct3_4", "OpNo4", "OpType4", "OutputDelay",
        "OutputTrigger", "Modul_No"},
       {ImportList::kLogicRecords, ImportList::kLogicRecords}},
  };
  // An entry's position is its kind number, the same number the constructor and RecoverKind pass.
  return kinds[kind];
}

// The record array of a table in a block, -1 when it has none. Records of one byte (the
// direction table's) are an array of bytes from 1.
std::int32_t RecordsOf(const BlockModel& model, std::int32_t table) {
  // A records member is returned as soon as it is found. Otherwise the first array from 1 under
  // the table is kept, such as a direction table's byte array.
  std::int32_t bytes = -1;
  for (std::size_t m = 0; m < model.Members().size(); ++m) {
    const BlockModel::Member& member = model.Members()[m];
    if (member.Parent != table)
      continue;
    if (member.MemberKind == BlockModel::Kind::kRecords)
      return static_cast<std::int32_t>(m);
    if (member.MemberKind == BlockModel::Kind::kArray && member.Low == 1 && bytes < 0)
      bytes = static_cast<std::int32_t>(m);
  }
  return bytes;
}

std::int32_t TableIn(const BlockModel& model, const std::string& name) {
  for (const std::int32_t table : model.Tables()) {
    if (EqualsIgnoreCase(model.Members()[static_cast<std::size_t>(table)].Name, name))
      return table;
  }
  return -1;
}

// The words that give a code back; the code itself where no word does.
std::string Word(std::int64_t code, std::initializer_list<std::string_view> words) {
  // With {"both", "positive", "negative"}, code 1 gives "positive", while code 7 or -1 gives the
  // number itself.
  if (code >= 0 && static_cast<std::size_t>(code) < words.size())
    return std::string(words.begin()[code]);
  return std::to_string(code);
}
}  // namespace

CountTexts CamRecovery::CountsOf(const BlockModel& block, const TableList& tables) {
  CountTexts counts;
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    const TypeCode& type = FindTypeCode(table->TableType);
    // Only tables with a count input and more than one record have a count to give back.
    if (type.Input == CountInput::kNone || type.Records == RecordRule::kOne)
      continue;
    const std::int32_t top = TableIn(block, table->Name);
    if (top < 0)
      continue;
    const std::int32_t records = RecordsOf(block, top);
    if (records < 0)
      continue;
    const std::int64_t high = block.Members()[static_cast<std::size_t>(records)].High;
    // In the order of CountInput, after kNone.
    std::string* texts[] = {&counts.Cams, &counts.AngleTimeCams, &counts.DirectionOutputs,
                            &counts.Logic, &counts.DeadTimes};
    std::string& text = *texts[static_cast<std::size_t>(type.Input) - 1];
    // The count only grows. Cams "0" with an upper bound of 32 becomes "32", two tables for one
    // input keep the larger bound, and a negative bound is written as 0.
    if (text == "0" || std::stoll(text) < high)
      text = std::to_string(std::max<std::int64_t>(high, 0));
  }
  return counts;
}

std::optional<std::string> CamRecovery::LayoutDifference(const BlockModel& block,
                                                         const BlockModel& baseline,
                                                         const LangRessource& language) {
  // Paths are compared in upper case on both sides. Types are compared as stored, and Read
  // upper-cases them.
  const auto inBlock = block.MembersByPath();
  const auto inBaseline = baseline.MembersByPath();
  // Baseline members are checked first, so a member missing from the block or retyped is named
  // before one only the block has. Only the first difference is returned.
  for (std::size_t m = 0; m < baseline.Members().size(); ++m) {
    const std::string path = baseline.Path(static_cast<std::int32_t>(m));
    const auto found = inBlock.find(UpperCase(path));
    if (found == inBlock.end())
      return language.Format(kInConfigurationOnly, {path});
    const std::string& type = block.Members()[static_cast<std::size_t>(found->second)].Type;
    if (type != baseline.Members()[m].Type)
      return language.Format(kOtherType, {path, type, baseline.Members()[m].Type});
  }
  for (std::size_t m = 0; m < block.Members().size(); ++m) {
    const std::string path = block.Path(static_cast<std::int32_t>(m));
    if (inBaseline.find(UpperCase(path)) == inBaseline.end())
      return language.Format(kInBlockOnly, {path});
  }
  return std::nullopt;
}

CamRecovery::CamRecovery(const BlockModel& block, const BlockModel& baseline,
                         const TableList& tables, bool full)
    : block_(block), baseline_(baseline) {
  lines_.emplace_back("<! Cam rows recovered from a data block by Korvane />");
  for (std::size_t kind = 0; kind < kKinds; ++kind) {
    const RowKind& info = KindInfo(kind);
    std::vector<Source> sources;
    for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
      // The table takes part in this kind only when its import list is one of the kind's Lists.
      const ImportList list = FindTypeCode(table->TableType).Imported;
      // A table of one record has no slots that rows fill.
      if ((list != info.Lists[0] && list != info.Lists[1]) ||
          FindTypeCode(table->TableType).Records == RecordRule::kOne)
        continue;
      const std::int32_t top = TableIn(block, table->Name);
      const std::int32_t baseTop = TableIn(baseline, table->Name);
      // A table missing from either block gives no source.
      if (top < 0 || baseTop < 0)
        continue;
      Source source;
      source.Records = RecordsOf(block, top);
      source.BaselineRecords = RecordsOf(baseline, baseTop);
      if (source.Records < 0 || source.BaselineRecords < 0)
        continue;
      source.CamOnOff = FindTypeCode(table->TableType).Missing == MissingColumn::kCamOnOff;
      const bool direction = kind == kDirection;
      for (const std::string_view column : info.Columns) {
        // A configured value fills the member whatever a row gives.
        std::int32_t member = -1;
        std::int32_t baseMember = -1;
        // A column with a configured value keeps -1 on both sides. differs and closing skip it,
        // and ValueAt finds nothing, so its row shows 0.
        if (ConfiguredValue(*table, column).empty()) {
          if (direction) {
            // Direction records are single bytes, so the byte array itself is the member, indexed
            // by slot.
            member = source.Records;
            baseMember = source.BaselineRecords;
          } else {
            member = block.Child(source.Records, column);
            baseMember = baseline.Child(source.BaselineRecords, column);
          }
        }
        // A pair is kept only when both members exist; otherwise both are -1, so differs never
        // looks up a missing baseline member.
        source.Members.push_back(baseMember < 0 ? -1 : member);
        source.BaselineMembers.push_back(member < 0 ? -1 : baseMember);
      }
      sources.push_back(std::move(source));
    }
    RecoverKind(static_cast<Kind>(kind), sources, full);
  }
}

std::optional<std::int64_t> CamRecovery::ValueAt(const std::vector<Source>& sources,
                                                 std::size_t column, std::int64_t slot) const {
  // The first source with a readable number at the slot wins. A fractional value is truncated
  // toward zero.
  for (const Source& source : sources) {
    const std::int32_t member = source.Members[column];
    if (member < 0)
      continue;
    const BlockModel::Value* value = block_.Find(member, &slot, 1);
    if (value == nullptr)
      continue;
    const std::optional<double> number = BlockModel::NumberOf(value->Text);
    if (number)
      return static_cast<std::int64_t>(*number);
  }
  return std::nullopt;
}

void CamRecovery::RecoverKind(Kind kind, const std::vector<Source>& sources, bool full) {
  const RowKind& info = KindInfo(kind);
  if (!info.Header.empty())
    lines_.emplace_back(info.Header);
  std::int64_t slots = 0;
  // slots is the largest upper bound among the kind's tables; a shorter table simply has no value
  // in the higher slots.
  for (const Source& source : sources)
    slots = std::max(slots, block_.Members()[static_cast<std::size_t>(source.Records)].High);

  // Whether a slot holds something a slot without a row would not.
  const auto differs = [&](std::int64_t slot) {
    // A slot differs when a value exists on one side only or when the two values differ by value.
    // "W#16#A" and "10" are equal, and so are two texts that are not numbers.
    for (const Source& source : sources) {
      for (std::size_t c = 0; c < source.Members.size(); ++c) {
        if (source.Members[c] < 0)
          continue;
        const BlockModel::Value* value = block_.Find(source.Members[c], &slot, 1);
        const BlockModel::Value* empty = baseline_.Find(source.BaselineMembers[c], &slot, 1);
        if ((value == nullptr) != (empty == nullptr))
          return true;
        if (value != nullptr &&
            BlockModel::NumberOf(value->Text) != BlockModel::NumberOf(empty->Text))
          return true;
      }
    }
    return false;
  };
  // The first slot after a multiturn cam table's rows: On 20, Off 22, the rest 0.
  const auto closing = [&](std::int64_t slot) {
    // Returns false when no source is a CamOnOff table. Every used column of each CamOnOff table
    // must read exactly its expected value.
    bool camOnOff = false;
    for (const Source& source : sources) {
      if (!source.CamOnOff)
        continue;
      camOnOff = true;
      for (std::size_t c = 0; c < source.Members.size(); ++c) {
        if (source.Members[c] < 0)
          continue;
        const BlockModel::Value* value = block_.Find(source.Members[c], &slot, 1);
        const std::optional<double> number =
            value == nullptr ? std::nullopt : BlockModel::NumberOf(value->Text);
        const double expected = info.Columns[c] == "On" ? 20 : info.Columns[c] == "Off" ? 22 : 0;
        if (!number || *number != expected)
          return false;
      }
    }
    return camOnOff;
  };

  std::int64_t written = 0;
  // Direction rows name their slot, so each slot is written or left out on its own.
  if (kind == kDirection) {
    for (std::int64_t slot = 1; slot <= slots; ++slot) {
      if (!full && !differs(slot))
        continue;
      const std::optional<std::int64_t> code = ValueAt(sources, 0, slot);
      lines_.push_back("TurnDirectionInfo," + std::to_string(slot) + ',' +
                       Word(code.value_or(0), {"both", "positive", "negative"}));
      ++written;
    }
    rows_ += written;
    leftOut_ += slots - written;
    return;
  }

  std::int64_t rows = slots;
  if (!full) {
    rows = 0;
    // Other rows are positional, so only a trailing run can be left out, and the last differing
    // slot sets the count. With 32 slots and slot 5 the last to differ, rows is 5, or 4 when slot
    // 5 is the closing pattern; leftOut grows by 27 or 28.
    for (std::int64_t slot = slots; slot >= 1 && rows == 0; --slot) {
      if (differs(slot))
        rows = closing(slot) ? slot - 1 : slot;
    }
  }
  // Every slot up to rows is written, and slots without values are written as zeros.
  for (std::int64_t slot = 1; slot <= rows; ++slot) {
    std::string line(info.Keyword);
    for (std::size_t c = 0; c < info.Columns.size(); ++c) {
      const std::optional<std::int64_t> value = ValueAt(sources, c, slot);
      const std::int64_t number = value.value_or(0);
      const std::string_view column = info.Columns[c];
      line += ',';
      // Only LOGIC rows turn codes into words; the other kinds write plain numbers.
      if (kind != kLogic) {
        line += std::to_string(number);
      } else if (column == "DestType") {
        // A word outside the map stores no destination type.
        line += value ? Word(number, {"I", "M", "/I", "/M"}) : std::string("Q");
      } else if (column.substr(0, 6) == "OpType") {
        // Operand type codes 0 to 4 become N, E, M, S, P; any other code is written as its number.
        line += Word(number, {"N", "E", "M", "S", "P"});
      } else if (column.substr(0, 8) == "LogicFct") {
        // An empty link stores nothing, which the slot reads as 0.
        line += number == 0 ? std::string() : Word(number, {"", "OR", "AND", "OR/", "AND/"});
      } else if (column == "OutputTrigger") {
        // Trigger code 0 is written as raising and 1 as falling.
        line += Word(number, {"raising", "falling"});
      } else {
        line += std::to_string(number);
      }
    }
    lines_.push_back(std::move(line));
  }
  // rows_ and leftOut_ add up over all kinds, so Rows and LeftOut count the whole file.
  rows_ += rows;
  leftOut_ += slots - rows;
}

}  // namespace korvane
