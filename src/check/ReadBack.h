#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "check/LeftOutColumns.h"
#include "check/LeftOutRows.h"
#include "check/S7Check.h"
#include "generator/GenerationError.h"
#include "generator/RecordSlots.h"
#include "import/CSVImport.h"
#include "language/LangRessource.h"
#include "model/TableList.h"

namespace korvane {

// Reads the imported rows back from a finished block: every value that a row gives a
// record slot must stand in the BEGIN part on the line of that slot, by value. Where the
// lines are and which column each reads comes from the generator's own model of the slots
// (RecordSlots), so the read-back keeps no layout of its own. Built from the tables while
// they hold the generation's counts; fed every assignment of the block by the S7 check's
// reader, each path matched once. What the block cannot hold is no fault of the
// generation; it is named: rows beyond the slots for their kind (LeftOut), and columns
// that reach no slot (LeftOutValues).
class ReadBack {
 public:
  // A row whose values are not in the block: an internal error, nothing is written.
  class Mismatch : public GenerationError {
   public:
    using GenerationError::GenerationError;
  };

  ReadBack(const TableList& tables, const CSVImport& camImport);

  void Visit(const S7Check::Assigned& assigned);
  // Throws Mismatch naming the first row whose value is wrong or missing.
  void Finish() const;
  // The imported rows that have no slot in the block, by file (in the order read) and kind.
  const std::vector<LeftOutRows>& LeftOut() const { return leftOut_; }
  // The imported columns whose values reach no slot, by file, table and column.
  const std::vector<LeftOutColumns>& LeftOutValues() const { return leftOutColumns_; }

 private:
  enum State : std::uint8_t {
    kUnchecked,  // no imported value belongs there (no row, a column the row lacks, :=)
    kUnseen,
    kRight,
    kWrong,
    kNoNumber,  // the imported text is no value a line can carry
  };
  // A path that lines of a table's slots assign.
  struct Path {
    std::size_t Member = 0;      // in the layout: the last member whose line assigns it
    std::size_t SlotIndex = 0;   // which of the path's indices is the slot number
    std::size_t IndexCount = 0;  // the path's indices
    bool Ambiguous = false;      // another table's lines assign the same path
  };
  static constexpr std::size_t kNoPath = static_cast<std::size_t>(-1);
  struct Table {
    RecordSlots Layout;
    std::int64_t Slots = 0;  // the slots imported rows fill
    std::vector<Path> Paths;
    std::vector<std::size_t> PathOf;      // per member of the layout; kNoPath for a BOOL
    std::vector<std::uint32_t> Expected;  // per slot and path, the imported value's 32 bits
    std::vector<std::uint8_t> States;     // per slot and path
  };
  struct Where {
    std::uint32_t Table;
    std::uint32_t Path;
  };
  static constexpr std::uint32_t kNowhere = 0xFFFFFFFFu;
  static constexpr std::uint32_t kUnknown = 0xFFFFFFFEu;

  // Where an imported column goes in a table's slots, or why it reaches none.
  struct Landing {
    std::string Column;
    std::string_view Seen;  // the column's name as the record that met it first holds it
    bool Lands = false;
    std::size_t Path = kNoPath;
    LeftOutColumns::Cause Why = LeftOutColumns::Cause::kNoMember;
    std::string Member;
    // The group of the file its last value left out, so that a file's values find it at once.
    std::uint32_t GroupFile = kNowhere;
    std::size_t Group = 0;
  };
  // The columns left out, by file, table and column: the group's place among them.
  using Groups = std::map<std::tuple<std::uint32_t, std::size_t, std::size_t>, std::size_t>;

  void AddPaths(std::uint32_t t);
  static Landing Land(const Table& table, std::string_view column);
  // The values the rows give table t's slots, and the columns that reach none.
  void ReadRows(std::size_t t, Groups& groups, std::vector<LeftOutColumns>& found);
  void FindLeftOutRows(const TableList& tables);
  void Fail(std::size_t t, std::size_t k, std::string expected, std::string found) const;

  const CSVImport& camImport_;
  std::vector<Table> tables_;
  std::unordered_map<std::string, Where> paths_;  // by the path's key (S7Check::PathKey)
  std::vector<Where> byShape_;                    // by the S7 check's shape number
  // By table and slot value: the literal of a wrong value, the text of a kNoNumber one.
  std::map<std::pair<std::size_t, std::size_t>, std::string> texts_;
  mutable std::vector<std::string> firstFailure_;  // the message's arguments
  mutable bool failed_ = false;
  std::vector<LeftOutRows> leftOut_;
  std::vector<LeftOutColumns> leftOutColumns_;
};

}  // namespace korvane
