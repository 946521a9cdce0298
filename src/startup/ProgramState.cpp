/*
 * Derives two views of the program state: the count texts the block is generated from, and whether
 * a path about to be written names one of the user's input files.
 */
#include "startup/ProgramState.h"

#include "platform/FileIdentity.h"

namespace korvane {

CountTexts ProgramState::Counts() const {
  auto text = [](const std::optional<std::string>& key, std::int32_t counter) {
    // A given key text wins over the counter even when it is not a valid count: CamsKey "5" with
    // three imported cams gives "5".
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

std::optional<std::string> ProgramState::InputAt(const std::string& path) const {
  const std::optional<FileIdentity> target = FileIdentity::Of(path);
  if (!target)
    return std::nullopt;
  // Paths are compared by file identity, not by text, so "./config.ini" and an absolute path to
  // the same file both match. The configuration is tried first, then the recover block, then each
  // cam file, and the first match is returned.
  if (FileIdentity::Of(ConfigFileName) == target)
    return ConfigFileName;
  // The block cam files are recovered from; the block compared with may be replaced.
  if (RecoverFileName && FileIdentity::Of(*RecoverFileName) == target)
    return *RecoverFileName;
  for (const std::string& camFile : CamFileNames) {
    if (FileIdentity::Of(camFile) == target)
      return camFile;
  }
  return std::nullopt;
}

}  // namespace korvane
