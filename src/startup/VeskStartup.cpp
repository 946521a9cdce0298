#include "startup/VeskStartup.h"

#include <filesystem>
#include <optional>

#include "BuildInfo.h"
#include "check/S7Review.h"
#include "generator/DataBlockAssembly.h"
#include "generator/GenerationError.h"
#include "model/ConfigurationLoader.h"
#include "model/TableSelection.h"
#include "platform/ConsoleDialogs.h"
#include "platform/Cp1252.h"
#include "platform/ExecutablePath.h"
#include "platform/MessageText.h"
#include "platform/NativePath.h"
#include "platform/ProductVersion.h"
#include "platform/Text.h"
#include "startup/WindowLoader.h"

namespace korvane {

namespace {
constexpr std::int32_t kTemporaryLeftOver = 9505;

bool FileExists(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(NativePath(path), error);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// Something that exists but is neither a regular file nor a folder: a pipe or a device,
// which would be waited on or read without end.
bool IsSpecialFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(NativePath(path), error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

}  // namespace

VeskStartup::VeskStartup(int& argc, char** argv, std::ostream& out, std::ostream& err)
    : argc_(argc), argv_(argv), out_(out), err_(err) {
  for (int i = 1; i < argc; ++i)
    arguments_.emplace_back(argv[i]);
  scan_ = CommandLine::Scan(arguments_);
}

int VeskStartup::Run() {
  if (scan_.Help) {
    out_ << CommandLine::UsageText();
    return kExitSuccess;
  }
  if (scan_.Version) {
    out_ << "korvane " << ProductVersion() << '\n';
    return kExitSuccess;
  }
  if (scan_.Batch) {
    ConsoleDialogs dialogs(err_);
    return RunEntrySequence(dialogs, nullptr);
  }
  if (!WindowLoader::DisplayAvailable()) {
    err_ << "No display is available for the window; use /O=FILE for a batch run (see --help)."
         << std::endl;
    return kExitNotLoaded;
  }
  std::string error;
  std::unique_ptr<WindowSession> window = WindowLoader::Load(argc_, argv_, error);
  if (!window) {
    err_ << error << std::endl;
    return kExitNotLoaded;
  }
  return RunEntrySequence(window->Dialogs(), window.get());
}

int VeskStartup::RunEntrySequence(UserDialogs& dialogs, WindowSession* window) {
  state_ = std::make_unique<ProgramState>();
  if (!LocateConfigFile(dialogs))
    return kExitNotLoaded;
  state_->ProgramVersion = ProductVersion();

  ConfigurationLoader loader(dialogs);
  if (loader.LoadConfiguration(state_->ConfigFileName, state_->Language, state_->Tables) !=
      ConfigurationLoader::Result::Loaded) {
    return kExitNotLoaded;
  }

  const CommandLine::Outcome outcome =
      CommandLine::ProcessCommandLine(*state_, arguments_, dialogs);
  if (outcome == CommandLine::Outcome::EndProgram)
    return kExitNotLoaded;
  if (outcome == CommandLine::Outcome::CamFileFailed)
    return kExitGenerationFailed;
  if (state_->BatchMode)
    return BatchRun(dialogs);
  if (window == nullptr)
    return kExitNotLoaded;
  return window->Run(*state_, state_->Counts());
}

bool VeskStartup::LocateConfigFile(UserDialogs& dialogs) {
  if (scan_.ConfigFile) {
    // An explicit file replaces the search.
    state_->ConfigFileName = *scan_.ConfigFile;
    if (state_->ConfigFileName.empty()) {
      dialogs.Error(
          "Configuration file not loadable: /CONFIG= names no file.\r\nThe program terminates.");
      return false;
    }
    if (IsSpecialFile(state_->ConfigFileName)) {
      dialogs.Error("Cannot read " + SystemTextInMessage(state_->ConfigFileName) +
                    ": is not a regular file");
      dialogs.Error(kNotLoadable);
      return false;
    }
    std::error_code statusError;
    const auto status = std::filesystem::status(NativePath(state_->ConfigFileName), statusError);
    // The reason in the words of errno's texts on every system.
    std::string reason;
    if (statusError)
      reason = statusError.default_error_condition().message();
    else if (std::filesystem::is_directory(status))
      reason = std::make_error_condition(std::errc::is_a_directory).message();
    if (!reason.empty()) {
      dialogs.Error(
          ConfigurationLoader::NotLoadableMessage(state_->ConfigFileName, "/CONFIG=", reason));
      return false;
    }
    return true;
  }
  state_->ConfigFileName = ExecutableFolder() + "config.ini";
  searched_.assign(1, state_->ConfigFileName);
  if (!FileExists(state_->ConfigFileName)) {
    if (auto stored = settings_.Read(SettingsStore::kConfigFileValue)) {
      state_->ConfigFileName = *stored;
      searched_.push_back(*stored);
    } else if (!AskForConfigFile(dialogs)) {
      return false;
    }
  }
  // A second name that does not exist either is used as it is; loading reports it.
  if (!FileExists(state_->ConfigFileName) && !AskForConfigFile(dialogs))
    return false;
  return true;
}

bool VeskStartup::AskForConfigFile(UserDialogs& dialogs) {
  FileDialogOptions options;
  options.Title = "Open configurationsfile";
  options.Filter = "Initializationfile (*.ini)|*.ini";
  options.DefaultExtension = "Ini";
  options.FileName = "config.ini";
  const auto chosen = dialogs.OpenFile(options);
  if (!chosen) {
    dialogs.Error(dialogs.CanAsk() ? kNotLoadable : NotFoundMessage());
    return false;
  }
  state_->ConfigFileName = *chosen;
  try {
    settings_.Write(SettingsStore::kConfigFileValue, *chosen);
  } catch (const std::exception& failure) {
    // Start-up goes on; the choice is only not remembered.
    dialogs.Error(failure.what());
  }
  return true;
}

std::string VeskStartup::NotFoundMessage() const {
  // Without anyone to ask, the message says where the file was looked for.
  std::string text = "Configuration file not loadable: \"";
  text += SystemTextInMessage(searched_.front());
  text += "\" does not exist";
  if (searched_.size() > 1) {
    text += ", nor \"";
    text += SystemTextInMessage(searched_.back());
    text += "\", named in \"";
    text += SystemTextInMessage(settings_.Location());
    text += '"';
  }
  text += "; name one with /CONFIG=.\r\nThe program terminates.";
  return text;
}

int VeskStartup::BatchRun(UserDialogs& dialogs) {
  ProgramState& state = *state_;
  // Named by its key, not by the table that would read it.
  if (const std::optional<std::string> fault = CommandLine::CountKeyFault(state)) {
    dialogs.Error(*fault);
    return kExitNotLoaded;
  }
  const CountTexts counts = state.Counts();
  SelectForCounts(state.Tables, counts);

  if (const auto input = state.InputAt(state.OutputFileName)) {
    dialogs.Error("cannot write '" + SystemTextInMessage(state.OutputFileName) +
                  "': it is the input file '" + SystemTextInMessage(*input) + "'");
    return kExitGenerationFailed;
  }

  GenerationInputs inputs;
  // As given: build scripts compare these bytes (/DB-NR=5 writes "DB 5").
  inputs.BlockNumber = state.DBNumber;
  inputs.BlockName = state.DBName;
  inputs.BlockVersion = state.DBVersion;
  inputs.CamsInput = counts.Cams;
  inputs.DeadTimesInput = counts.DeadTimes;
  inputs.AngleTimeCamsInput = counts.AngleTimeCams;
  inputs.LogicInput = counts.Logic;
  inputs.DirectionOutputsInput = counts.DirectionOutputs;
  // A strict run demands a clean import: every cam line read or named, none skipped.
  if (state.Strict && !state.CamImport.Clean()) {
    dialogs.Error(state.Language.Text(9431));
    return kExitFindings;
  }
  S7Review review(state.CheckOnly ? S7Review::Mode::kCheckOnly
                  : state.Strict  ? S7Review::Mode::kStrict
                                  : S7Review::Mode::kWarn,
                  state.CamImport, state.Language);
  bool written = false;
  GenerationOptions options = review.Options();
  options.LeftOver = [&](const std::string& path) {
    dialogs.Message(
        FormatText(state.Language.Text(kTemporaryLeftOver), {SystemTextInMessage(path)}));
  };
  try {
    written =
        GenerateDataBlock(state.Tables, state.OutputLines, inputs, state.OutputFileName, options);
  } catch (const GenerationError& failure) {
    dialogs.Error(failure.Text(state.Language));
    return kExitGenerationFailed;
  } catch (const std::exception& failure) {
    dialogs.Error(failure.what());
    return kExitGenerationFailed;
  }
  for (const std::string& warning : review.Warnings(state.Language))
    dialogs.Message(warning);
  if (review.Findings().empty())
    return kExitSuccess;
  if (state.CheckOnly)
    return kExitFindings;
  if (!written) {
    dialogs.Error(review.NotWrittenText(state.Language));
    return kExitFindings;
  }
  return kExitSuccess;
}

}  // namespace korvane
