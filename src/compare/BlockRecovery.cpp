/*
 * Recovers cam rows from a block and proves them by generating the block again. Run first
 * generates the configuration's block with every record list detached, the baseline, and stops at
 * the first difference of layout from the block. It then builds rows with CamRecovery, first
 * leaving out records that hold nothing and, if that does not give the block back, writing every
 * record. Each attempt is imported through CSVImport, attached, generated and compared. The
 * tables' lists are detached between steps and on any exception.
 */
#include "compare/BlockRecovery.h"

#include <memory>
#include <ostream>

#include "compare/BlockComparison.h"
#include "compare/CamRecovery.h"
#include "generator/DataBlockAssembly.h"
#include "import/CSVImport.h"
#include "platform/ConsoleDialogs.h"
#include "platform/Text.h"
#include "startup/CamFileArguments.h"

namespace korvane {

namespace {
// With Values null, each table has no imported records, so the next generation uses no imported
// rows.
void DetachLists(TableList& tables) {
  for (TableData* table = tables.Head(); table != nullptr; table = table->Next)
    table->Values = nullptr;
}

std::unique_ptr<BlockModel> Generate(TableList& tables, std::vector<std::string>& outputLines,
                                     const GenerationInputs& inputs) {
  std::unique_ptr<BlockModel> model;
  GenerationOptions options;
  options.Write = false;
  // Nothing is written to disk. The Review hook reads the generated lines back as a BlockModel
  // under the name "-".
  options.Review = [&](const std::vector<std::string>& lines, const TableList& generated) {
    model = std::make_unique<BlockModel>(BlockModel::Read(lines, generated, "-"));
    return false;
  };
  GenerateDataBlock(tables, outputLines, inputs, std::string(), options);
  return model;
}
}  // namespace

GenerationInputs BlockRecovery::InputsFor(const BlockModel& block, const CountTexts& counts) {
  GenerationInputs inputs;
  std::string number = block.DataBlock();
  // "DB12" or "db 12" gives "12"; a header that is just "DB" is kept as it is.
  if (number.size() > 2 && UpperCase(number.substr(0, 2)) == "DB")
    number = std::string(TrimSpaces(std::string_view(number).substr(2)));
  inputs.BlockNumber = number;
  inputs.BlockName = block.Name();
  inputs.BlockVersion = block.Version();
  inputs.CamsInput = counts.Cams;
  inputs.DeadTimesInput = counts.DeadTimes;
  inputs.AngleTimeCamsInput = counts.AngleTimeCams;
  inputs.LogicInput = counts.Logic;
  inputs.DirectionOutputsInput = counts.DirectionOutputs;
  return inputs;
}

BlockRecovery::Result BlockRecovery::Run(TableList& tables, std::vector<std::string>& outputLines,
                                         const GenerationInputs& inputs, const BlockModel& block,
                                         const LangRessource& language) {
  Result result;
  // A stream with no buffer discards all output, so the import's dialogs print nothing.
  std::ostream silent(nullptr);
  ConsoleDialogs quiet(silent);
  try {
    DetachLists(tables);
    const std::unique_ptr<BlockModel> baseline = Generate(tables, outputLines, inputs);
    result.LayoutDifference = CamRecovery::LayoutDifference(block, *baseline, language);
    if (result.LayoutDifference)
      return result;
    // With false only records that differ are written, with true every record. The loop stops at
    // the first attempt that regenerates the block exactly; otherwise the result holds the full
    // attempt and its first difference.
    for (const bool full : {false, true}) {
      const CamRecovery recovery(block, *baseline, tables, full);
      std::string text;
      for (const std::string& line : recovery.Lines()) {
        text += line;
        text += kLineEnd;
      }
      CSVImport import;
      import.SetLimits(ImportLimitsOf(tables));
      import.ReadCamText(text, "-", quiet, language.LangCode);
      AttachImportLists(tables, import);
      const std::unique_ptr<BlockModel> regenerated = Generate(tables, outputLines, inputs);
      DetachLists(tables);
      const BlockComparison check(block, *regenerated, tables, language);
      result.Lines = recovery.Lines();
      result.Rows = recovery.Rows();
      result.LeftOut = recovery.LeftOut();
      // Reset on each pass, so a full attempt that succeeds carries no difference left over from
      // the compact one.
      result.NotGivenBack.reset();
      if (check.Equal())
        break;
      result.NotGivenBack = check.Lines().front();
    }
  } catch (...) {
    DetachLists(tables);
    throw;
  }
  return result;
}

}  // namespace korvane
