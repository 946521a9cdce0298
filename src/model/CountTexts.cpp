/*
 * Gives the stored text of one count input and reads a count text as an integer of at least 0, or
 * nothing.
 */
#include "model/CountTexts.h"

#include <stdexcept>

#include "platform/Text.h"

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
  // kNone, and any value outside the listed cases, leaves the switch and throws.
  throw std::invalid_argument("no count input");
}

std::optional<std::int32_t> ReadCountText(std::string_view text) {
  const std::optional<std::int32_t> count = TryStrToInt(text);
  if (!count || *count < 0)
    return std::nullopt;
  return count;
}

}  // namespace korvane
