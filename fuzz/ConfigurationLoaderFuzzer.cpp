// The configuration loader on arbitrary file contents: it reports every fault through
// the dialogs and never throws; what it loads is a well-formed table list. A file with a
// faulty line is refused and loads nothing; every load says at most one thing.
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
  const IniFile ini = IniFile::FromText(fuzz::AsText(data, size));
  const ConfigurationLoader::Result result =
      ConfigurationLoader(dialogs).Load(ini, language, tables);
  Check(result != ConfigurationLoader::Result::NotLoadable, "text is always loadable");
  Check(dialogs.shown <= 1, "one message at most");
  if (!ini.Faults().empty()) {
    Check(result == ConfigurationLoader::Result::EndRequest, "a faulty line refuses the file");
    Check(tables.Empty(), "a refused file loads no table");
    Check(dialogs.shown == 1, "the refusal is said");
  }
  if (result == ConfigurationLoader::Result::EndRequest)
    Check(dialogs.shown == 1, "a refusal is said");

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
