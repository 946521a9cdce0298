#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "language/LangRessource.h"

namespace korvane {

// Imported rows of one cam file and one kind that the written block has no slot for, and
// the real reason. The rows are not lost unseen: each run names them.
struct LeftOutRows {
  enum class Cause {
    kNoRoom,         // its count for the kind is below the rows read (a count key, the window)
    kCountZero,      // its count for the kind is 0
    kNoTable,        // the configuration has no table for the kind
    kNotInBlock,     // the configuration's table for the kind is not placed in the block
    kNoRecordArray,  // the kind's table in the block has no record array to hold rows
  };

  std::string FileName;
  std::string_view Keyword;  // the rows' keyword, as cam files write it
  Cause Why = Cause::kNoRoom;
  std::int64_t Room = 0;            // the slots the block has for the kind
  std::string Table;                // the table named by kNotInBlock and kNoRecordArray
  std::vector<std::int64_t> Lines;  // ascending

  // "cams.csv: 3 ANGLEANGLECAM rows are not in the data block (lines 14, 15, 16); ..."
  std::string Text(const LangRessource& language) const;
};

}  // namespace korvane
