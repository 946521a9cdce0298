#include "model/ConfigurationLoader.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "language/CatalogueError.h"
#include "model/TypeCodes.h"
#include "platform/MessageText.h"
#include "platform/Text.h"

namespace korvane {

namespace {
constexpr const char* kMinimumVersion = "1.4";

const std::string* FindName(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& candidate : names) {
    if (SameName(candidate, name))
      return &candidate;
  }
  return nullptr;
}

// Thrown inside the Tables step; a fault without a message of its own is reported with
// the section and value where the step stopped.
class TablesFault : public std::runtime_error {
 public:
  TablesFault() : std::runtime_error("configuration fault") {}
  TablesFault(std::int32_t number, std::vector<std::string> arguments)
      : std::runtime_error("configuration fault"),
        Number(number),
        Arguments(std::move(arguments)) {}
  std::int32_t Number = 0;
  std::vector<std::string> Arguments;
};
}  // namespace

ConfigurationLoader::ConfigurationLoader(UserDialogs& dialogs) : dialogs_(dialogs) {}

std::string ConfigurationLoader::NotLoadableMessage(const std::string& path, std::string_view key,
                                                    const std::string& reason,
                                                    const LangRessource& language) {
  if (key.empty())
    return language.Format(9607, {SystemTextInMessage(path), reason});
  return language.Format(9608, {SystemTextInMessage(path), std::string(key), reason});
}

ConfigurationLoader::Result ConfigurationLoader::LoadConfiguration(
    const std::string& configFileName, LangRessource& language, TableList& tables) {
  IniFile ini;
  try {
    ini = IniFile::Open(configFileName);
  } catch (const IniFileError& failure) {
    // The language the configuration would have named is not known: the one in force.
    dialogs_.Error(NotLoadableMessage(failure.Path(), "",
                                      CatalogueError::Reason(failure.Code(), language), language));
    return Result::NotLoadable;
  }
  return Load(ini, language, tables);
}

ConfigurationLoader::Result ConfigurationLoader::Load(const IniFile& ini, LangRessource& language,
                                                      TableList& tables) {
  const std::vector<std::string> sections = ini.SectionNames();
  bool endRequest = false;
  if (!ReadOptions(ini, sections, language))
    endRequest = true;
  if (!ReadTables(ini, sections, tables, language))
    endRequest = true;
  return endRequest ? Result::EndRequest : Result::Loaded;
}

bool ConfigurationLoader::ReadOptions(const IniFile& ini, const std::vector<std::string>& sections,
                                      LangRessource& language) {
  const std::string* options = FindName(sections, "Options");
  if (options == nullptr) {
    dialogs_.Error(language.Format(9640, {"Options"}));
    language = LangRessource("0");
    return true;
  }
  language = LangRessource(UpperCase(ini.ReadString(*options, "LANGUAGE", "")));
  // Compared as texts, byte by byte: 1.10 sorts before 1.4, 10 after it.
  if (ini.ReadString(*options, "Version", "0") < kMinimumVersion) {
    dialogs_.Error(language.Text(9642));
    return false;
  }
  return true;
}

bool ConfigurationLoader::ReadTables(const IniFile& ini, const std::vector<std::string>& sections,
                                     TableList& tables, const LangRessource& language) {
  std::string section = "Tables";
  std::string lastKey;
  try {
    const std::string* tablesSection = FindName(sections, "Tables");
    if (tablesSection == nullptr)
      throw TablesFault();
    const std::vector<std::string> tableKeys = ini.KeyNames(*tablesSection);
    if (tableKeys.empty())
      throw TablesFault();

    for (const std::string& key : tableKeys) {
      section = key;
      const std::string* found = FindName(sections, key);
      if (found == nullptr)
        throw TablesFault(9644, {key});
      section = *found;

      std::vector<std::string> fieldNames;
      std::vector<std::string> fieldTypes;
      std::vector<std::string> initValues;
      for (const std::string& field : ini.KeyNames(section)) {
        const std::string value = ini.ReadString(section, field, "");
        lastKey = field;
        const std::size_t assign = value.find(":=");
        fieldNames.push_back(field);
        fieldTypes.push_back(value.substr(0, assign));
        if (assign != std::string::npos)
          initValues.push_back(field + "=" + value.substr(assign + 2));
      }

      std::unique_ptr<TableData> table;
      if (tables.Empty()) {
        table = std::make_unique<OffsetData>(fieldNames, initValues, fieldTypes);
        table->Included = true;
      } else {
        table = std::make_unique<TableData>(fieldNames, initValues, fieldTypes);
        table->Included = false;
      }
      TableData& added = *table;
      tables.Append(std::move(table));

      added.Name = section;
      // Codes index the names of the offset table's entries.
      const std::string code = ini.ReadString(*tablesSection, section, "0");
      const std::optional<std::int32_t> type = TryStrToInt(code);
      if (!type || *type < 1 || *type > kHighestTypeCode)
        throw TablesFault(9643, {section, std::to_string(kHighestTypeCode), code});
      added.TableType = *type;
      tables.TableNamesByType[static_cast<std::size_t>(added.TableType - 1)] = section;

      added.DisplayName = section;
      const std::string label = ini.ReadString("Names", section, "");
      if (!label.empty())
        added.DisplayName = label;
    }
  } catch (const TablesFault& fault) {
    dialogs_.Error(fault.Number != 0 ? language.Format(fault.Number, fault.Arguments)
                                     : language.Format(9641, {section, lastKey}));
    return false;
  } catch (const std::exception&) {
    dialogs_.Error(language.Format(9641, {section, lastKey}));
    return false;
  }
  return true;
}

}  // namespace korvane
