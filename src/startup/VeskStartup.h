#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "platform/UserDialogs.h"
#include "startup/CommandLine.h"
#include "startup/ProgramState.h"

namespace korvane {

enum ExitCode : int {
  kExitSuccess = 0,
  kExitGenerationFailed = 1,
  kExitNotLoaded = 2,
  kExitFindings = 3,  // /CHECK or /STRICT and the S7 check found problems
  kExitDiffers = 4,   // /COMPARE= found differences; /RECOVER= cannot give every value back
};

// The program's entry sequence: locate config.ini, set the defaults, load the
// configuration, read the command line, then the batch run or the window.
class VeskStartup {
 public:
  VeskStartup(int& argc, char** argv, std::ostream& out, std::ostream& err);
  int Run();

  // The sequence after the dialogs are chosen; without a window only a batch run can
  // complete.
  int RunEntrySequence(UserDialogs& dialogs, class WindowSession* window);

  // The language rule before a configuration is read: the system's user-interface
  // language and the user's choice remembered in the settings.
  static LanguageRule StartLanguage(const SettingsStore& settings);

 private:
  bool LocateConfigFile(UserDialogs& dialogs);
  bool AskForConfigFile(UserDialogs& dialogs);
  int BatchRun(UserDialogs& dialogs);
  int RecoverRun(UserDialogs& dialogs);
  // Prints a text of the catalogue's code page on standard output.
  void Print(const std::string& text);
  // The places looked at, for the messages that say where.
  std::string SearchedText() const;
  // The configuration files an installation offers, in the order they are tried.
  static std::vector<std::string> InstalledConfigFiles();
  // The folder of the installed example configuration, with a trailing separator.
  static std::string InstalledExampleFolder();

  int& argc_;
  char** argv_;
  std::vector<std::string> arguments_;
  std::ostream& out_;
  std::ostream& err_;
  CommandLine::PreScan scan_;
  SettingsStore settings_;
  struct SearchedPlace {
    std::string Path;
    bool Remembered;  // named in the settings
  };
  // The configuration files looked for, in order.
  std::vector<SearchedPlace> searched_;
  std::unique_ptr<ProgramState> state_;
};

}  // namespace korvane
