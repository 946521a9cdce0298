// Round trip of /RECOVER=: for a configuration varied from the example (member types,
// configured values, tables left out) and a cam file of sound rows of every kind, with
// counts from the rows or given, the block Korvane writes is read back, its cam file
// recovered, and that cam file with the block's counts generates the same block, byte for
// byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "SilentDialogs.h"
#include "compare/BlockModel.h"
#include "compare/BlockRecovery.h"
#include "compare/CamRecovery.h"
#include "generator/DataBlockAssembly.h"
#include "model/ConfigurationLoader.h"
#include "model/TableSelection.h"
#include "platform/IniFile.h"
#include "platform/Text.h"
#include "startup/CamFileArguments.h"
#include "startup/ProgramState.h"

using namespace korvane;
using korvane::fuzz::Bytes;
using korvane::fuzz::Check;

namespace {
constexpr int kMaxRows = 40;

std::string& ExampleConfig() {
  static std::string text;
  return text;
}

// Replaces the first "from" at or after a section's header.
void ReplaceIn(std::string& text, const std::string& section, const std::string& from,
               const std::string& to) {
  const std::size_t at = text.find("[" + section + "]");
  if (at == std::string::npos)
    return;
  const std::size_t field = text.find("\n" + from, at);
  if (field == std::string::npos)
    return;
  text.replace(field + 1, from.size(), to);
}

// The example configuration with its record members' types and configured values varied
// and, now and then, a table of records left out.
std::string VariedConfig(Bytes& bytes) {
  std::string text = ExampleConfig();
  const char* const types[] = {"BYTE", "WORD", "DWORD"};
  const struct {
    const char* section;
    std::vector<const char*> members;
  } tables[] = {
      {"CamsMT", {"ProgNo=BYTE", "Output=BYTE", "On=DWORD", "Off=DWORD", "Hysteresis=BYTE"}},
      {"DeadTimes", {"ProgNo=BYTE", "Output=BYTE", "IdleT_On=WORD", "IdleT_Off=WORD"}},
      {"AngleTimeCams", {"ProgNo=BYTE", "Output=BYTE", "On=WORD", "Duration=WORD"}},
      {"Logic", {"ProgNo=BYTE", "DestNo=BYTE", "OpNo1=BYTE", "OutputDelay=WORD", "Modul_No=BYTE"}},
  };
  for (const auto& table : tables) {
    for (const char* member : table.members) {
      const std::string line(member);
      const std::string name = line.substr(0, line.find('='));
      const std::uint32_t choice = bytes.Take(8);
      if (choice < 3) {
        ReplaceIn(text, table.section, line, name + "=" + types[choice]);
      } else if (choice == 3) {
        // A configured value fills the member whatever a row gives.
        ReplaceIn(text, table.section, line, line + ":=" + std::to_string(bytes.Take(200)));
      }
    }
  }
  if (bytes.Take(6) == 0)
    ReplaceIn(text, "Tables", "AngleTimeCams=11", ";AngleTimeCams=11");
  if (bytes.Take(6) == 0)
    ReplaceIn(text, "Tables", "Logic=12", ";Logic=12");
  return text;
}

std::string Number(Bytes& bytes) {
  // Small values most of the time, the widths' edges now and then; the import bounds each
  // by its member, and a row it refuses is no row of the round trip.
  switch (bytes.Take(8)) {
    case 0:
      return "255";
    case 1:
      return "0";
    default:
      return std::to_string(bytes.Take(250));
  }
}

std::string CamFile(Bytes& bytes) {
  std::string text = "ANGLEANGLECAM,ProgNo,Output,On,Off\r\n";
  const int rows = static_cast<int>(bytes.Take(kMaxRows));
  std::vector<bool> outputs(31, false);
  for (int r = 0; r < rows; ++r) {
    switch (bytes.Take(5)) {
      case 0:
        text += "ANGLEANGLECAM," + Number(bytes) + "," + Number(bytes) + "," + Number(bytes) + "," +
                Number(bytes);
        break;
      case 1:
        text += "ANGLETIMECAM," + Number(bytes) + "," + Number(bytes) + "," + Number(bytes) + "," +
                Number(bytes);
        break;
      case 2:
        text += "ITC," + Number(bytes) + "," + Number(bytes) + "," + Number(bytes);
        if (bytes.Take(2) == 0)
          text += "," + Number(bytes);
        break;
      case 3: {
        const std::uint32_t output = 1 + bytes.Take(30);
        if (outputs[output])
          continue;
        outputs[output] = true;
        const char* const words[] = {"both", "positive", "negative"};
        text += "TurnDirectionInfo," + std::to_string(output) + "," + words[bytes.Take(3)];
        break;
      }
      default: {
        const char* const destinations[] = {"I", "M", "/I", "/M", "Q"};
        const char* const operands[] = {"E", "M", "S", "P", "N"};
        const char* const links[] = {"OR", "AND", "OR/", "AND/", ""};
        const char* const triggers[] = {"falling", "raising"};
        text += "LOGIC," + Number(bytes) + "," + Number(bytes) + "," + destinations[bytes.Take(5)];
        for (int op = 0; op < 4; ++op) {
          text += "," + Number(bytes) + "," + operands[bytes.Take(5)];
          if (op < 3)
            text += std::string(",") + links[bytes.Take(5)];
        }
        text += "," + Number(bytes) + "," + triggers[bytes.Take(2)] + "," + Number(bytes);
        break;
      }
    }
    text += "\r\n";
  }
  return text;
}

// The block's bytes as a batch run writes them.
std::string Generate(ProgramState& state, const GenerationInputs& inputs) {
  std::string block;
  GenerationOptions options;
  options.Write = false;
  options.Review = [&](const std::vector<std::string>& lines, const TableList&) {
    for (const std::string& line : lines) {
      block += line;
      block += kLineEnd;
    }
    return false;
  };
  GenerateDataBlock(state.Tables, state.OutputLines, inputs, std::string(), options);
  return block;
}

bool Load(ProgramState& state, const std::string& config) {
  fuzz::SilentDialogs dialogs;
  return ConfigurationLoader(dialogs).Load(IniFile::FromText(config), state.Language,
                                           state.Tables) == ConfigurationLoader::Result::Loaded;
}

std::vector<std::string> Lines(const std::string& block) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < block.size();) {
    const std::size_t end = block.find(kLineEnd, at);
    lines.push_back(block.substr(at, end - at));
    at = end + kLineEnd.size();
  }
  return lines;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ExampleConfig() = fuzz::ReadWhole(KORVANE_EXAMPLES "/config.ini");
  if (ExampleConfig().empty())
    std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  const std::string config = VariedConfig(bytes);
  fuzz::SilentDialogs dialogs;

  // x: the configuration, a cam file, the counts of its rows or given ones.
  ProgramState state;
  Check(Load(state, config), "the varied example configuration loads");
  state.CamImport.SetLimits(ImportLimitsOf(state.Tables));
  state.CamImport.ReadCamText(CamFile(bytes), "x.csv", dialogs);
  AttachImportLists(state.Tables, state.CamImport);
  if (bytes.Take(3) == 0)
    state.CamsKey = std::to_string(bytes.Take(12));
  if (bytes.Take(3) == 0)
    state.DirectionOutputsKey = std::to_string(bytes.Take(40));
  if (bytes.Take(4) == 0)
    state.LogicKey = std::to_string(bytes.Take(6));
  CountTexts counts = state.Counts();
  SelectForCounts(state.Tables, counts);
  GenerationInputs inputs{"7",
                          "RT",
                          "1.0",
                          counts.Cams,
                          counts.DeadTimes,
                          counts.AngleTimeCams,
                          counts.Logic,
                          counts.DirectionOutputs};
  std::string block;
  try {
    block = Generate(state, inputs);
  } catch (const std::exception&) {
    return 0;  // a block beyond the bounds: nothing to recover
  }

  // recover(generate(x)), in a state of its own as a later run has it.
  ProgramState recovering;
  Check(Load(recovering, config), "the configuration loads again");
  const std::vector<std::string> lines = Lines(block);
  BlockRecovery::Result result;
  CountTexts blockCounts;
  try {
    const BlockModel model = BlockModel::Read(lines, recovering.Tables, "x.awl");
    blockCounts = CamRecovery::CountsOf(model, recovering.Tables);
    SelectForCounts(recovering.Tables, blockCounts);
    result = BlockRecovery::Run(recovering.Tables, recovering.OutputLines,
                                BlockRecovery::InputsFor(model, blockCounts), model,
                                recovering.Language);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    Check(false, "a block Korvane wrote is read and recovered");
  }
  if (result.LayoutDifference)
    std::fprintf(stderr, "%s\n", result.LayoutDifference->c_str());
  Check(!result.LayoutDifference, "the block's layout is the configuration's at its counts");
  if (result.NotGivenBack)
    std::fprintf(stderr, "%s\n", result.NotGivenBack->c_str());
  Check(!result.NotGivenBack, "the recovered cam file gives every value back");

  // ... generates the same block with the recovered cam file and the block's counts.
  ProgramState again;
  Check(Load(again, config), "the configuration loads a third time");
  std::string recovered;
  for (const std::string& line : result.Lines) {
    recovered += line;
    recovered += kLineEnd;
  }
  again.CamImport.SetLimits(ImportLimitsOf(again.Tables));
  again.CamImport.ReadCamText(recovered, "recovered.csv", dialogs);
  Check(again.CamImport.Clean(), "every recovered row is read");
  AttachImportLists(again.Tables, again.CamImport);
  SelectForCounts(again.Tables, blockCounts);
  GenerationInputs regenerate = inputs;
  regenerate.CamsInput = blockCounts.Cams;
  regenerate.DeadTimesInput = blockCounts.DeadTimes;
  regenerate.AngleTimeCamsInput = blockCounts.AngleTimeCams;
  regenerate.LogicInput = blockCounts.Logic;
  regenerate.DirectionOutputsInput = blockCounts.DirectionOutputs;
  const std::string regenerated = Generate(again, regenerate);
  if (regenerated != block) {
    std::size_t at = 0;
    while (at < block.size() && at < regenerated.size() && block[at] == regenerated[at])
      ++at;
    const std::size_t line = block.rfind('\n', at);
    std::fprintf(stderr, "first difference:\n%s\n---\n%s\n", block.substr(line + 1, 120).c_str(),
                 regenerated.substr(line + 1, 120).c_str());
  }
  Check(regenerated == block, "the recovered cam file regenerates the same block, byte for byte");
  return 0;
}
