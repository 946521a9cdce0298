// Data block generation benchmark: "generate_bench CONFIG OUTPUT SLOTS [imported]" loads
// the configuration, selects the tables the window selects when every count is set,
// gives the cam tables SLOTS records (with "imported", one imported cam row per slot) and
// writes the data block. Prints the time of the generation itself; bench/generate
// measures the whole process. "generate_bench --wide OUTPUT MEMBERS ROWS" generates a
// table of many members and many imported rows instead.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "check/S7Review.h"
#include "generator/DataBlockAssembly.h"
#include "import/RecordList.h"
#include "language/LangRessource.h"
#include "model/ConfigurationLoader.h"
#include "platform/ConsoleDialogs.h"
#include "platform/IniFile.h"

namespace korvane {
namespace {

// The window's selection: the offset table always, codes 5 and 6 from the start, the
// others by their counts; codes 2, 3, 8 and 13 never.
bool WindowIncludes(std::int32_t typeCode) {
  switch (typeCode) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
    case 12:
    case 15:
      return true;
    default:
      return false;
  }
}

int Run(const std::string& config, const std::string& output, long slots, bool imported) {
  ConsoleDialogs dialogs(std::cerr);
  LangRessource language;
  TableList tables;
  if (ConfigurationLoader(dialogs).LoadConfiguration(config, language, tables) !=
      ConfigurationLoader::Result::Loaded) {
    return 2;
  }
  RecordList cams;
  if (imported) {
    for (long i = 0; i < slots; ++i) {
      cams.Store("ProgNo", std::to_string(i % 16));
      cams.Store("Output", std::to_string(i % 32));
      cams.Store("On", std::to_string(i % 3600));
      cams.Store("Off", std::to_string((i + 900) % 3600));
      cams.CloseRow();
    }
  }
  for (TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    table->Included = WindowIncludes(table->TableType);
    if (imported && table->TableType == 7)
      table->Values = cams.Head();
  }

  const GenerationInputs inputs{"17", "Bench", "1.0", std::to_string(slots),
                                "16", "16",    "16",  "16"};
  std::vector<std::string> outputLines;
  const bool check = std::getenv("KORVANE_BENCH_CHECK") != nullptr;
  S7Review review;
  const auto start = std::chrono::steady_clock::now();
  GenerateDataBlock(tables, outputLines, inputs, output,
                    check ? review.Options() : GenerationOptions{});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("slots %ld generation_seconds %.3f check %d findings %zu\n", slots, seconds,
              check ? 1 : 0, review.Findings().size());
  return 0;
}

// One multiturn cam table whose record has MEMBERS WORD members, every other one with a
// configured value, and ROWS slots each filled from an imported cam row: the time of a
// generation must grow with MEMBERS x ROWS, not with MEMBERS x MEMBERS x ROWS.
int RunWide(const std::string& output, long members, long rows) {
  std::string config =
      "[Options]\nVersion=1.4\n[Tables]\nOffsets=1\nWide=7\n"
      "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
      "[Wide]\nKind=WORD\nLength=WORD\nStart=WORD\nCam=ARRAY\nProgNo=BYTE\nOutput=BYTE\n"
      "On=DWORD\nOff=DWORD\n";
  for (long m = 0; m < members; ++m) {
    config += "Member" + std::to_string(m) + "=WORD";
    if (m % 2 == 0)
      config += ":=" + std::to_string(m % 1000);
    config += "\n";
  }
  ConsoleDialogs dialogs(std::cerr);
  LangRessource language;
  TableList tables;
  if (ConfigurationLoader(dialogs).Load(IniFile::FromText(config), language, tables) !=
      ConfigurationLoader::Result::Loaded) {
    return 2;
  }
  RecordList cams;
  for (long i = 0; i < rows; ++i) {
    cams.Store("ProgNo", std::to_string(i % 16));
    cams.Store("Output", std::to_string(i % 32));
    cams.Store("On", std::to_string(i % 3600));
    cams.Store("Off", std::to_string((i + 900) % 3600));
    cams.CloseRow();
  }
  for (TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    table->Included = true;
    if (table->TableType == 7)
      table->Values = cams.Head();
  }
  const GenerationInputs inputs{"17", "Bench", "1.0", std::to_string(rows), "0", "0", "0", "0"};
  std::vector<std::string> outputLines;
  const auto start = std::chrono::steady_clock::now();
  GenerateDataBlock(tables, outputLines, inputs, output);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("members %ld rows %ld generation_seconds %.3f\n", members, rows, seconds);
  return 0;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--wide") {
    try {
      return korvane::RunWide(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  }
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: %s CONFIG OUTPUT SLOTS [imported]\n"
                 "       %s --wide OUTPUT MEMBERS ROWS\n",
                 argv[0], argv[0]);
    return 2;
  }
  try {
    return korvane::Run(argv[1], argv[2], std::atol(argv[3]),
                        argc > 4 && std::string(argv[4]) == "imported");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
