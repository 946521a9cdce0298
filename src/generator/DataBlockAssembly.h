#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generator/GenerationInputs.h"
#include "model/TableList.h"

namespace korvane {

// What a generation does with the block once its lines are complete.
struct GenerationOptions {
  // False: the block is built and reviewed only; no file is made or touched.
  bool Write = true;
  // Sees the finished lines while the tables still hold the generation's counts and
  // offsets; false keeps the block from being written (an existing file stays as it was).
  std::function<bool(const std::vector<std::string>& lines, const TableList& tables)> Review;
  // Told the path of a temporary file that the output's folder did not let go after the
  // block was written over the output in place.
  std::function<void(const std::string& path)> LeftOver;
};

// Writes the data block source file outputFileName (CP1252 text, CR LF line ends):
// header, declaration part, BEGIN part, END_DATA_BLOCK. The lines are collected in
// outputLines. The file is replaced whole or not at all. True when it was written.
//
// Afterwards, on success and on failure alike, outputLines is empty and every table is
// back in its load-time state, so the same inputs give the same file again. Failures
// are raised after that clean-up: GenerationError for the inputs and the tables,
// std::system_error for the file; the message names what failed.
bool GenerateDataBlock(TableList& tables, std::vector<std::string>& outputLines,
                       const GenerationInputs& inputs, const std::string& outputFileName,
                       const GenerationOptions& options = {});

// Sets every table's Count from the inputs by its type code and multiplies its Size by
// it. Throws GenerationError for a count text that is not an integer (only when a table
// of its code exists) and for a size beyond 32 bits.
void ApplyRecordCounts(TableList& tables, const GenerationInputs& inputs);

// No PLC holds a larger block; a larger one would only exhaust memory and time.
constexpr std::int64_t kMaxDeclaredBytes = std::int64_t{64} << 20;
constexpr std::uint64_t kMaxValueLines = 20'000'000;
// The bytes of the BEGIN part, counted before it is made, so that long names cannot turn
// a block within the bounds above into gigabytes.
constexpr std::uint64_t kMaxTextBytes = std::uint64_t{1} << 30;

// Throws GenerationError, naming the table and its record count, when the included tables
// declare more than kMaxDeclaredBytes, give more than kMaxValueLines value lines or more
// than kMaxTextBytes of value text. Runs
// after ApplyRecordCounts, before anything is generated.
void CheckBlockBounds(const TableList& tables);

// Direction outputs come in groups of six: 0 gives 0, 1 to 6 give 6, 7 gives 12, and a
// negative number goes to the multiple of six toward zero (-7 gives -6).
std::int64_t DirectionRecordCount(std::int32_t outputs);

}  // namespace korvane
