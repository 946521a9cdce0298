#include "startup/ProgramState.h"

namespace korvane {

CountTexts ProgramState::Counts() const {
  auto text = [](const std::optional<std::string>& key, std::int32_t counter) {
    return key ? *key : std::to_string(counter);
  };
  CountTexts counts;
  counts.Cams = text(CamsKey, CamImport.CamCount);
  counts.AngleTimeCams = text(AngleTimeCamsKey, CamImport.AngleTimeCamCount);
  counts.DirectionOutputs = text(DirectionOutputsKey, CamImport.LastDirectionOutput);
  counts.Logic = text(LogicKey, CamImport.LogicCount);
  counts.DeadTimes = text(DeadTimesKey, CamImport.DeadTimeCount);
  return counts;
}

}  // namespace korvane
