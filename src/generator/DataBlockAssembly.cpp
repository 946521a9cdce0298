#include "generator/DataBlockAssembly.h"

#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "generator/DeclarationEmitter.h"
#include "generator/GenerationError.h"
#include "generator/ValueEmitter.h"
#include "model/TypeCodes.h"
#include "platform/AtomicFile.h"
#include "platform/ConversionError.h"
#include "platform/Text.h"

namespace korvane {

namespace {
// The text of a count input and its name in a message.
std::pair<const std::string&, const char*> CountInputText(const GenerationInputs& inputs,
                                                          CountInput input) {
  switch (input) {
    case CountInput::kCams:
      return {inputs.CamsInput, "CamsInput"};
    case CountInput::kDeadTimes:
      return {inputs.DeadTimesInput, "DeadTimesInput"};
    case CountInput::kAngleTimeCams:
      return {inputs.AngleTimeCamsInput, "AngleTimeCamsInput"};
    case CountInput::kLogic:
      return {inputs.LogicInput, "LogicInput"};
    case CountInput::kDirectionOutputs:
      return {inputs.DirectionOutputsInput, "DirectionOutputsInput"};
    case CountInput::kNone:
      break;
  }
  throw std::logic_error("a record count without a count input");
}

std::int32_t ReadCount(const GenerationInputs& inputs, CountInput input, const TableData& table) {
  const auto [text, inputName] = CountInputText(inputs, input);
  const std::optional<std::int32_t> count = TryStrToInt(text);
  if (!count) {
    throw GenerationError(std::string(inputName) + " for table " + table.Name + ": " +
                          ConversionError(text).what());
  }
  return *count;
}

std::int64_t RecordCount(const TableData& table, const GenerationInputs& inputs) {
  const TypeCode& type = FindTypeCode(table.TableType);
  switch (type.Records) {
    case RecordRule::kOne:
      break;
    case RecordRule::kInput:
      return ReadCount(inputs, type.Input, table);
    case RecordRule::kInputGroupsOfSix:
      return DirectionRecordCount(ReadCount(inputs, type.Input, table));
  }
  return 1;
}

bool Fits32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

// Adds a table's declaration, naming the table in a failure that does not name it yet.
template <typename Declare>
void AddDeclaration(std::vector<std::string>& outputLines, const TableData& table,
                    Declare declare) {
  try {
    outputLines.push_back(declare());
  } catch (const GenerationError&) {
    throw;
  } catch (const std::runtime_error& e) {
    throw GenerationError("declaration of table " + table.Name + ": " + e.what());
  }
}

// The indent of every value line.
constexpr std::string_view kValueIndent = "   ";
// Catalogue texts.
constexpr std::int32_t kTextTooLarge = 9500;
constexpr std::int32_t kOutOfMemory = 9501;

std::uint64_t EstimatedBlockText(const TableList& tables) {
  std::uint64_t text = 0;
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (table->Included || table == tables.Head())
      text += EstimatedValueBytes(*table, kValueIndent);
  }
  return text;
}

void ResetTables(TableList& tables) {
  for (tables.TableCursor = tables.Head(); tables.TableCursor != nullptr;
       tables.TableCursor = tables.TableCursor->Next) {
    tables.TableCursor->Reset();
  }
}
}  // namespace

std::int64_t DirectionRecordCount(std::int32_t outputs) {
  std::int64_t groups = outputs / 6;
  if (outputs - 6 * groups > 0)
    ++groups;
  return 6 * groups;
}

void ApplyRecordCounts(TableList& tables, const GenerationInputs& inputs) {
  for (tables.TableCursor = tables.Head(); tables.TableCursor != nullptr;
       tables.TableCursor = tables.TableCursor->Next) {
    TableData& table = *tables.TableCursor;
    const std::int64_t count = RecordCount(table, inputs);
    const std::int64_t size = static_cast<std::int64_t>(table.Size) * count;
    if (!Fits32(count) || !Fits32(size)) {
      throw GenerationError("table " + table.Name + ": " + std::to_string(count) + " records of " +
                            std::to_string(table.Size) +
                            " bytes exceed the size a data block can address");
    }
    table.Count = static_cast<std::int32_t>(count);
    table.Size = static_cast<std::int32_t>(size);
  }
}

void CheckBlockBounds(const TableList& tables) {
  std::int64_t bytes = 0;
  std::uint64_t lines = 0;
  std::uint64_t text = 0;
  // The table that adds most is the one to name.
  const TableData* largestBySize = nullptr;
  const TableData* largestByLines = nullptr;
  const TableData* largestByText = nullptr;
  std::uint64_t mostLines = 0;
  std::uint64_t mostText = 0;
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (!table->Included && table != tables.Head())
      continue;
    const std::uint64_t tableLines = CountValueLines(*table).Lines;
    // Long table and field names make each line long: the text is bounded by its bytes.
    const std::uint64_t tableText = EstimatedValueBytes(*table, kValueIndent);
    bytes += table->Size;
    lines += tableLines;
    text += tableText;
    if (largestBySize == nullptr || table->Size > largestBySize->Size)
      largestBySize = table;
    if (largestByLines == nullptr || tableLines > mostLines) {
      largestByLines = table;
      mostLines = tableLines;
    }
    if (largestByText == nullptr || tableText > mostText) {
      largestByText = table;
      mostText = tableText;
    }
  }
  const auto what = [](const TableData& table) {
    const ValueLines count = CountValueLines(table);
    return "table " + table.Name + " with " + std::to_string(count.Elements) +
           (count.FixedArray ? " array elements" : " records");
  };
  if (bytes > kMaxDeclaredBytes) {
    throw GenerationError("the block would declare " + std::to_string(bytes) + " bytes (" +
                          what(*largestBySize) + "); a data block holds at most " +
                          std::to_string(kMaxDeclaredBytes) + " bytes (64 MiB)");
  }
  if (lines > kMaxValueLines) {
    throw GenerationError("the block would have " + std::to_string(lines) + " value lines (" +
                          what(*largestByLines) + "); a data block has at most " +
                          std::to_string(kMaxValueLines) + " lines");
  }
  if (text > kMaxTextBytes) {
    throw GenerationError(
        kTextTooLarge, {std::to_string(text), largestByText->Name, std::to_string(kMaxTextBytes)});
  }
}

bool GenerateDataBlock(TableList& tables, std::vector<std::string>& outputLines,
                       const GenerationInputs& inputs, const std::string& outputFileName,
                       const GenerationOptions& options) {
  bool written = false;
  try {
    if (tables.Head() == nullptr)
      throw GenerationError("no tables are loaded");
    // The temporary file is made first, so an unusable output folder fails before the
    // work; the target itself changes only at the commit.
    std::optional<AtomicFile> file;
    if (options.Write)
      file.emplace(outputFileName);

    outputLines.push_back("DATA_BLOCK DB " + inputs.BlockNumber);
    outputLines.push_back("NAME : " + inputs.BlockName);
    outputLines.push_back("VERSION : " + inputs.BlockVersion + "\r\n\r\n");
    outputLines.push_back(" STRUCT");
    ApplyRecordCounts(tables, inputs);
    CheckBlockBounds(tables);
    // The offset table's declaration assigns the offsets that everything later reads.
    OffsetData& head = *tables.Head();
    AddDeclaration(outputLines, head,
                   [&] { return OffsetTableDeclaration(head, tables.TableNamesByType); });
    for (TableData* table = head.Next; table != nullptr; table = table->Next) {
      if (table->Included)
        AddDeclaration(outputLines, *table, [table] { return TableDeclaration(*table); });
    }
    outputLines.push_back(" END_STRUCT ;");
    outputLines.push_back("BEGIN");
    std::string values;
    AppendValueAssignments(values, tables, kValueIndent);
    values += "END_DATA_BLOCK";
    outputLines.push_back(std::move(values));

    const bool approved = !options.Review || options.Review(outputLines, tables);
    if (file && approved) {
      file->WriteLines(outputLines, kLineEnd);
      file->Commit();
      written = true;
      if (!file->LeftOverPath().empty() && options.LeftOver)
        options.LeftOver(file->LeftOverPath());
    }
  } catch (const std::bad_alloc&) {
    const std::uint64_t text = EstimatedBlockText(tables);
    outputLines.clear();
    ResetTables(tables);
    throw GenerationError(kOutOfMemory, {std::to_string(text)});
  } catch (...) {
    outputLines.clear();
    ResetTables(tables);
    throw;
  }
  outputLines.clear();
  ResetTables(tables);
  return written;
}

}  // namespace korvane
