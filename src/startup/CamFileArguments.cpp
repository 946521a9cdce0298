/*
 * Imports a cam file named on the command line into the program state and links the import's lists
 * to the tables. ImportCamFileArgument refuses a file already given and sets value bounds from the
 * tables through ImportLimitsOf. It then reads the file and, after any read that does not throw,
 * points each table's values at its list through AttachImportLists.
 */
#include "startup/CamFileArguments.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>

#include "language/CatalogueError.h"
#include "model/FieldKind.h"
#include "model/TypeCodes.h"
#include "platform/MessageText.h"

namespace korvane {

namespace {
// The list of a kind; the table keeps its list for kUnchanged.
const TableValue* ListOfKind(ImportList kind, const CSVImport& camImport, const TableValue* kept) {
  // A value outside the listed kinds falls through to the last line and keeps the table's list.
  switch (kind) {
    case ImportList::kUnchanged:
      return kept;
    case ImportList::kCleared:
      return nullptr;
    case ImportList::kCams:
      return camImport.Cams();
    case ImportList::kCamsMT:
      return camImport.CamsMT();
    case ImportList::kDeadTimes:
      return camImport.DeadTimes();
    case ImportList::kTurnDirections:
      return camImport.TurnDirections();
    case ImportList::kAngleTimeCams:
      return camImport.AngleTimeCams();
    case ImportList::kLogicRecords:
      return camImport.LogicRecords();
  }
  return kept;
}
}  // namespace

ImportLimits ImportLimitsOf(const TableList& tables) {
  ImportLimits limits;
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    const TypeCode& type = FindTypeCode(table->TableType);
    const ImportList kind = type.Imported;
    // A table that a run never puts into the block bounds nothing: the singleturn cam
    // table must not refuse the multiturn positions the block holds.
    if (kind < ImportList::kCams || type.Included == Inclusion::kNever ||
        type.Included == Inclusion::kClearedByInput)
      continue;
    // The list's index counts from kCams, so kCams itself is list 0.
    const auto list = static_cast<std::size_t>(kind) - static_cast<std::size_t>(ImportList::kCams);
    // Imported values reach the members of the record array, the fields after it.
    bool members = false;
    // The shorter of the two field lists sets the count. Only fields after the first record-array
    // field are bounded, each by its name and its type's largest value, so a table without a
    // record array bounds nothing.
    for (std::size_t i = 0; i < table->FieldTypes.size() && i < table->FieldNames.size(); ++i) {
      if (members)
        limits.Bound(list, table->FieldNames[i], ImportLimits::TypeMax(table->FieldTypes[i]));
      else if (KindOfField(table->FieldTypes[i]) == FieldKind::kRecordArray)
        members = true;
    }
  }
  return limits;
}

void AttachImportLists(TableList& tables, const CSVImport& camImport) {
  for (TableData* table = tables.Head(); table != nullptr; table = table->Next)
    table->Values = ListOfKind(FindTypeCode(table->TableType).Imported, camImport, table->Values);
}

bool ImportCamFileArgument(ProgramState& state, const std::string& argument, UserDialogs& dialogs) {
  bool found = false;
  // The same file under another spelling (./a.csv, a link, sub/../a.csv) is imported once.
  const std::optional<FileIdentity> identity = FileIdentity::Of(argument);
  for (std::size_t i = 0; i < state.CamFileNames.size(); ++i) {
    // An earlier file matches when its name is spelled the same, or when this file's identity is
    // known and equals the one stored for it.
    if (state.CamFileNames[i] != argument && (!identity || state.CamFileIdentities[i] != identity))
      continue;
    dialogs.Message(state.Language.Format(
        9708, {SystemTextInMessage(argument), SystemTextInMessage(state.CamFileNames[i])}));
    // The repeated name is still recorded, keeping names and identities the same length and in
    // step. True is returned without reading the file again.
    state.CamFileNames.push_back(argument);
    state.CamFileIdentities.push_back(identity);
    return true;
  }
  state.CamFileNames.push_back(argument);
  state.CamFileIdentities.push_back(identity);
  // Bounds are recomputed before every read, from the tables as they stand now.
  state.CamImport.SetLimits(ImportLimitsOf(state.Tables));
  try {
    found = state.CamImport.ReadCamFile(argument, dialogs, state.Language.LangCode);
  } catch (const std::bad_alloc&) {
    dialogs.Message(state.Language.Format(
        9615, {SystemTextInMessage(argument), state.Language.Reason(ENOMEM)}));
    return false;
  } catch (const std::exception& failure) {
    dialogs.Message(CatalogueError::Describe(failure, state.Language));
    return false;
  }
  AttachImportLists(state.Tables, state.CamImport);
  return found;
}

}  // namespace korvane
