#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generator/GenerationInputs.h"
#include "model/TableList.h"

namespace korvane {

// Writes the data block source file outputFileName (CP1252 text, CR LF line ends):
// header, declaration part, BEGIN part, END_DATA_BLOCK. The lines are collected in
// outputLines. The file is replaced whole or not at all.
//
// Afterwards, on success and on failure alike, outputLines is empty and every table is
// back in its load-time state, so the same inputs give the same file again. Failures
// are raised after that clean-up: GenerationError for the inputs and the tables,
// std::system_error for the file; the message names what failed.
void GenerateDataBlock(TableList& tables, std::vector<std::string>& outputLines,
                       const GenerationInputs& inputs, const std::string& outputFileName);

// Sets every table's Count from the inputs by its type code and multiplies its Size by
// it. Throws GenerationError for a count text that is not an integer (only when a table
// of its code exists) and for a size beyond 32 bits.
void ApplyRecordCounts(TableList& tables, const GenerationInputs& inputs);

// Direction outputs come in groups of six: 0 gives 0, 1 to 6 give 6, 7 gives 12, and a
// negative number goes to the multiple of six toward zero (-7 gives -6).
std::int64_t DirectionRecordCount(std::int32_t outputs);

}  // namespace korvane
