#include "startup/CommandLine.h"

#include "platform/CommandLineText.h"
#include "platform/Text.h"
#include "startup/CamFileArguments.h"

namespace korvane {

CommandLine::Parameter CommandLine::Split(std::string_view argument) {
  Parameter parameter;
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos)
    return parameter;
  parameter.HasValue = true;
  // The first character is the prefix, whatever it is; in UTF-8 (the Windows command
  // line, a UTF-8 terminal) a character outside ASCII takes its continuation bytes along.
  std::size_t keyStart = 1;
  if (static_cast<unsigned char>(argument[0]) >= 0xC0) {
    while (keyStart < equals && (static_cast<unsigned char>(argument[keyStart]) & 0xC0) == 0x80)
      ++keyStart;
  }
  if (equals > keyStart)
    parameter.Key = UpperCase(argument.substr(keyStart, equals - keyStart));
  parameter.Value = std::string(argument.substr(equals + 1));
  return parameter;
}

bool CommandLine::IsCamFile(std::string_view argument) {
  return argument.find('=') == std::string_view::npos &&
         UpperCase(argument).find(".CSV") != std::string::npos;
}

bool CommandLine::IsFlag(std::string_view argument, std::string_view flag) {
  return argument.size() == flag.size() + 1 && argument.find('=') == std::string_view::npos &&
         UpperCase(argument.substr(1)) == flag;
}

CommandLine::PreScan CommandLine::Scan(const std::vector<std::string>& arguments) {
  PreScan scan;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "/?")
      scan.Help = true;
    if (argument == "--version")
      scan.Version = true;
    if (IsFlag(argument, "CHECK"))
      scan.Batch = true;
    const Parameter parameter = Split(argument);
    if (!parameter.HasValue)
      continue;
    if (parameter.Key == "O")
      scan.Batch = true;
    if (parameter.Key == "CONFIG")
      scan.ConfigFile = parameter.Value;
  }
  return scan;
}

CommandLine::Outcome CommandLine::ProcessCommandLine(ProgramState& state,
                                                     const std::vector<std::string>& arguments,
                                                     UserDialogs& dialogs) {
  state.BatchMode = false;
  bool camFileFailed = false;
  for (const std::string& argument : arguments) {
    const Parameter parameter = Split(argument);
    if (parameter.HasValue) {
      const std::string& key = parameter.Key;
      if (key == "VERSION") {
        state.DBVersion = CommandLineText(parameter.Value);
      } else if (key == "NAME") {
        state.DBName = CommandLineText(parameter.Value);
      } else if (key == "DB-NR") {
        state.DBNumber = CommandLineText(parameter.Value);
      } else if (key == "O") {
        if (parameter.Value.empty()) {
          dialogs.Information(state.Language.Text(9001));
          return Outcome::EndProgram;
        }
        state.OutputFileName = parameter.Value;
        state.BatchMode = true;
      } else if (key == "CAMS") {
        state.CamsKey = CommandLineText(parameter.Value);
      } else if (key == "DEADTIMES") {
        state.DeadTimesKey = CommandLineText(parameter.Value);
      } else if (key == "ATCAMS") {
        state.AngleTimeCamsKey = CommandLineText(parameter.Value);
      } else if (key == "LOGIC") {
        state.LogicKey = CommandLineText(parameter.Value);
      } else if (key == "DIROUTPUTS") {
        state.DirectionOutputsKey = CommandLineText(parameter.Value);
      }
      // Any other key, /CONFIG= among them, changes nothing here.
    } else if (IsFlag(argument, "CHECK")) {
      state.CheckOnly = true;
      state.BatchMode = true;
    } else if (IsFlag(argument, "STRICT")) {
      state.Strict = true;
    } else if (IsCamFile(argument)) {
      if (!ImportCamFileArgument(state, argument, dialogs))
        camFileFailed = true;
    } else if (argument != "--help" && argument != "/?" && argument != "--version") {
      dialogs.Information(state.Language.Text(9000));
    }
  }
  // A block written without the data of a file named for it would hide the loss from a
  // build script; the window shows the message and goes on.
  if (state.BatchMode && camFileFailed)
    return Outcome::CamFileFailed;
  return Outcome::Continue;
}

std::string CommandLine::UsageText() {
  return R"(Usage: korvane [KEY=VALUE ...] [CAMFILE.csv ...]

Writes the source of an S7 data block (.awl) from config.ini and cam files.
Without /O= the window opens with the values preset; with /O= the block is
written at once (batch run) and the program ends.

Keys (the first character is a prefix such as / or -; keys in any letter case):
  /O=FILE          write the data block to FILE and end (batch run)
  /DB-NR=N         data block number (default 01)
  /NAME=TEXT       block name (default OhneName)
  /VERSION=X.Y     block version (default 1.00)
  /CONFIG=FILE     use this config.ini instead of searching for one
  /CAMS=N          number of angle-angle cams (default: rows read from cam files)
  /DEADTIMES=N     number of dead times
  /ATCAMS=N        number of angle-time cams
  /LOGIC=N         number of logic records
  /DIROUTPUTS=N    number of the last output with direction cams
  /CHECK           check the data block against S7's rules and write nothing
                   (with or without /O=)
  /STRICT          with /O=: write no data block that the S7 check warns about;
                   an existing file stays as it was
  FILE.csv         a cam file to import (any argument without "=" containing .CSV)
  --help, /?       show this text
  --version        show the version

Every generation is checked against S7's rules; each finding is a warning on
standard error (line, table and field, what S7 does, the fix).

Exit codes: 0 success or window closed (also with warnings); 1 the data block
could not be written; 2 the configuration could not be loaded, /O= without a file
name, or no window could be opened; 3 the S7 check found problems with /CHECK or
/STRICT.
)";
}

}  // namespace korvane
