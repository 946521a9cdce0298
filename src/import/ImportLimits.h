#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane {

// The largest value each imported column may carry into the block: the declared types of
// the record members that the column fills, the narrowest where several tables share a
// list. A column that fills no member is bounded by what a data block word can hold.
class ImportLimits {
 public:
  static constexpr std::uint64_t kWidest = 4294967295u;

  // list: the index of the import list (Cams, CamsMT, DeadTimes, TurnDirections,
  // AngleTimeCams, LogicRecords). The two cam lists are filled by the same rows, so they
  // share their bounds.
  void Bound(std::size_t list, std::string_view column, std::uint64_t max);
  // Letter case of the column is ignored, as the tables' fields meet the columns so.
  std::uint64_t Max(std::size_t list, std::string_view column) const;

  // The largest value a member of that type text takes: BYTE 255, WORD 65535, DWORD and
  // the rest 4294967295.
  static std::uint64_t TypeMax(std::string_view typeText);

 private:
  static std::size_t Slot(std::size_t list) { return list == 0 ? 0 : list - 1; }

  std::array<std::vector<std::pair<std::string, std::uint64_t>>, 5> bounds_;
};

}  // namespace korvane
