// A whole generation from arbitrary inputs. The input holds three parts separated by NUL
// bytes: the configuration file, a cam file, and the texts of the generation, one per
// line: block number, name, version, cams, dead times, angle-time cams, logic, direction
// outputs, and an optional "all" that includes every table (as a user may in the window).
// A generation either writes a whole block, the same one twice in a row, or fails with
// its own error and leaves the earlier file as it was; the tables end as loaded. The
// second generation runs the S7 check and the read-back of the imported rows, which change
// no byte and word every finding: every block the generator writes passes the read-back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FuzzInput.h"
#include "SilentDialogs.h"
#include "TempFolder.h"
#include "check/ReadBack.h"
#include "check/S7Check.h"
#include "check/S7Review.h"
#include "generator/DataBlockAssembly.h"
#include "generator/GenerationError.h"
#include "import/CSVImport.h"
#include "model/ConfigurationLoader.h"
#include "model/TableSelection.h"
#include "platform/ConversionError.h"
#include "platform/Text.h"
#include "startup/CamFileArguments.h"
#include "startup/ProgramState.h"

using namespace korvane;
using korvane::fuzz::Check;

namespace {
// The block grows with count x record fields (one value line each) and with the
// elements of a fixed-bound array; both are the user's to ask for, up to gigabytes. The
// bounds keep one input below a few megabytes of output, so the fuzzer spends its time
// on the code paths rather than on writing.
constexpr std::int32_t kMaxCount = 64;
constexpr std::int64_t kMaxArrayElements = 4096;

bool CountWithinBound(const std::string& text) {
  const std::optional<std::int32_t> count = TryStrToInt(text);
  return !count || (*count >= -kMaxCount && *count <= kMaxCount);
}

struct LoadState {
  std::int32_t Count;
  std::int32_t Size;
  std::int32_t Offset;
  std::int32_t HeaderSize;
  std::size_t Fields;
};

// The declared record-array types that the generation writes back into FieldTypes stay
// record arrays; the rest of the load-time state comes back exactly.
std::vector<LoadState> Snapshot(const TableList& tables) {
  std::vector<LoadState> states;
  for (const TableData* t = tables.Head(); t != nullptr; t = t->Next)
    states.push_back({t->Count, t->Size, t->Offset, t->HeaderSize, t->FieldTypes.size()});
  return states;
}

void CheckReset(const TableList& tables, const std::vector<LoadState>& loaded) {
  std::size_t i = 0;
  for (const TableData* t = tables.Head(); t != nullptr; t = t->Next, ++i) {
    const LoadState& s = loaded.at(i);
    Check(t->Count == s.Count && t->Size == s.Size && t->Offset == s.Offset &&
              t->HeaderSize == s.HeaderSize,
          "every table is back in its load-time state");
    Check(t->FieldTypes.size() == s.Fields, "fields stay");
    Check(!t->InStruct, "no walk is left open");
  }
}

// Generates once; the file's content, or nothing when the generation failed with its
// own error.
std::optional<std::string> Generate(TableList& tables, const GenerationInputs& inputs,
                                    const std::string& path,
                                    const GenerationOptions& options = {}) {
  std::vector<std::string> lines;
  try {
    GenerateDataBlock(tables, lines, inputs, path, options);
  } catch (const ReadBack::Mismatch& mismatch) {
    std::fprintf(stderr, "%s\n", mismatch.what());
    Check(false, "every block the generator writes passes the read-back");
  } catch (const GenerationError&) {
    Check(lines.empty(), "lines are cleared after a failure");
    return std::nullopt;
  }
  Check(lines.empty(), "lines are cleared after a generation");
  return fuzz::ReadWhole(path);
}
// Every BEGIN assignment of a check-only generation as the S7 check reads it: the member,
// its indices and its value (letter case aside); empty when the generation fails.
std::vector<std::string> AssignedValues(TableList& tables, const GenerationInputs& inputs) {
  std::vector<std::string> values;
  GenerationOptions options;
  options.Write = false;
  options.Review = [&values](const std::vector<std::string>& lines, const TableList& block) {
    S7Check::Run(lines, block, [&values](const S7Check::Assigned& a) {
      if (a.Target < 0)
        return;  // no declared member: the check's own finding
      std::string text = std::to_string(a.Section);
      text.append(1, ' ').append(a.Parent).append(1, '.').append(a.Member);
      for (std::size_t k = 0; k < a.IndexCount; ++k)
        text.append(1, '[').append(std::to_string(a.Indices[k])).append(1, ']');
      // By value: a hexadecimal literal's prefix follows the form (W#16#, B#16#, 16#).
      std::string_view value = a.Value;
      if (const std::size_t hex = value.find("16#"); hex != std::string_view::npos)
        value.remove_prefix(hex + 3);
      text.append(" := ").append(value);
      values.push_back(UpperCase(text));
    });
    return false;
  };
  std::vector<std::string> lines;
  try {
    GenerateDataBlock(tables, lines, inputs, "", options);
  } catch (const GenerationError&) {
    return {};
  }
  return values;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempFolder folder;
  std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), '\0');
  parts.resize(std::max<std::size_t>(parts.size(), 3));
  std::vector<std::string> texts = fuzz::SplitParts(parts[2], '\n');
  const char* defaults[] = {"01", "OhneName", "1.00", "0", "0", "0", "0", "0", ""};
  for (std::size_t i = texts.size(); i < std::size(defaults); ++i)
    texts.emplace_back(defaults[i]);
  for (std::size_t i = 3; i < 8; ++i) {
    if (!CountWithinBound(texts[i]))
      return -1;  // not added to the corpus
  }

  fuzz::SilentDialogs dialogs;
  ProgramState state;
  if (ConfigurationLoader(dialogs).Load(IniFile::FromText(parts[0]), state.Language,
                                        state.Tables) != ConfigurationLoader::Result::Loaded) {
    return 0;
  }
  for (const TableData* t = state.Tables.Head(); t != nullptr; t = t->Next) {
    if (std::int64_t{t->ArrayHigh} - t->ArrayLow >= kMaxArrayElements)
      return -1;
  }
  try {
    state.CamImport.ReadCamText(parts[1], "fuzz.csv", dialogs, state.Language.LangCode);
    AttachImportLists(state.Tables, state.CamImport);
  } catch (const ConversionError&) {
    // The command line reports it and attaches nothing.
  }

  GenerationInputs inputs;
  inputs.BlockNumber = texts[0];
  inputs.BlockName = texts[1];
  inputs.BlockVersion = texts[2];
  inputs.CamsInput = texts[3];
  inputs.DeadTimesInput = texts[4];
  inputs.AngleTimeCamsInput = texts[5];
  inputs.LogicInput = texts[6];
  inputs.DirectionOutputsInput = texts[7];
  CountTexts counts;
  counts.Cams = texts[3];
  counts.DeadTimes = texts[4];
  counts.AngleTimeCams = texts[5];
  counts.Logic = texts[6];
  counts.DirectionOutputs = texts[7];
  SelectForCounts(state.Tables, counts);
  if (texts[8] == "all") {
    for (TableData* t = state.Tables.Head(); t != nullptr; t = t->Next)
      t->Included = true;
  }

  const std::string path = (folder.Path() / "block.awl").string();
  const std::string before = "earlier block";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << before;
  }
  const std::vector<LoadState> loaded = Snapshot(state.Tables);
  const std::optional<std::string> first = Generate(state.Tables, inputs, path);
  CheckReset(state.Tables, loaded);
  if (!first) {
    Check(fuzz::ReadWhole(path) == before, "a failed generation leaves the file as it was");
    return 0;
  }
  constexpr std::string_view kEnd = "END_DATA_BLOCK\r\n";
  Check(first->size() >= kEnd.size() &&
            first->compare(first->size() - kEnd.size(), kEnd.size(), kEnd) == 0,
        "a block ends with END_DATA_BLOCK");
  S7Review review(S7Review::Mode::kWarn, state.CamImport);
  const std::optional<std::string> second = Generate(state.Tables, inputs, path, review.Options());
  Check(second && *second == *first, "the same inputs give the same file, checked or not");
  CheckReset(state.Tables, loaded);
  for (const char* language : {"DEUTSCH", "ENGLISH"}) {
    for (const std::string& warning : review.Warnings(LangRessource(language)))
      Check(!warning.empty(), "every finding has its text");
  }

  // The TIA Portal form of the same block: read back, it assigns every member the same
  // value at the same place as the STL form does.
  const std::vector<std::string> stlValues = AssignedValues(state.Tables, inputs);
  GenerationInputs tia = inputs;
  tia.Form = SourceForm::kTia;
  const std::vector<std::string> tiaValues = AssignedValues(state.Tables, tia);
  CheckReset(state.Tables, loaded);
  if (!tiaValues.empty() || stlValues.empty())
    Check(tiaValues == stlValues, "both forms assign the same values to the same members");
  return 0;
}
