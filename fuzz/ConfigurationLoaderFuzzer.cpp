// The configuration loader on arbitrary file contents: it reports every fault through
// the dialogs and never throws; what it loads is a well-formed table list.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "SilentDialogs.h"
#include "language/LangRessource.h"
#include "model/ConfigurationLoader.h"
#include "model/TableList.h"
#include "platform/IniFile.h"

using namespace korvane;
using korvane::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilentDialogs dialogs;
  LangRessource language;
  TableList tables;
  const ConfigurationLoader::Result result = ConfigurationLoader(dialogs).Load(
      IniFile::FromText(fuzz::AsText(data, size)), language, tables);
  Check(result != ConfigurationLoader::Result::NotLoadable, "text is always loadable");

  std::size_t walked = 0;
  for (TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    Check(++walked <= tables.Size(), "the list ends");
    Check(table->FieldNames.size() >= 3 && table->FieldTypes.size() >= 3,
          "every table has its header fields");
    table->Reset();
  }
  Check(walked == tables.Size(), "every table is linked");
  if (result == ConfigurationLoader::Result::Loaded) {
    Check(tables.Head() != nullptr && tables.Head()->Included, "the offset table is included");
  }
  return 0;
}
