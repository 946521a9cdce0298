// The command line on arbitrary argument vectors (one argument per line of the input),
// after the example configuration has been loaded, as at start-up. The working folder
// holds the example cam file as a.csv, so relative cam file arguments can name it.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzInput.h"
#include "SilentDialogs.h"
#include "TempFolder.h"
#include "model/ConfigurationLoader.h"
#include "model/TableSelection.h"
#include "startup/CommandLine.h"
#include "startup/ProgramState.h"

using namespace korvane;
using korvane::fuzz::Check;

namespace {
// Parsed once: the loader, not the INI reader, is part of every run.
IniFile& Config() {
  static IniFile ini;
  return ini;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const fuzz::TempFolder folder;
  const std::string text = fuzz::ReadWhole(KORVANE_EXAMPLES "/config.ini");
  Config() = IniFile::FromText(text);
  std::filesystem::copy_file(KORVANE_EXAMPLES "/cams.csv", folder.Path() / "a.csv");
  if (text.empty() || ::chdir(folder.Path().c_str()) != 0)
    std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = fuzz::SplitParts(fuzz::AsText(data, size), '\n');

  const CommandLine::PreScan scan = CommandLine::Scan(arguments);
  fuzz::SilentDialogs dialogs;
  ProgramState state;
  const ConfigurationLoader::Result loaded =
      ConfigurationLoader(dialogs).Load(Config(), state.Language, state.Tables);
  Check(loaded == ConfigurationLoader::Result::Loaded, "the example configuration loads");

  const CommandLine::Outcome outcome = CommandLine::ProcessCommandLine(state, arguments, dialogs);
  if (outcome == CommandLine::Outcome::Continue) {
    // A batch run writes a block, or checks, compares or recovers one.
    Check(!state.BatchMode || !state.OutputFileName.empty() || state.CheckOnly ||
              state.CompareFileName.has_value() || state.RecoverFileName.has_value(),
          "a batch run has an output file or a file to check, compare or recover");
    Check(state.BatchMode == scan.Batch, "the pre-scan sees the batch run");
  } else {
    // Outside a batch run only a key value that cannot become block text ends the program:
    // a character that Windows-1252 lacks, or a control character.
    bool badText = false;
    for (const std::string& argument : arguments) {
      const CommandLine::Parameter parameter = CommandLine::Split(argument);
      const std::string& key = parameter.Key;
      const bool textKey = key == "VERSION" || key == "NAME" || key == "DB-NR" || key == "CAMS" ||
                           key == "DEADTIMES" || key == "ATCAMS" || key == "LOGIC" ||
                           key == "DIROUTPUTS";
      if (!parameter.HasValue || !textKey)
        continue;
      std::string message;
      const std::optional<std::string> converted =
          CommandLine::ConvertText(key, parameter.Value, state.Language.LangCode, message);
      badText =
          badText || !converted || CommandLine::ControlCharacterAt(*converted) != std::string::npos;
    }
    Check(scan.Batch || badText, "outside a batch run only a value that is no text ends it");
  }
  // What a batch run or the window would do next with the counts.
  SelectForCounts(state.Tables, state.Counts());
  return 0;
}
