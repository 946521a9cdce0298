#pragma once

#include <string>

#include "generator/SourceDialect.h"
#include "model/OffsetData.h"
#include "model/TableData.h"

namespace korvane {

// The declaration part of the data block, in either source form: the walk and the values
// are the same, the dialect spells them.

// A table's STRUCT declaration, lines separated by CR LF, without a final CR LF. A record
// array's type text is replaced by its declared form, which still reads as a record
// array; InStruct is set while the walk is inside one. Throws GenerationError for a
// configured value that does not convert.
std::string TableDeclaration(TableData& table,
                             const SourceDialect& dialect = SourceDialect::For(SourceForm::kStl));

// The offset table's declaration: one entry (type code, size, offset) for every included
// table, named by tableNamesByType. Runs AssignOffsets first. Throws GenerationError for
// an included table without its header fields or with a code that has no entry.
std::string OffsetTableDeclaration(
    OffsetData& head, const TableNameArray& tableNamesByType,
    const SourceDialect& dialect = SourceDialect::For(SourceForm::kStl));

}  // namespace korvane
