#include "startup/CamFileArguments.h"

#include <exception>

namespace korvane {

void AttachImportLists(TableList& tables, const CSVImport& camImport) {
  for (TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    switch (table->TableType) {
      case 1:
      case 2:
      case 5:
      case 6:
      case 13:
        table->Values = nullptr;
        break;
      case 3:
        table->Values = camImport.Cams();
        break;
      case 7:
        table->Values = camImport.CamsMT();
        break;
      case 4:
        table->Values = camImport.DeadTimes();
        break;
      case 8:
      case 15:
        table->Values = camImport.TurnDirections();
        break;
      case 11:
        table->Values = camImport.AngleTimeCams();
        break;
      case 12:
        table->Values = camImport.LogicRecords();
        break;
      default:
        break;
    }
  }
}

void ImportCamFileArgument(ProgramState& state, const std::string& argument, UserDialogs& dialogs) {
  try {
    state.CamImport.ReadCamFile(argument, dialogs, state.Language.LangCode);
  } catch (const std::exception& failure) {
    dialogs.Message(failure.what());
    return;
  }
  AttachImportLists(state.Tables, state.CamImport);
}

}  // namespace korvane
