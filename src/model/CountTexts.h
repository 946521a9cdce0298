#pragma once

#include <string>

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

}  // namespace korvane
