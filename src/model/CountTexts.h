#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/TypeCodes.h"

namespace korvane {

// The five count texts of a generation, in the window's count fields and the batch run.
struct CountTexts {
  std::string Cams = "0";
  std::string AngleTimeCams = "0";
  std::string DirectionOutputs = "0";
  std::string Logic = "0";
  std::string DeadTimes = "0";

  // The text of one input; throws std::invalid_argument for CountInput::kNone.
  const std::string& Text(CountInput input) const;
};

// The record count a count text gives: an integer as the window reads it, not below 0;
// nothing for any other text ("-5" is no count).
std::optional<std::int32_t> ReadCountText(std::string_view text);

}  // namespace korvane
