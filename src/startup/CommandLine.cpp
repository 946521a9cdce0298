#include "startup/CommandLine.h"

#include "platform/Cp1252.h"
#include "platform/MessageText.h"
#include "platform/SystemText.h"
#include "platform/Text.h"
#include "startup/CamFileArguments.h"

namespace korvane {

namespace {
// The key after its prefix character. The prefix is one character of the system's
// encoding, which may take several bytes (a section sign in UTF-8), or one byte that is not
// valid text in it.
std::string KeyOf(std::string_view keyPart) {
  const std::u32string decoded = DecodeSystemText(keyPart);
  std::string key;
  for (std::size_t i = 1; i < decoded.size(); ++i)
    key.push_back(UpperChar(Cp1252Byte(decoded[i]).value_or('?')));
  return key;
}

std::string NotConvertibleMessage(char language, std::string_view key, std::string_view value) {
  LangRessource catalogue;
  catalogue.LangCode = language;
  return catalogue.Format(9650, {std::string(key), SystemTextInMessage(value)});
}

bool IsHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h" || argument == "/?";
}
}  // namespace

CommandLine::Parameter CommandLine::Split(std::string_view argument) {
  Parameter parameter;
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos)
    return parameter;
  parameter.HasValue = true;
  // The first character is the prefix, whatever it is.
  parameter.Key = KeyOf(argument.substr(0, equals));
  parameter.Value = std::string(argument.substr(equals + 1));
  return parameter;
}

bool CommandLine::IsCamFile(std::string_view argument) {
  return argument.find('=') == std::string_view::npos &&
         UpperCase(argument).find(".CSV") != std::string::npos;
}

bool CommandLine::IsFlag(std::string_view argument, std::string_view flag) {
  return argument.find('=') == std::string_view::npos && KeyOf(argument) == flag;
}

std::optional<std::string> CommandLine::ConvertText(std::string_view key, std::string_view value,
                                                    char language, std::string& message) {
  std::string text;
  text.reserve(value.size());
  for (const char32_t cp : DecodeSystemText(value)) {
    // Bytes that are not valid text in the system's encoding are taken as they are: most
    // likely they are Windows-1252 already.
    if (cp >= kEscapedByte && cp <= kEscapedByte + 0xFF) {
      text.push_back(static_cast<char>(cp - kEscapedByte));
      continue;
    }
    const std::optional<char> byte = Cp1252Byte(cp);
    if (!byte) {
      message = NotConvertibleMessage(language, key, value);
      return std::nullopt;
    }
    text.push_back(*byte);
  }
  return text;
}

CommandLine::PreScan CommandLine::Scan(const std::vector<std::string>& arguments) {
  PreScan scan;
  for (const std::string& argument : arguments) {
    if (IsHelp(argument))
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
  bool unknownArgument = false;
  for (const std::string& argument : arguments) {
    const Parameter parameter = Split(argument);
    if (parameter.HasValue) {
      const std::string& key = parameter.Key;
      // The block's texts are Windows-1252; paths keep the system's bytes.
      std::string* text = nullptr;
      std::optional<std::string>* countText = nullptr;
      if (key == "VERSION") {
        text = &state.DBVersion;
      } else if (key == "NAME") {
        text = &state.DBName;
      } else if (key == "DB-NR") {
        text = &state.DBNumber;
      } else if (key == "O") {
        if (parameter.Value.empty()) {
          dialogs.Information(state.Language.Text(9001));
          return Outcome::EndProgram;
        }
        state.OutputFileName = parameter.Value;
        state.BatchMode = true;
      } else if (key == "CAMS") {
        countText = &state.CamsKey;
      } else if (key == "DEADTIMES") {
        countText = &state.DeadTimesKey;
      } else if (key == "ATCAMS") {
        countText = &state.AngleTimeCamsKey;
      } else if (key == "LOGIC") {
        countText = &state.LogicKey;
      } else if (key == "DIROUTPUTS") {
        countText = &state.DirectionOutputsKey;
      } else if (key != "CONFIG") {
        // A mistyped key or a cam file named with "=" would otherwise be lost unseen.
        dialogs.Error(state.Language.Format(9420, {SystemTextInMessage(argument)}));
        unknownArgument = true;
      }
      if (text != nullptr || countText != nullptr) {
        std::string message;
        std::optional<std::string> converted =
            ConvertText(key, parameter.Value, state.Language.LangCode, message);
        if (!converted) {
          dialogs.Error(message);
          return Outcome::EndProgram;
        }
        // A line end or other control character would break the block's lines.
        if (const std::size_t at = ControlCharacterAt(*converted); at != std::string::npos) {
          dialogs.Error(state.Language.Format(
              9422, {key, std::to_string(static_cast<unsigned char>((*converted)[at]))}));
          return Outcome::EndProgram;
        }
        if (text != nullptr)
          *text = std::move(*converted);
        else
          *countText = std::move(converted);
      }
    } else if (IsFlag(argument, "CHECK")) {
      state.CheckOnly = true;
      state.BatchMode = true;
    } else if (IsFlag(argument, "STRICT")) {
      state.Strict = true;
    } else if (IsCamFile(argument)) {
      if (!ImportCamFileArgument(state, argument, dialogs))
        camFileFailed = true;
    } else if (!IsHelp(argument) && argument != "--version") {
      dialogs.Error(state.Language.Format(9420, {SystemTextInMessage(argument)}));
      unknownArgument = true;
    }
  }
  if (state.BatchMode && unknownArgument)
    return Outcome::EndProgram;
  // A block written without the data of a file named for it would hide the loss from a
  // build script; the window shows the message and goes on.
  if (state.BatchMode && camFileFailed)
    return Outcome::CamFileFailed;
  return Outcome::Continue;
}

std::size_t CommandLine::ControlCharacterAt(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F)
      return i;
  }
  return std::string_view::npos;
}

std::optional<std::string> CommandLine::CountKeyFault(const ProgramState& state) {
  const std::pair<const char*, const std::optional<std::string>*> keys[] = {
      {"CAMS", &state.CamsKey},
      {"DEADTIMES", &state.DeadTimesKey},
      {"ATCAMS", &state.AngleTimeCamsKey},
      {"LOGIC", &state.LogicKey},
      {"DIROUTPUTS", &state.DirectionOutputsKey}};
  for (const auto& [key, value] : keys) {
    if (!value->has_value())
      continue;
    // Decimal digits only: a hexadecimal or signed text would wrap or offset the sizes.
    const std::string& text = **value;
    const bool digits = !text.empty() && text.size() <= 10 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (digits && std::stoll(text) <= kMaxCount)
      continue;
    return state.Language.Format(9421, {key, text, std::to_string(kMaxCount)});
  }
  return std::nullopt;
}

std::string CommandLine::UsageText() {
  return R"(Usage: korvane [KEY=VALUE ...] [CAMFILE.csv ...]

Writes the source of an S7 data block (.awl) from config.ini and cam files.
Without /O= the window opens with the values preset; with /O= the block is
written at once (batch run) and the program ends.

Keys (the first character is a prefix such as / or -; keys in any letter case):
  /O=FILE          write the data block to FILE and end (batch run)
  /DB-NR=N         data block number, written as given (default 01)
  /NAME=TEXT       block name (default OhneName)
  /VERSION=X.Y     block version, written as given (default 1.00)
  /CONFIG=FILE     use this config.ini instead of searching for one
  /CAMS=N          number of angle-angle cams (default: rows read from cam files)
  /DEADTIMES=N     number of dead times
  /ATCAMS=N        number of angle-time cams
  /LOGIC=N         number of logic records
  /DIROUTPUTS=N    number of the last output with direction cams
  /CHECK           check the data block against S7's rules and write nothing
                   (with or without /O=)
  /STRICT          with /O=: write no data block that the S7 check warns about,
                   nor one from cam files with skipped rows, rows the block has
                   no room for or an unclosed comment; an existing file stays
                   as it was
  FILE.csv         a cam file to import (any argument without "=" containing .CSV)
  --help, /?       show this text (also -h)
  --version        show the version

Every generation is checked against S7's rules; each finding is a warning on
standard error (line, table and field, what S7 does, the fix). Every line of a
cam file is imported, a header, a comment, blank or reported; a file with
skipped rows gets one summary line on standard error, and the written block is
read back against the imported rows. Rows beyond a count (/CAMS=2 with three
rows read) are named on standard error. A cam row is one line of cells split
at commas: numbers are digits only, words letters and underscores in any
letter case; a header row has only words after its keyword; empty LOGIC fields
are not given; cells after a row's last field are ignored and named.

Exit codes: 0 success or window closed (also with warnings); 1 the data block
could not be written; 2 the configuration could not be loaded, /O= without a file
name, an unknown argument, a bad count or a control character in a key's value,
or no window could be opened; 3 the S7 check found problems, or the cam files
had skipped rows or rows the block has no room for, with /CHECK or /STRICT.
)";
}

}  // namespace korvane
