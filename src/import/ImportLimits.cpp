/*
 * Keeps, for each import list, the largest value a column may carry, with column names matched
 * without regard to case. Bound only ever narrows a stored limit, Max falls back to kWidest for an
 * unknown column, and Slot folds lists 0 and 1 onto one entry.
 */
#include "import/ImportLimits.h"

#include "platform/Text.h"

namespace korvane {

void ImportLimits::Bound(std::size_t list, std::string_view column, std::uint64_t max) {
  for (auto& [name, bound] : bounds_.at(Slot(list))) {
    if (EqualsIgnoreCase(name, column)) {
      bound = std::min(bound, max);
      return;
    }
  }
  bounds_.at(Slot(list)).emplace_back(std::string(column), max);
}

std::uint64_t ImportLimits::Max(std::size_t list, std::string_view column) const {
  for (const auto& [name, bound] : bounds_.at(Slot(list))) {
    if (EqualsIgnoreCase(name, column))
      return bound;
  }
  return kWidest;
}

// The type text is matched by substring, so "ARRAY[1..4] OF BYTE" gives 255. DWORD is tested
// before WORD because a DWORD text also contains WORD and would otherwise give 65535.
std::uint64_t ImportLimits::TypeMax(std::string_view typeText) {
  const std::string upper = UpperCase(typeText);
  if (upper.find("DWORD") != std::string::npos)
    return kWidest;
  if (upper.find("BYTE") != std::string::npos)
    return 255;
  if (upper.find("WORD") != std::string::npos)
    return 65535;
  return kWidest;
}

}  // namespace korvane
