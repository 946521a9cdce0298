#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/LeftOutRows.h"
#include "check/S7Check.h"
#include "generator/GenerationError.h"
#include "import/CSVImport.h"
#include "language/LangRessource.h"
#include "model/TableList.h"

namespace korvane {

// Reads the imported rows back from a finished block: every value that a row gives a
// record slot must stand in the BEGIN part at that slot, as the member's literal. Built
// from the tables while they hold the generation's counts; fed the block's assignments by
// the S7 check's reader. Imported rows beyond the slots the block has for their kind are
// no fault of the generation; they are named (LeftOut).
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

 private:
  struct Slots {
    const TableData* Table = nullptr;
    std::string Array;                 // the record array's name
    bool Direction = false;            // each slot is one byte element
    std::vector<std::string> Members;  // names, in field order
    std::vector<std::string> Prefixes;
    std::int64_t Count = 0;
    // Per slot and member, the value the row gives, or kNone.
    std::vector<std::int64_t> Expected;
    std::vector<std::uint8_t> Seen;
    // The declaration's member names met so far and the member each is (width: none).
    std::vector<std::pair<const char*, std::size_t>> Names;
  };
  static constexpr std::int64_t kNone = -1;

  void FindLeftOut(const TableList& tables);
  void Fail(const Slots& slots, std::int64_t slot, std::size_t member,
            std::string_view found) const;

  const CSVImport& camImport_;
  std::vector<Slots> sections_;  // by the check's section index; Table null where none
  mutable std::vector<std::string> firstFailure_;  // the message's arguments
  mutable bool failed_ = false;
  std::vector<LeftOutRows> leftOut_;
};

}  // namespace korvane
