#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "language/LangRessource.h"

namespace korvane {

// The values of one column that imported rows of one cam file and one kind carry, which a
// table of the block fills its record slots from, but which do not reach its slots. Each
// run names them, once per file, table and column.
struct LeftOutColumns {
  enum class Cause {
    kNoMember,    // the table has no member that takes the column ("Ein" for "On")
    kBool,        // the member is a BOOL, which gets no line in a record slot
    kConfigured,  // config.ini sets the member's value with :=, which wins
  };

  std::string FileName;
  std::string_view Keyword;  // the rows' keyword, as cam files write it
  std::string Column;        // as the import names it
  std::string Table;
  std::string Member;  // the member concerned (kBool, kConfigured)
  Cause Why = Cause::kNoMember;
  std::vector<std::int64_t> Lines;  // ascending

  // "cams.csv: the On values of 2 ANGLEANGLECAM rows are not in the data block (lines 3,
  // 4): table CamsMT has no member On."
  std::string Text(const LangRessource& language) const;
};

}  // namespace korvane
