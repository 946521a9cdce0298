#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compare/BlockModel.h"
#include "language/LangRessource.h"
#include "model/CountTexts.h"
#include "model/TableList.h"

namespace korvane {

// Cam rows recovered from a block's record slots: one cam file (CSV, the header rows of the
// example file) that, given back with the same configuration and counts, fills the slots
// with the same values. Each kind's rows stand in the order of the records; records past
// the last one that holds something (all members at the value a slot without a row gets)
// are left out, unless leaving them out would change the block (a multiturn cam table
// shows where its rows end).
class CamRecovery {
 public:
  // The record counts the block declares, by count input, for the tables of the
  // configuration it holds; a count the block does not show stays empty.
  static CountTexts CountsOf(const BlockModel& block, const TableList& tables);

  // The first difference between the block's layout and the one the configuration gives
  // at those counts (baseline: the block generated without cam rows), in the language in
  // force; none when they match.
  static std::optional<std::string> LayoutDifference(const BlockModel& block,
                                                     const BlockModel& baseline,
                                                     const LangRessource& language);

  // full: every record of a kind written, none left out.
  CamRecovery(const BlockModel& block, const BlockModel& baseline, const TableList& tables,
              bool full);

  // The cam file's lines, without line ends.
  const std::vector<std::string>& Lines() const { return lines_; }
  std::int64_t Rows() const { return rows_; }
  std::int64_t LeftOut() const { return leftOut_; }

 private:
  enum Kind { kCam, kDeadTime, kDirection, kAngleTime, kLogic, kKinds };

  struct Source {
    std::int32_t Records = -1;  // the record array in the block
    std::int32_t BaselineRecords = -1;
    bool CamOnOff = false;  // a multiturn cam table: its first slot without a row shows 20, 22
    std::vector<std::int32_t> Members;  // by column; -1 where the table has none to give
    std::vector<std::int32_t> BaselineMembers;
  };

  void RecoverKind(Kind kind, const std::vector<Source>& sources, bool full);
  // The number a slot holds for a column from the first table that has it.
  std::optional<std::int64_t> ValueAt(const std::vector<Source>& sources, std::size_t column,
                                      std::int64_t slot) const;

  const BlockModel& block_;
  const BlockModel& baseline_;
  std::vector<std::string> lines_;
  std::int64_t rows_ = 0;
  std::int64_t leftOut_ = 0;
};

}  // namespace korvane
