#include "model/ConfigurationLoader.h"

#include <algorithm>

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
// S7 takes 24 characters in a symbol (the S7 check warns beyond); far longer names only
// multiply the size of every value line, so loading refuses them.
constexpr std::size_t kMaxNameLength = 1024;
constexpr std::int32_t kTableNameTooLong = 9503;
constexpr std::int32_t kFieldNameTooLong = 9504;
// How much of a name too long to show is shown.
constexpr std::size_t kNameShown = 40;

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
  // Cam data survives a power cycle unless the configuration asks otherwise.
  if (const std::string* options = FindName(sections, "Options"))
    tables.NonRetain = ini.ReadString(*options, "NonRetain", "0") == "1";
  if (!ReadTables(ini, sections, language, tables))
    endRequest = true;
  if (!NoControlCharacters(tables, language))
    endRequest = true;
  return endRequest ? Result::EndRequest : Result::Loaded;
}

bool ConfigurationLoader::NoControlCharacters(const TableList& tables,
                                              const LangRessource& language) {
  const auto control = [](std::string_view text) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F)
        return static_cast<int>(byte);
    }
    return -1;
  };
  const auto fault = [&](const std::string& section, const std::string& key, int byte) {
    dialogs_.Error(language.Format(9423, {"config.ini", section, key, std::to_string(byte)}));
    return false;
  };
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (const int byte = control(table->Name); byte >= 0)
      return fault("Tables", table->Name, byte);
    for (std::size_t i = 0; i < table->FieldNames.size(); ++i) {
      const int byte = std::max(control(table->FieldNames[i]),
                                i < table->FieldTypes.size() ? control(table->FieldTypes[i]) : -1);
      if (byte >= 0)
        return fault(table->Name, table->FieldNames[i], byte);
    }
    for (const std::string& entry : table->InitValues) {
      if (const int byte = control(entry); byte >= 0)
        return fault(table->Name, entry.substr(0, entry.find('=')), byte);
    }
  }
  for (const std::string& name : tables.TableNamesByType) {
    if (const int byte = control(name); byte >= 0)
      return fault("Names", name, byte);
  }
  return true;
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
                                     const LangRessource& language, TableList& tables) {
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
      if (section.size() > kMaxNameLength) {
        throw TablesFault(kTableNameTooLong,
                          {std::to_string(section.size()), section.substr(0, kNameShown),
                           std::to_string(kMaxNameLength)});
      }

      std::vector<std::string> fieldNames;
      std::vector<std::string> fieldTypes;
      std::vector<std::string> initValues;
      for (const std::string& field : ini.KeyNames(section)) {
        if (field.size() > kMaxNameLength) {
          throw TablesFault(kFieldNameTooLong,
                            {section, std::to_string(field.size()), field.substr(0, kNameShown),
                             std::to_string(kMaxNameLength)});
        }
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
