#pragma once

#include <string>

#include "platform/UserDialogs.h"
#include "startup/ProgramState.h"

namespace korvane {

// Imports one cam file named on the command line and, when it was read without failure,
// attaches the record lists to the tables by type code. A failure is shown as a plain
// message naming the file. Gives false when the file was missing or could not be read.
bool ImportCamFileArgument(ProgramState& state, const std::string& argument, UserDialogs& dialogs);

// The bounds of the imported values by the record members of the tables they fill.
ImportLimits ImportLimitsOf(const TableList& tables);

// Points every table at the importer's current list of its kind.
void AttachImportLists(TableList& tables, const CSVImport& camImport);

}  // namespace korvane
