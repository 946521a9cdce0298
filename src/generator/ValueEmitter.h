#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generator/SourceDialect.h"
#include "model/TableList.h"

namespace korvane {

// The BEGIN part of the data block: the header values of every included table (as
// members of the offset table), then the body values table by table, each line the
// indent, an assignment, ";" and CR LF. Reads the sizes, offsets and rewritten record
// array types of the current generation, so it runs after the declarations.
std::string ValueAssignments(const TableList& tables, std::string_view indent,
                             const SourceDialect& dialect = SourceDialect::For(SourceForm::kStl));

// How many lines of the BEGIN part a table gives (at most: a value that is no number gets
// none), and how many records or array
// elements make them; read after the record counts are applied.
struct ValueLines {
  std::uint64_t Lines = 0;
  std::int64_t Elements = 0;
  bool FixedArray = false;  // the elements are those of a fixed-bound array, not records
};
ValueLines CountValueLines(const TableData& table);

// An upper bound of the bytes of a table's record or array value lines with the indent
// given, read after the record counts are applied.
std::uint64_t EstimatedValueBytes(const TableData& table, std::string_view indent);

// Appends the same text to out. Room for the record slots is reserved first, so a text
// of millions of lines grows without being copied.
void AppendValueAssignments(std::string& out, const TableList& tables, std::string_view indent,
                            const SourceDialect& dialect = SourceDialect::For(SourceForm::kStl));

}  // namespace korvane
