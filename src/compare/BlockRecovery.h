#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compare/BlockModel.h"
#include "generator/GenerationInputs.h"
#include "language/LangRessource.h"
#include "model/CountTexts.h"
#include "model/TableList.h"

namespace korvane {

// Recovers the cam file of a block and proves it: the configuration's block without cam
// rows shows the layout and what an empty record holds; the recovered rows are imported
// and generated again, and the values compared with the block's. Records that hold
// nothing are left out where that gives the same block; otherwise every record is written.
class BlockRecovery {
 public:
  struct Result {
    // The first difference of layout; when set, nothing else is.
    std::optional<std::string> LayoutDifference;
    std::vector<std::string> Lines;  // the cam file, without line ends
    std::int64_t Rows = 0;
    std::int64_t LeftOut = 0;
    // The first change the recovered rows make against the block; none when they give
    // every value back.
    std::optional<std::string> NotGivenBack;
  };

  // The tables are selected for the counts of inputs; their record lists are detached
  // (none) afterwards, on success and on failure. Failures of the generation are thrown.
  static Result Run(TableList& tables, std::vector<std::string>& outputLines,
                    const GenerationInputs& inputs, const BlockModel& block,
                    const LangRessource& language);

  // The block's own header and the counts, as a generation takes them.
  static GenerationInputs InputsFor(const BlockModel& block, const CountTexts& counts);
};

}  // namespace korvane
