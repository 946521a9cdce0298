#include "model/CountTexts.h"

#include <stdexcept>

namespace korvane {

const std::string& CountTexts::Text(CountInput input) const {
  switch (input) {
    case CountInput::kCams:
      return Cams;
    case CountInput::kAngleTimeCams:
      return AngleTimeCams;
    case CountInput::kDirectionOutputs:
      return DirectionOutputs;
    case CountInput::kLogic:
      return Logic;
    case CountInput::kDeadTimes:
      return DeadTimes;
    case CountInput::kNone:
      break;
  }
  throw std::invalid_argument("no count input");
}

}  // namespace korvane
