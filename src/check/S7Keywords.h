#pragma once

#include <string_view>

namespace korvane {

// The words that S7's STL source syntax reserves, which a member of a data block cannot be
// named (letter case does not count).
class S7Keywords {
 public:
  static bool IsReserved(std::string_view name);
};

}  // namespace korvane
