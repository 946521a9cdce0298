/*
 * Builds a data block source from the loaded table list: a header in the STL or TIA form, the
 * declaration part (offset table first, then each included table), a BEGIN part of value
 * assignments, and END_DATA_BLOCK. GenerateDataBlock keeps a fixed order: it opens the AtomicFile,
 * checks names for TIA, sets each table's Count and Size from the count inputs, checks the bounds,
 * then emits declarations and values and writes the file. Counting and declaring change the tables
 * in place, so every exit clears outputLines and resets each table. The bound and name checks
 * count the head table even when it is not flagged Included.
 */
#include "generator/DataBlockAssembly.h"

#include <algorithm>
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
  // kNone falls through to the throw, since a table whose record rule asks for an input must name
  // one.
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

// TryStrToInt gives nothing for text that is not an integer; the failure names the input field and
// the table, with the conversion error as cause.
std::int32_t ReadCount(const GenerationInputs& inputs, CountInput input, const TableData& table) {
  const auto [text, inputName] = CountInputText(inputs, input);
  const std::optional<std::int32_t> count = TryStrToInt(text);
  if (!count) {
    throw GenerationError(9671, {std::string(inputName), table.Name}, ConversionError(text));
  }
  return *count;
}

// kOne gives 1 record, kInput the count as typed, and kInputGroupsOfSix whole groups of six, so 8
// outputs give 12 records.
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

// Applied to the count and to Size times count; both are computed in 64 bits, so the product of
// two 32-bit values cannot overflow before the check.
bool Fits32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

// Adds a table's declaration, naming the table in a failure that does not name it yet.
template <typename Declare>
void AddDeclaration(std::vector<std::string>& outputLines, const TableData& table,
                    Declare declare) {
  // A GenerationError already names what failed and passes on as it is; any other runtime_error
  // becomes 9660 naming the table.
  try {
    outputLines.push_back(declare());
  } catch (const GenerationError&) {
    throw;
  } catch (const std::runtime_error& e) {
    throw GenerationError(9660, {table.Name}, e);
  }
}

// The indent of every value line.
constexpr std::string_view kValueIndent = "   ";
// Catalogue texts.
constexpr std::int32_t kTextTooLarge = 9500;
constexpr std::int32_t kOutOfMemory = 9501;

// Sums the value-text estimate over the head and the included tables, for the out-of-memory
// message.
std::uint64_t EstimatedBlockText(const TableList& tables) {
  std::uint64_t text = 0;
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (table->Included || table == tables.Head())
      text += EstimatedValueBytes(*table, kValueIndent);
  }
  return text;
}

// The TIA Portal form carries names of ASCII characters only: TIA reads a source's bytes
// in the code page of the PC it runs on, so a CP1252 umlaut would arrive as another
// character on many of them. Such a name is refused, naming it, before anything is made.
constexpr std::int32_t kTiaNameText = 9920;
constexpr std::int32_t kTiaBlockNameText = 9921;
constexpr std::size_t kTiaBlockNameMax = 125;

// A byte of 0x80 or above is outside ASCII; the error names the text and the table it belongs to.
void CheckAscii(std::string_view name, std::string_view table) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80)
      throw GenerationError(kTiaNameText, {std::string(name), std::string(table)});
  }
}

// The block name must be non-empty, printable ASCII from 0x20 to 0x7E, free of double quotes (it
// is written between them in the DATA_BLOCK line) and at most 125 bytes.
void CheckTiaNames(const TableList& tables, const GenerationInputs& inputs) {
  const std::string& block = inputs.BlockName;
  const bool plain = !block.empty() && std::all_of(block.begin(), block.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && c != '"';
  });
  if (!plain || block.size() > kTiaBlockNameMax)
    throw GenerationError(kTiaBlockNameText, {block});
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (!table->Included && table != tables.Head())
      continue;
    CheckAscii(table->Name, table->Name);
    for (const std::string& field : table->FieldNames)
      CheckAscii(field, table->Name);
    // The offset table's entry for the table.
    const auto code = static_cast<std::size_t>(table->TableType);
    // TableNamesByType starts at type code 1, so code 1 reads entry 0; a code of 0 or past the
    // array has no entry to check.
    if (code >= 1 && code <= tables.TableNamesByType.size())
      CheckAscii(tables.TableNamesByType[code - 1], table->Name);
  }
}

// Walks with the list's own TableCursor, which ends at nullptr.
void ResetTables(TableList& tables) {
  for (tables.TableCursor = tables.Head(); tables.TableCursor != nullptr;
       tables.TableCursor = tables.TableCursor->Next) {
    tables.TableCursor->Reset();
  }
}
}  // namespace

// Traced: 7 gives groups 1 with remainder 1, so groups 2 and 12 records; -7 divides to -1 with
// remainder -1, which is not positive, so -6.
std::int64_t DirectionRecordCount(std::int32_t outputs) {
  std::int64_t groups = outputs / 6;
  if (outputs - 6 * groups > 0)
    ++groups;
  return 6 * groups;
}

// Size must hold the size of one record when this runs, since it is multiplied in place;
// GenerateDataBlock resets every table after each generation for that reason.
void ApplyRecordCounts(TableList& tables, const GenerationInputs& inputs) {
  for (tables.TableCursor = tables.Head(); tables.TableCursor != nullptr;
       tables.TableCursor = tables.TableCursor->Next) {
    TableData& table = *tables.TableCursor;
    const std::int64_t count = RecordCount(table, inputs);
    const std::int64_t size = static_cast<std::int64_t>(table.Size) * count;
    // A 100-byte record with a count of 30,000,000 gives 3,000,000,000, past the 32-bit maximum,
    // and fails naming the count and the record size.
    if (!Fits32(count) || !Fits32(size)) {
      throw GenerationError(9672, {table.Name, std::to_string(count), std::to_string(table.Size)});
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
    // A tie keeps the earlier table, since only a strictly larger value replaces it.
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
  // The cause names the table that added most, with its element count: 9664 when its value lines
  // come from a fixed array, 9663 otherwise.
  const auto what = [](const TableData& table) {
    const ValueLines count = CountValueLines(table);
    return CatalogueError(count.FixedArray ? 9664 : 9663,
                          {table.Name, std::to_string(count.Elements)});
  };
  // Bytes, lines and text are checked in that order, so only the first bound exceeded is reported.
  if (bytes > kMaxDeclaredBytes) {
    throw GenerationError(9661, {std::to_string(bytes), std::to_string(kMaxDeclaredBytes)},
                          what(*largestBySize));
  }
  if (lines > kMaxValueLines) {
    throw GenerationError(9662, {std::to_string(lines), std::to_string(kMaxValueLines)},
                          what(*largestByLines));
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
    // An empty list has no offset table to declare.
    if (tables.Head() == nullptr)
      throw GenerationError(9665, {});
    // The temporary file is made first, so an unusable output folder fails before the
    // work; the target itself changes only at the commit.
    std::optional<AtomicFile> file;
    if (options.Write)
      file.emplace(outputFileName);

    const SourceDialect& dialect = SourceDialect::For(inputs.Form);
    if (dialect.Tia()) {
      CheckTiaNames(tables, inputs);
      // The block is named by its symbol; its number is set in TIA Portal after the import.
      outputLines.push_back("DATA_BLOCK \"" + inputs.BlockName + '"');
      // Standard access lays the block out as S7-300/400 do, which the offset table describes.
      outputLines.push_back("{ S7_Optimized_Access := 'FALSE' }");
      outputLines.push_back("VERSION : " + inputs.BlockVersion);
      if (inputs.NonRetain)
        outputLines.push_back("NON_RETAIN");
      outputLines.push_back("   STRUCT ");
    } else {
      outputLines.push_back("DATA_BLOCK DB " + inputs.BlockNumber);
      outputLines.push_back("NAME : " + inputs.BlockName);
      // The two extra line ends leave blank lines before STRUCT once the lines are joined with
      // kLineEnd.
      outputLines.push_back("VERSION : " + inputs.BlockVersion + "\r\n\r\n");
      outputLines.push_back(" STRUCT");
    }
    // Counts must be in place before the bounds check and the declarations, which read Count and
    // Size.
    ApplyRecordCounts(tables, inputs);
    CheckBlockBounds(tables);
    // The offset table's declaration assigns the offsets that everything later reads.
    OffsetData& head = *tables.Head();
    AddDeclaration(outputLines, head,
                   [&] { return OffsetTableDeclaration(head, tables.TableNamesByType, dialect); });
    // The head was declared above, so the walk starts after it and skips tables not flagged
    // Included.
    for (TableData* table = head.Next; table != nullptr; table = table->Next) {
      if (table->Included) {
        AddDeclaration(outputLines, *table,
                       [table, &dialect] { return TableDeclaration(*table, dialect); });
      }
    }
    outputLines.push_back(dialect.Tia() ? "   END_STRUCT;\r\n\r\n" : " END_STRUCT ;");
    outputLines.push_back("BEGIN");
    std::string values;
    // The whole BEGIN part is built in one string and pushed as the last element together with
    // END_DATA_BLOCK.
    AppendValueAssignments(values, tables, kValueIndent, dialect);
    if (dialect.Tia())
      values += kLineEnd;
    values += "END_DATA_BLOCK";
    outputLines.push_back(std::move(values));

    // An unset Review approves; a set one sees the lines before the reset, while the tables still
    // hold counts and offsets.
    const bool approved = !options.Review || options.Review(outputLines, tables);
    // With Write false or a refused review nothing is committed and the result stays false.
    if (file && approved) {
      file->WriteLines(outputLines, kLineEnd);
      file->Commit();
      written = true;
      // The callback hears of a left-over temporary file only when one exists and a callback is
      // set.
      if (!file->LeftOverPath().empty() && options.LeftOver)
        options.LeftOver(file->LeftOverPath());
    }
  } catch (const std::bad_alloc&) {
    // The estimate is taken before the reset so it reflects the counts that made the block large.
    const std::uint64_t text = EstimatedBlockText(tables);
    outputLines.clear();
    ResetTables(tables);
    throw GenerationError(kOutOfMemory, {std::to_string(text)});
  } catch (...) {
    outputLines.clear();
    ResetTables(tables);
    throw;
  }
  // A normal exit does the same clean-up as the failure paths, so the next call starts from the
  // load-time tables.
  outputLines.clear();
  ResetTables(tables);
  return written;
}

}  // namespace korvane
