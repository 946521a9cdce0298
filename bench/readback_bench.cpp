// Read-back benchmark, two ways:
//   readback_bench CONFIG ROWS
//     builds a cam file of ROWS angle-angle cam rows (ROWS dead-time rows as well), imports
//     it as a batch run does, and generates the block without any review, with the S7 check
//     alone, and with the S7 check and the read-back of the imported rows, each three times.
//     Prints the best processor time of each (processor time, as other work on the machine
//     stretches wall time), the whole run (import and checked generation) and the
//     read-back's share of it.
//   readback_bench CONFIG --members ROWS MEMBERS...
//     the same with the multiturn cam table's record widened by further BYTE members to
//     about MEMBERS members (at most about 3,500: a section lists 16384 bytes of key
//     names), for each MEMBERS given: the read-back's time per value line shows whether
//     its cost grows with the lines alone (linear) or also with the members of a record.
//     Prints each figure and, for each MEMBERS after the first, how many times the members
//     and the read-back's time grew.
// Nothing is written to disk.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "check/S7Review.h"
#include "generator/DataBlockAssembly.h"
#include "model/ConfigurationLoader.h"
#include "model/TableSelection.h"
#include "platform/ConsoleDialogs.h"
#include "platform/IniFile.h"
#include "startup/CamFileArguments.h"
#include "startup/ProgramState.h"

namespace korvane {
namespace {

double Seconds(std::clock_t start) {
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

struct Figures {
  double Import = 0;
  double Times[3] = {1e9, 1e9, 1e9};  // no review, S7 check, S7 check and read-back
  std::uint64_t Lines = 0;            // value lines of the block
};

// Imports rows of both kinds into the configuration's text and generates three ways.
bool Measure(const std::string& configText, long rows, Figures& figures) {
  ConsoleDialogs dialogs(std::cerr);
  ProgramState state;
  if (ConfigurationLoader(dialogs).Load(IniFile::FromText(configText), state.Language,
                                        state.Tables) != ConfigurationLoader::Result::Loaded) {
    return false;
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
  figures.Import = Seconds(start);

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
  for (int round = 0; round < 3; ++round) {
    for (int mode = 0; mode < 3; ++mode) {
      S7Review check;
      S7Review readBack(S7Review::Mode::kWarn, state.CamImport);
      GenerationOptions options = mode == 0   ? GenerationOptions{}
                                  : mode == 1 ? check.Options()
                                              : readBack.Options();
      options.Write = false;
      const auto review = options.Review;
      options.Review = [&](const std::vector<std::string>& block, const TableList& tables) {
        figures.Lines = 0;
        for (const std::string& entry : block)
          figures.Lines += static_cast<std::uint64_t>(std::count(entry.begin(), entry.end(), '\n'));
        return !review || review(block, tables);
      };
      start = std::clock();
      GenerateDataBlock(state.Tables, lines, inputs, "unused.awl", options);
      figures.Times[mode] = std::min(figures.Times[mode], Seconds(start));
    }
  }
  return true;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Rows(const std::string& config, long rows) {
  Figures figures;
  if (!Measure(ReadText(config), rows, figures))
    return 2;
  const double run = figures.Import + figures.Times[2];
  const double readBack = figures.Times[2] - figures.Times[1];
  std::printf(
      "rows %ld import_s %.3f generate_s %.3f with_check_s %.3f with_readback_s %.3f "
      "readback_s %.3f run_s %.3f readback_share %.1f%%\n",
      rows, figures.Import, figures.Times[0], figures.Times[1], figures.Times[2], readBack, run,
      100 * readBack / run);
  return 0;
}

// The configuration with the multiturn cam record widened to members members. The names are
// three characters long (a section lists at most 16384 bytes of key names), a letter, a
// digit and a letter or digit, so that none is a key the section has already.
std::string Widened(std::string config, long members) {
  const std::string last = "Hysteresis=BYTE";
  const std::size_t at = config.find(last);
  if (at == std::string::npos)
    return {};
  const char* const digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string extra;
  for (long m = 5; m <= members; ++m) {
    extra += "\r\n";
    extra += static_cast<char>('a' + m / 360 % 26);
    extra += digits[m / 36 % 10];
    extra += digits[m % 36];
    extra += "=BYTE";
  }
  config.insert(at + last.size(), extra);
  return config;
}

int Members(const std::string& config, long rows, const std::vector<long>& counts) {
  double firstTime = 0;
  long firstMembers = 0;
  for (const long members : counts) {
    Figures figures;
    if (!Measure(Widened(ReadText(config), members), rows, figures))
      return 2;
    const double readBack = std::max(figures.Times[2] - figures.Times[1], 1e-6);
    std::printf("members %ld rows %ld lines %llu readback_s %.3f readback_ns_per_line %.1f",
                members, rows, static_cast<unsigned long long>(figures.Lines), readBack,
                1e9 * readBack / static_cast<double>(std::max<std::uint64_t>(figures.Lines, 1)));
    if (firstMembers == 0) {
      firstMembers = members;
      firstTime = readBack;
    } else {
      std::printf(" members_x %.1f readback_time_x %.1f",
                  static_cast<double>(members) / static_cast<double>(firstMembers),
                  readBack / firstTime);
    }
    std::printf("\n");
  }
  return 0;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
  const bool members = argc >= 5 && std::string(argv[2]) == "--members";
  if (argc != 3 && !members) {
    std::fprintf(stderr, "usage: %s CONFIG ROWS\n       %s CONFIG --members ROWS MEMBERS...\n",
                 argv[0], argv[0]);
    return 2;
  }
  try {
    if (!members)
      return korvane::Rows(argv[1], std::atol(argv[2]));
    std::vector<long> counts;
    for (int i = 4; i < argc; ++i)
      counts.push_back(std::atol(argv[i]));
    return korvane::Members(argv[1], std::atol(argv[3]), counts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
