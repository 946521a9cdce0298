#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "compare/BlockModel.h"
#include "language/LangRessource.h"
#include "model/TableList.h"

namespace korvane {

// What a new block changes against an old one, in the user's terms and grouped by table
// and record: "CamsMT, cam 3 (program 0, output 2): On 100 -> 120, Off 200 -> 240";
// records added or removed; declaration members added, removed or retyped; the offset
// table's changes; the header. Values are compared by value, not by spelling.
//
// The arrow is "->": CP1252, the text's code page, has no arrow character, and two ASCII
// characters read the same in every console and every font.
class BlockComparison {
 public:
  // The tables give each table's type code, which names its records (cam, dead time ...).
  BlockComparison(const BlockModel& before, const BlockModel& after, const TableList& tables,
                  const LangRessource& language);

  bool Equal() const { return lines_.empty(); }
  // One text per changed record, plain table, offset-table entry, declaration member, and
  // run of records added or removed; in the new block's order.
  const std::vector<std::string>& Lines() const { return lines_; }
  // The number of single values that change (records added or removed count their values).
  std::size_t ChangedValues() const { return changedValues_; }

 private:
  struct Change {
    std::string Group;  // the record, table or entry the change belongs to
    std::string Text;   // "On 100 -> 120"
  };

  void CompareHeader(const BlockModel& before, const BlockModel& after);
  void CompareDeclaration(const BlockModel& before, const BlockModel& after);
  void CompareValues(const BlockModel& before, const BlockModel& after);
  std::string RecordWord(const std::string& table) const;

  const TableList& tables_;
  const LangRessource& language_;
  std::vector<std::string> lines_;
  std::size_t changedValues_ = 0;
};

}  // namespace korvane
