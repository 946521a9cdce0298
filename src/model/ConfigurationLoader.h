#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "language/LangRessource.h"
#include "language/LanguageRule.h"
#include "model/TableList.h"
#include "platform/IniFile.h"
#include "platform/UserDialogs.h"

namespace korvane {

// Reads config.ini into the table list and names its language to the language rule.
// Every line of the file is accounted for: a line that the profile reader would drop or
// read other than written refuses the file. Every fault is one message naming the file
// and the line, in the language in force; a file with a fault is not loaded.
class ConfigurationLoader {
 public:
  enum class Result {
    Loaded,
    // A fault was reported; the configuration is not to be used.
    EndRequest,
    // The file could not be read at all; nothing was loaded.
    NotLoadable,
  };

  explicit ConfigurationLoader(UserDialogs& dialogs);

  // The English message of a configuration file that cannot be loaded (no language has
  // been read yet). With a path it names the file, with a key the command-line key that
  // named it; the reason is the system's text.
  static std::string NotLoadableMessage(const std::string& path, std::string_view key,
                                        const std::string& reason, const LangRessource& language);

  // Sets the configuration's language in the rule and the language in force from it.
  Result LoadConfiguration(const std::string& configFileName, LanguageRule& rule,
                           LangRessource& language, TableList& tables);
  Result Load(const IniFile& ini, const std::string& fileName, LanguageRule& rule,
              LangRessource& language, TableList& tables);

  // As above, the language in force standing for the system's and no user's choice.
  Result LoadConfiguration(const std::string& configFileName, LangRessource& language,
                           TableList& tables);
  Result Load(const IniFile& ini, LangRessource& language, TableList& tables);

 private:
  // Each gives the message of the first fault it finds, which refuses the file.
  std::optional<std::string> LineFaults(const IniFile& ini, const LangRessource& language) const;
  std::optional<std::string> ReadVersion(const IniFile& ini, const std::string& options,
                                         const LangRessource& language) const;
  std::optional<std::string> ReadTables(const IniFile& ini,
                                        const std::vector<std::string>& sections,
                                        const LangRessource& language, TableList& tables) const;
  // A control character in a text that reaches the block would break its lines.
  std::optional<std::string> ControlCharacter(const IniFile& ini, const TableList& tables,
                                              const LangRessource& language) const;

  UserDialogs& dialogs_;
  std::string file_;  // the file as messages name it
};

}  // namespace korvane
