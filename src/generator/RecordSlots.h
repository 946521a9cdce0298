#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/TableData.h"

namespace korvane {

// The record slots of a table as the BEGIN part writes them: the record array, its
// members, the path each member's line assigns in a slot and the imported column it reads
// there. The value emitter writes from this model and the read-back reads the block against
// it, so the layout has one description. Observes the table, which must hold the
// generation's counts and outlive the model.
class RecordSlots {
 public:
  struct Member {
    std::size_t Field = 0;  // index into the table's FieldNames and FieldTypes
    std::string_view Name;
    std::string_view Type;
    std::string_view Prefix;  // the literal prefix of Type
    // A BOOL member gets no line in a slot: the number 0 or 1 would be its value, which S7
    // rejects for a BOOL; it keeps the declaration's initial value.
    bool Written = false;
    std::string_view Configured;  // the value config.ini sets with := under its own name
  };

  // Nothing when the table has no record array.
  static std::optional<RecordSlots> Of(const TableData& table);

  // The direction-cam table by output count: each line assigns the slot's byte element.
  // Its section name matches in any letter case, as section names do in config.ini.
  static bool IsDirectionTable(const TableData& table);
  static constexpr std::string_view kDirectionColumn = "TurnDirectionInfo";

  const TableData& Table() const { return *table_; }
  std::size_t ArrayField() const { return arrayField_; }
  const std::string& ArrayName() const { return table_->FieldNames[arrayField_]; }
  bool ElementLines() const { return direction_; }
  // Count, for the direction table rounded up to whole groups of six outputs.
  std::int64_t SlotCount() const { return slotCount_; }
  // Every field after the record array, in field order, BOOLs included.
  const std::vector<Member>& Members() const { return members_; }

  // The column of an imported record that a member's line in slot (from 1) reads, and the
  // value set with := that wins over it there (empty when none).
  std::string_view Column(const Member& member, std::int64_t slot) const;
  std::string_view Configured(const Member& member, std::int64_t slot) const;

  // The path a member's line assigns is PathHead(), the slot number and PathTail(member):
  // "Cams.Cam[" and "].On"; an element line's tail is "]".
  std::string PathHead() const;
  std::string PathTail(const Member& member) const;

 private:
  const TableData* table_ = nullptr;
  std::size_t arrayField_ = 0;
  bool direction_ = false;
  std::int64_t slotCount_ = 0;
  std::vector<Member> members_;
  std::string_view configuredDirection_;
};

}  // namespace korvane
