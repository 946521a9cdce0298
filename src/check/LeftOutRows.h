#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "language/LangRessource.h"

namespace korvane {

// Imported rows of one cam file and one kind that the written block has no slot for: its
// count for the kind is below the rows read (a count key, the window's count field, a
// count of 0) or the configuration has no table for the kind. The rows are not lost
// unseen: each run names them.
struct LeftOutRows {
  std::string FileName;
  std::string_view Keyword;         // the rows' keyword, as cam files write it
  bool NoTable = false;             // the configuration has no table for the kind
  std::int64_t Room = 0;            // the slots the block has for the kind
  std::vector<std::int64_t> Lines;  // ascending

  // "cams.csv: 3 ANGLEANGLECAM rows are not in the data block (lines 14, 15, 16); ..."
  std::string Text(const LangRessource& language) const;
};

}  // namespace korvane
