// Data block generation benchmark: "generate_bench CONFIG OUTPUT SLOTS [imported]" loads
// the configuration, selects the tables the window selects when every count is set,
// gives the cam tables SLOTS records (with "imported", one imported cam row per slot) and
// writes the data block. Prints the time of the generation itself; bench/generate
// measures the whole process.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "generator/DataBlockAssembly.h"
#include "import/RecordList.h"
#include "language/LangRessource.h"
#include "model/ConfigurationLoader.h"
#include "platform/ConsoleDialogs.h"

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
  const auto start = std::chrono::steady_clock::now();
  GenerateDataBlock(tables, outputLines, inputs, output);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("slots %ld generation_seconds %.3f\n", slots, seconds);
  return 0;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s CONFIG OUTPUT SLOTS [imported]\n", argv[0]);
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
