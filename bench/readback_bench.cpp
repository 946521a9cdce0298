// Read-back benchmark: "readback_bench CONFIG ROWS" builds a cam file of ROWS angle-angle
// cam rows (ROWS dead-time rows as well), imports it as a batch run does, and generates
// the block three times: without any review, with the S7 check alone, and with the S7
// check and the read-back of the imported rows, each three times. Prints the best processor
// time of each (processor time, as other work on the machine stretches wall time), the
// whole run (import and checked generation) and the read-back's share of it. Nothing is
// written to disk.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "check/S7Review.h"
#include "generator/DataBlockAssembly.h"
#include "model/ConfigurationLoader.h"
#include "model/TableSelection.h"
#include "platform/ConsoleDialogs.h"
#include "startup/CamFileArguments.h"
#include "startup/ProgramState.h"

namespace korvane {
namespace {

double Seconds(std::clock_t start) {
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

int Run(const std::string& config, long rows) {
  ConsoleDialogs dialogs(std::cerr);
  ProgramState state;
  if (ConfigurationLoader(dialogs).LoadConfiguration(config, state.Language, state.Tables) !=
      ConfigurationLoader::Result::Loaded) {
    return 2;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(rows) * 50);
  for (long i = 0; i < rows; ++i) {
    text += "ANGLEANGLECAM," + std::to_string(i % 16) + "," + std::to_string(i % 32) + "," +
            std::to_string(i % 3600) + "," + std::to_string((i + 900) % 3600) + "\r\n";
    text += "ITC," + std::to_string(i % 16) + "," + std::to_string(i % 32) + "," +
            std::to_string(i % 1000) + "\r\n";
  }

  std::clock_t start = std::clock();
  state.CamImport.SetLimits(ImportLimitsOf(state.Tables));
  state.CamImport.ReadCamText(text, "bench.csv", dialogs);
  AttachImportLists(state.Tables, state.CamImport);
  const double import = Seconds(start);

  const CountTexts counts = state.Counts();
  SelectForCounts(state.Tables, counts);
  const GenerationInputs inputs{"17",
                                "Bench",
                                "1.0",
                                counts.Cams,
                                counts.DeadTimes,
                                counts.AngleTimeCams,
                                counts.Logic,
                                counts.DirectionOutputs};
  std::vector<std::string> lines;
  double times[3] = {1e9, 1e9, 1e9};
  for (int round = 0; round < 3; ++round) {
    for (int mode = 0; mode < 3; ++mode) {
      S7Review check;
      S7Review readBack(S7Review::Mode::kWarn, state.CamImport, state.Language);
      GenerationOptions options = mode == 0   ? GenerationOptions{}
                                  : mode == 1 ? check.Options()
                                              : readBack.Options();
      options.Write = false;
      start = std::clock();
      GenerateDataBlock(state.Tables, lines, inputs, "unused.awl", options);
      times[mode] = std::min(times[mode], Seconds(start));
    }
  }
  const double run = import + times[2];
  const double share = (times[2] - times[1]) / run;
  std::printf(
      "rows %ld import_s %.3f generate_s %.3f with_check_s %.3f with_readback_s %.3f "
      "readback_s %.3f run_s %.3f readback_share %.1f%%\n",
      rows, import, times[0], times[1], times[2], times[2] - times[1], run, 100 * share);
  return 0;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CONFIG ROWS\n", argv[0]);
    return 2;
  }
  try {
    return korvane::Run(argv[1], std::atol(argv[2]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
