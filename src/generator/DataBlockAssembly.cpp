#include "generator/DataBlockAssembly.h"

#include <limits>
#include <optional>

#include "generator/GenerationError.h"
#include "generator/ValueEmitter.h"
#include "platform/AtomicFile.h"
#include "platform/ConversionError.h"
#include "platform/Text.h"

namespace korvane {

namespace {
constexpr std::string_view kLineEnd = "\r\n";

std::int32_t ReadCount(const std::string& text, const char* inputName, const TableData& table) {
  const std::optional<std::int32_t> count = TryStrToInt(text);
  if (!count) {
    throw GenerationError(std::string(inputName) + " for table " + table.Name + ": " +
                          ConversionError(text).what());
  }
  return *count;
}

std::int64_t RecordCount(const TableData& table, const GenerationInputs& inputs) {
  switch (table.TableType) {
    case 3:
    case 7:
      return ReadCount(inputs.CamsInput, "CamsInput", table);
    case 4:
      return ReadCount(inputs.DeadTimesInput, "DeadTimesInput", table);
    case 11:
      return ReadCount(inputs.AngleTimeCamsInput, "AngleTimeCamsInput", table);
    case 12:
      return ReadCount(inputs.LogicInput, "LogicInput", table);
    case 15:
      return DirectionRecordCount(
          ReadCount(inputs.DirectionOutputsInput, "DirectionOutputsInput", table));
    default:
      return 1;
  }
}

bool Fits32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

// Adds a table's declaration, naming the table in a failure that does not name it yet.
void AddDeclaration(std::vector<std::string>& outputLines, TableData& table,
                    const TableNameArray& tableNamesByType) {
  try {
    outputLines.push_back(table.Declaration(tableNamesByType));
  } catch (const GenerationError&) {
    throw;
  } catch (const std::runtime_error& e) {
    throw GenerationError("declaration of table " + table.Name + ": " + e.what());
  }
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

void GenerateDataBlock(TableList& tables, std::vector<std::string>& outputLines,
                       const GenerationInputs& inputs, const std::string& outputFileName) {
  try {
    if (tables.Head() == nullptr)
      throw GenerationError("no tables are loaded");
    // The temporary file is made first, so an unusable output folder fails before the
    // work; the target itself changes only at the commit.
    AtomicFile file(outputFileName);

    outputLines.push_back("DATA_BLOCK DB " + inputs.BlockNumber);
    outputLines.push_back("NAME : " + inputs.BlockName);
    outputLines.push_back("VERSION : " + inputs.BlockVersion + "\r\n\r\n");
    outputLines.push_back(" STRUCT");
    ApplyRecordCounts(tables, inputs);
    // The offset table's declaration assigns the offsets that everything later reads.
    AddDeclaration(outputLines, *tables.Head(), tables.TableNamesByType);
    for (TableData* table = tables.Head()->Next; table != nullptr; table = table->Next) {
      if (table->Included)
        AddDeclaration(outputLines, *table, tables.TableNamesByType);
    }
    outputLines.push_back(" END_STRUCT ;");
    outputLines.push_back("BEGIN");
    std::string values;
    AppendValueAssignments(values, tables, "   ");
    values += "END_DATA_BLOCK";
    outputLines.push_back(std::move(values));

    file.WriteLines(outputLines, kLineEnd);
    file.Commit();
  } catch (...) {
    outputLines.clear();
    ResetTables(tables);
    throw;
  }
  outputLines.clear();
  ResetTables(tables);
}

}  // namespace korvane
