#include "startup/CamFileArguments.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>

#include "language/CatalogueError.h"
#include "model/TypeCodes.h"
#include "platform/MessageText.h"

namespace korvane {

namespace {
// The list of a kind; the table keeps its list for kUnchanged.
const TableValue* ListOfKind(ImportList kind, const CSVImport& camImport, const TableValue* kept) {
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

void AttachImportLists(TableList& tables, const CSVImport& camImport) {
  for (TableData* table = tables.Head(); table != nullptr; table = table->Next)
    table->Values = ListOfKind(FindTypeCode(table->TableType).Imported, camImport, table->Values);
}

bool ImportCamFileArgument(ProgramState& state, const std::string& argument, UserDialogs& dialogs) {
  bool found = false;
  state.CamFileNames.push_back(argument);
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
