#pragma once

#include <string>

#include "language/LangRessource.h"
#include "model/TableList.h"
#include "platform/IniFile.h"
#include "platform/UserDialogs.h"

namespace korvane {

// The message when the configuration file cannot be read at all or was not chosen; no
// language has been read then, so it is English.
inline constexpr const char* kNotLoadable =
    "Configuration file not loadable.\r\nThe program terminates.";

// Reads config.ini into the table list and chooses the interface language. Every fault
// is reported through the dialogs with its fixed German text.
class ConfigurationLoader {
 public:
  enum class Result {
    Loaded,
    // A message said that the program ends; loading went on to its end.
    EndRequest,
    // The file could not be read at all; nothing was loaded.
    NotLoadable,
  };

  explicit ConfigurationLoader(UserDialogs& dialogs);

  // The English message of a configuration file that cannot be loaded (no language has
  // been read yet). With a path it names the file, with a key the command-line key that
  // named it; the reason is the system's text.
  static std::string NotLoadableMessage(const std::string& path, std::string_view key,
                                        const std::string& reason);

  Result LoadConfiguration(const std::string& configFileName, LangRessource& language,
                           TableList& tables);
  Result Load(const IniFile& ini, LangRessource& language, TableList& tables);

 private:
  bool ReadOptions(const IniFile& ini, const std::vector<std::string>& sections,
                   LangRessource& language);
  bool ReadTables(const IniFile& ini, const std::vector<std::string>& sections,
                  const LangRessource& language, TableList& tables);
  // A control character in a text that reaches the block would break its lines: names the
  // first such key and gives false.
  bool NoControlCharacters(const TableList& tables, const LangRessource& language);

  UserDialogs& dialogs_;
};

}  // namespace korvane
