/*
 * Drives the program from its arguments to an exit code. The constructor copies and prescans the
 * arguments. Run answers help and version, sends a batch run through console dialogs and otherwise
 * loads a window. Both ways meet in RunEntrySequence, which builds a fresh ProgramState, finds and
 * loads the configuration and only then processes the command line. BatchRun generates, reviews
 * and optionally compares a block, while RecoverRun turns an existing block back into a cam file;
 * each refuses a target that ProgramState::InputAt matches.
 */
#include "startup/VeskStartup.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "BuildInfo.h"
#include "check/S7Review.h"
#include "compare/BlockComparison.h"
#include "compare/BlockModel.h"
#include "compare/BlockRecovery.h"
#include "compare/CamRecovery.h"
#include "generator/DataBlockAssembly.h"
#include "generator/GenerationError.h"
#include "language/CatalogueError.h"
#include "model/ConfigurationLoader.h"
#include "model/TableSelection.h"
#include "platform/AtomicFile.h"
#include "platform/ConsoleDialogs.h"
#include "platform/Cp1252.h"
#include "platform/ExecutablePath.h"
#include "platform/MessageText.h"
#include "platform/NativePath.h"
#include "platform/ProductVersion.h"
#include "platform/SystemLanguage.h"
#include "platform/Text.h"
#include "startup/CamFileArguments.h"
#include "startup/WindowLoader.h"

namespace korvane {

namespace {
// Catalogue message numbers used with the language's Text and Format below.
constexpr std::int32_t kTemporaryLeftOver = 9505;
constexpr std::int32_t kSameBlock = 9987;
constexpr std::int32_t kBlockDiffers = 9988;
constexpr std::int32_t kOneValueDiffers = 9997;
constexpr std::int32_t kCompareAndRecover = 9989;
constexpr std::int32_t kRecovered = 9990;
constexpr std::int32_t kLayoutDiffers = 9991;
constexpr std::int32_t kNotGivenBack = 9995;
constexpr std::int32_t kCheckCleanText = 9840;
constexpr std::int32_t kCheckCamFilesText = 9841;

// On an error the status reports nothing there, so an unreadable path counts as absent. A folder
// also counts as absent, but a pipe or device counts as present.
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
  // argv[0] is skipped, so arguments_ holds only what the user gave. The prescan is taken once
  // here and read later by Run and LocateConfigFile.
  for (int i = 1; i < argc; ++i)
    arguments_.emplace_back(argv[i]);
  scan_ = CommandLine::Scan(arguments_);
}

LanguageRule VeskStartup::StartLanguage(const SettingsStore& settings) {
  // The system's language is the base, and a choice remembered in the settings overrides it.
  LanguageRule rule(SystemLanguageCode());
  if (const std::optional<std::string> chosen = settings.Read(LanguageRule::kSettingsValue))
    rule.SetUser(LanguageRule::FromRemembered(*chosen));
  return rule;
}

int VeskStartup::Run() {
  // Before any configuration: the user's choice, else the system's language.
  const LangRessource language(StartLanguage(settings_).Code() == 'D' ? "DEUTSCH" : "ENGLISH");
  // Help is checked before version, so with both only the usage is printed; neither needs a
  // configuration.
  if (scan_.Help) {
    out_ << MessageToUtf8(CommandLine::UsageText(language.LangCode));
    return kExitSuccess;
  }
  if (scan_.Version) {
    out_ << "korvane " << ProductVersion() << '\n';
    return kExitSuccess;
  }
  // A batch run is decided before the display check, so it works without a display and reports
  // through the error stream.
  if (scan_.Batch) {
    ConsoleDialogs dialogs(err_);
    return RunEntrySequence(dialogs, nullptr);
  }
  if (!WindowLoader::DisplayAvailable()) {
    err_ << MessageToUtf8(language.Text(9652)) << std::endl;
    return kExitNotLoaded;
  }
  std::string error;
  std::unique_ptr<WindowSession> window = WindowLoader::Load(argc_, argv_, language, error);
  if (!window) {
    err_ << MessageToUtf8(error) << std::endl;
    return kExitNotLoaded;
  }
  // The window's own dialogs serve start-up, so configuration and command-line messages appear in
  // it.
  return RunEntrySequence(window->Dialogs(), window.get());
}

int VeskStartup::RunEntrySequence(UserDialogs& dialogs, WindowSession* window) {
  // ProcessCommandLine comes only after loading, because cam file imports attach their lists to
  // the loaded tables and its messages use the loaded language.
  state_ = std::make_unique<ProgramState>();
  state_->Languages = StartLanguage(settings_);
  state_->Language.LangCode = state_->Languages.Code();
  dialogs.UseLanguage(state_->Language.LangCode);
  if (!LocateConfigFile(dialogs))
    return kExitNotLoaded;
  state_->ProgramVersion = ProductVersion();

  ConfigurationLoader loader(dialogs);
  if (loader.LoadConfiguration(state_->ConfigFileName, state_->Languages, state_->Language,
                               state_->Tables) != ConfigurationLoader::Result::Loaded) {
    return kExitNotLoaded;
  }

  const CommandLine::Outcome outcome =
      CommandLine::ProcessCommandLine(*state_, arguments_, dialogs);
  // EndProgram gives the not-loaded exit. A failed cam file in a batch run gives the
  // generation-failed exit before any block work.
  if (outcome == CommandLine::Outcome::EndProgram)
    return kExitNotLoaded;
  if (outcome == CommandLine::Outcome::CamFileFailed)
    return kExitGenerationFailed;
  if (state_->BatchMode)
    return BatchRun(dialogs);
  // A console run has no window to fall back to.
  if (window == nullptr)
    return kExitNotLoaded;
  return window->Run(*state_, state_->Counts());
}

bool VeskStartup::LocateConfigFile(UserDialogs& dialogs) {
  const LangRessource& language = state_->Language;
  // An explicit /CONFIG= replaces the whole search and is never asked for again. It is refused
  // when it is empty, when its status cannot be read, or when it is a folder, pipe or device.
  if (scan_.ConfigFile) {
    // An explicit file replaces the search.
    state_->ConfigFileName = *scan_.ConfigFile;
    if (state_->ConfigFileName.empty()) {
      dialogs.Error(language.Text(9606));
      return false;
    }
    std::error_code statusError;
    const auto status = std::filesystem::status(NativePath(state_->ConfigFileName), statusError);
    // reason holds an errno-style value for language.Reason: the system error's portable
    // condition, EISDIR for a folder, or the catalogue's value for a special file. 0 means the
    // path is usable.
    int reason = 0;
    if (statusError)
      reason = statusError.default_error_condition().value();
    else if (std::filesystem::is_directory(status))
      reason = EISDIR;
    else if (IsSpecialFile(state_->ConfigFileName))
      reason = LangRessource::kNotRegularFile;
    if (reason != 0) {
      dialogs.Error(language.Format(9608, {SystemTextInMessage(state_->ConfigFileName),
                                           "/CONFIG=", language.Reason(reason)}));
      return false;
    }
    return true;
  }
  // Beside the program, the remembered choice, then the places an installation has.
  state_->ConfigFileName = ExecutableFolder() + "config.ini";
  searched_.assign(1, SearchedPlace{state_->ConfigFileName, false});
  if (FileExists(state_->ConfigFileName))
    return true;
  if (auto stored = settings_.Read(SettingsStore::kConfigFileValue)) {
    state_->ConfigFileName = *stored;
    searched_.push_back(SearchedPlace{*stored, true});
    if (FileExists(state_->ConfigFileName))
      return true;
  }
  for (const std::string& place : InstalledConfigFiles()) {
    searched_.push_back(SearchedPlace{place, false});
    if (FileExists(place)) {
      state_->ConfigFileName = place;
      return true;
    }
  }
  if (!AskForConfigFile(dialogs))
    return false;
  // A second name that does not exist either is used as it is; loading reports it.
  if (!FileExists(state_->ConfigFileName) && !AskForConfigFile(dialogs))
    return false;
  return true;
}

// Outside Windows the user's copy comes first. XDG_CONFIG_HOME is used only when it is absolute;
// otherwise HOME's .config is used when HOME is set and not empty. The installed example is always
// the last place.
std::vector<std::string> VeskStartup::InstalledConfigFiles() {
  std::vector<std::string> places;
#ifndef _WIN32
  // The user's own copy, then the example installed with the program.
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') {
    places.push_back(std::string(configHome) + "/korvane/config.ini");
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    places.push_back(std::string(home) + "/.config/korvane/config.ini");
  }
#endif
  places.push_back(InstalledExampleFolder() + "config.ini");
  return places;
}

std::string VeskStartup::InstalledExampleFolder() {
#ifdef _WIN32
  return ExecutableFolder() + "examples\\";
#else
  // weakly_canonical resolves the ".." where it can; on an error the unresolved path is used
  // instead. The trailing "/" lets callers append a file name.
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::weakly_canonical(
      std::filesystem::path(ExecutableFolder()) / ".." / kExampleInstallDir, error);
  return (error ? std::filesystem::path(ExecutableFolder()) / ".." / kExampleInstallDir : folder)
             .string() +
         "/";
#endif
}

bool VeskStartup::AskForConfigFile(UserDialogs& dialogs) {
  const LangRessource& language = state_->Language;
  FileDialogOptions options;
  options.Title = language.Text(9601);
  options.Filter = language.Text(9602);
  options.DefaultExtension = "ini";
  options.FileName = "config.ini";
  const std::string examples = InstalledExampleFolder();
  // The example folder is preset only when it exists as a folder.
  if (std::filesystem::is_directory(NativePath(examples)))
    options.Folder = examples;
  const auto chosen = dialogs.OpenFile(options);
  // With no choice, start-up fails with a message listing every searched place. Which message is
  // used depends on whether these dialogs can ask at all.
  if (!chosen) {
    dialogs.Error(language.Format(dialogs.CanAsk() ? 9603 : 9604, {SearchedText()}));
    return false;
  }
  state_->ConfigFileName = *chosen;
  // The choice is stored under the config-file value, which the next search reads before the
  // installed places.
  try {
    settings_.Write(SettingsStore::kConfigFileValue, *chosen);
  } catch (const std::exception& failure) {
    // Start-up goes on; the choice is only not remembered.
    dialogs.Error(CatalogueError::Describe(failure, language));
  }
  return true;
}

std::string VeskStartup::SearchedText() const {
  const LangRessource& language = state_->Language;
  std::string text;
  for (const SearchedPlace& place : searched_) {
    if (!text.empty())
      text += ", ";
    // Entries are joined with ", ", and a remembered place's text also names the settings
    // location.
    text += place.Remembered ? language.Format(9605, {SystemTextInMessage(place.Path),
                                                      SystemTextInMessage(settings_.Location())})
                             : language.Format(9609, {SystemTextInMessage(place.Path)});
  }
  return text;
}

void VeskStartup::Print(const std::string& text) {
  out_ << MessageToUtf8(text) << '\n';
  // Flushed after each line, so printed results are out before any later message or exit.
  out_.flush();
}

int VeskStartup::BatchRun(UserDialogs& dialogs) {
  ProgramState& state = *state_;
  // Both at once are refused before any other work. /RECOVER= branches off before the count check,
  // because RecoverRun first fills missing keys from the block.
  if (state.CompareFileName && state.RecoverFileName) {
    dialogs.Error(state.Language.Text(kCompareAndRecover));
    return kExitNotLoaded;
  }
  if (state.RecoverFileName)
    return RecoverRun(dialogs);
  // Named by its key, not by the table that would read it.
  if (const std::optional<std::string> fault = CommandLine::CountKeyFault(state)) {
    dialogs.Error(*fault);
    return kExitNotLoaded;
  }
  const CountTexts counts = state.Counts();
  // The tables are selected for these counts before generation, and the same texts feed the
  // generation inputs below.
  SelectForCounts(state.Tables, counts);

  // A target that is the configuration, a cam file or the recover block is refused with a message
  // naming both paths. Without /O= nothing is written and the test is skipped.
  if (const auto input =
          state.OutputFileName.empty() ? std::nullopt : state.InputAt(state.OutputFileName)) {
    dialogs.Error(state.Language.Format(
        9611, {SystemTextInMessage(state.OutputFileName), SystemTextInMessage(*input)}));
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
  inputs.Form = state.Form;
  inputs.NonRetain = state.Tables.NonRetain;
  // A strict run demands a clean import: every cam line read or named, none skipped.
  if (state.Strict && !state.CamImport.Clean()) {
    dialogs.Error(state.Language.Text(9431));
    // This returns before generation, so no file is touched.
    return kExitFindings;
  }
  // /CHECK outranks /STRICT, which outranks plain warnings; the review is also given the import.
  S7Review review(state.CheckOnly ? S7Review::Mode::kCheckOnly
                  : state.Strict  ? S7Review::Mode::kStrict
                                  : S7Review::Mode::kWarn,
                  state.CamImport);
  bool written = false;
  GenerationOptions options = review.Options();
  // A temporary file left behind by the write is reported as a message, not as a failure.
  options.LeftOver = [&](const std::string& path) {
    dialogs.Message(state.Language.Format(kTemporaryLeftOver, {SystemTextInMessage(path)}));
  };
  // /COMPARE=: the old block is read first, so a block that cannot be read costs no work.
  std::vector<std::string> oldLines;
  std::optional<BlockComparison> comparison;
  std::unique_ptr<BlockModel> oldBlock;
  std::unique_ptr<BlockModel> newBlock;
  if (state.CompareFileName) {
    const std::string shown = SystemTextInMessage(*state.CompareFileName);
    try {
      oldLines = BlockModel::ReadFileLines(*state.CompareFileName);
    } catch (const std::exception& failure) {
      dialogs.Error(CatalogueError::Describe(failure, state.Language));
      return kExitGenerationFailed;
    }
    // Nothing is written unless /O= names a file too.
    options.Write = options.Write && !state.OutputFileName.empty();
    // The review from S7Review is kept and wrapped. The wrapper runs it when present, then reads
    // both blocks with the generated tables and builds the comparison. It returns the review's own
    // approval, so comparing never changes whether the block is written; the captured references
    // stay valid because generation finishes inside this function.
    const auto check = options.Review;
    options.Review = [&, check, shown](const std::vector<std::string>& lines,
                                       const TableList& tables) {
      const bool approved = !check || check(lines, tables);
      oldBlock = std::make_unique<BlockModel>(BlockModel::Read(oldLines, tables, shown));
      newBlock = std::make_unique<BlockModel>(BlockModel::Read(lines, tables, "-"));
      comparison.emplace(*oldBlock, *newBlock, tables, state.Language);
      return approved;
    };
  }
  try {
    written =
        GenerateDataBlock(state.Tables, state.OutputLines, inputs, state.OutputFileName, options);
  } catch (const std::system_error& failure) {
    dialogs.Error(CatalogueError::WriteFailure(state.OutputFileName, failure, state.Language));
    return kExitGenerationFailed;
  } catch (const std::exception& failure) {
    dialogs.Error(CatalogueError::Describe(failure, state.Language));
    return kExitGenerationFailed;
  }
  // Review warnings are shown whether or not the block was written.
  for (const std::string& warning : review.Warnings(state.Language))
    dialogs.Message(warning);
  int compared = kExitSuccess;
  if (comparison) {
    const std::string shown = SystemTextInMessage(*state.CompareFileName);
    for (const std::string& line : comparison->Lines())
      Print(line);
    if (comparison->Equal()) {
      Print(state.Language.Format(kSameBlock, {shown}));
    } else {
      const std::size_t changed = comparison->ChangedValues();
      // Exactly one changed value selects the singular message; the count is passed either way.
      Print(state.Language.Format(changed == 1 ? kOneValueDiffers : kBlockDiffers,
                                  {shown, std::to_string(changed)}));
      compared = kExitDiffers;
    }
  }
  // With /CHECK, an unclean import is reported before the review's own findings. A clean check
  // prints its text and keeps the comparison's exit, so /CHECK with a differing /COMPARE= still
  // exits as different.
  if (state.CheckOnly) {
    // The gate the usage promises: skipped rows and an unclosed comment are findings too.
    if (!state.CamImport.Clean()) {
      dialogs.Error(state.Language.Text(kCheckCamFilesText));
      return kExitFindings;
    }
    if (!review.Clean())
      return kExitFindings;
    out_ << MessageToUtf8(state.Language.Text(kCheckCleanText)) << std::endl;
    return compared;
  }
  // Outside /CHECK, findings change the exit only when a named output was not written; warnings on
  // a written block keep the success or comparison exit.
  if (review.Clean())
    return compared;
  if (!written && !state.OutputFileName.empty()) {
    dialogs.Error(review.NotWrittenText(state.Language));
    return kExitFindings;
  }
  return compared;
}

int VeskStartup::RecoverRun(UserDialogs& dialogs) {
  ProgramState& state = *state_;
  const LangRessource& language = state.Language;
  const std::string& blockFile = *state.RecoverFileName;
  const std::string shown = SystemTextInMessage(blockFile);
  std::vector<std::string> blockLines;
  std::unique_ptr<BlockModel> block;
  try {
    // A block that cannot be read, or modelled with the loaded tables, ends the run before any
    // count is filled.
    blockLines = BlockModel::ReadFileLines(blockFile);
    block = std::make_unique<BlockModel>(BlockModel::Read(blockLines, state.Tables, shown));
  } catch (const std::exception& failure) {
    dialogs.Error(CatalogueError::Describe(failure, language));
    return kExitGenerationFailed;
  }
  // The block's own record counts where the command line gives none.
  const CountTexts fromBlock = CamRecovery::CountsOf(*block, state.Tables);
  const std::pair<std::optional<std::string>*, CountInput> keys[] = {
      {&state.CamsKey, CountInput::kCams},
      {&state.DeadTimesKey, CountInput::kDeadTimes},
      {&state.AngleTimeCamsKey, CountInput::kAngleTimeCams},
      {&state.LogicKey, CountInput::kLogic},
      {&state.DirectionOutputsKey, CountInput::kDirectionOutputs}};
  // Only missing keys are filled, so /CAMS=4 keeps 4 whatever the block holds. The filled texts
  // are then checked like given ones.
  for (const auto& [key, input] : keys) {
    if (!key->has_value())
      *key = fromBlock.Text(input);
  }
  if (const std::optional<std::string> fault = CommandLine::CountKeyFault(state)) {
    dialogs.Error(*fault);
    return kExitNotLoaded;
  }
  const CountTexts counts = state.Counts();
  SelectForCounts(state.Tables, counts);

  const GenerationInputs inputs = BlockRecovery::InputsFor(*block, counts);
  BlockRecovery::Result recovery;
  try {
    recovery = BlockRecovery::Run(state.Tables, state.OutputLines, inputs, *block, language);
  } catch (const std::exception& failure) {
    dialogs.Error(CatalogueError::Describe(failure, language));
    return kExitGenerationFailed;
  }
  // A block whose layout the current configuration does not reproduce is refused with the
  // difference named, and no cam file is written.
  if (recovery.LayoutDifference) {
    dialogs.Error(language.Format(kLayoutDiffers, {shown, *recovery.LayoutDifference}));
    return kExitGenerationFailed;
  }

  // Beside the block, in the folder /O= names, or the file it names.
  std::filesystem::path target = NativePath(blockFile);
  // Example: /RECOVER=plant/B.awl writes plant/B.csv; with /O=out/ it writes out/B.csv, and with
  // /O=new.csv it writes that file.
  target.replace_extension(".csv");
  if (!state.OutputFileName.empty()) {
    const std::string& output = state.OutputFileName;
    std::error_code error;
    // /O= is not empty here, so back() is valid. A trailing separator counts as a folder even if
    // it does not exist; otherwise an existing folder is detected, and a failed test counts as a
    // file.
    const bool folder = output.back() == '/' ||
#ifdef _WIN32
                        output.back() == '\\' ||
#endif
                        std::filesystem::is_directory(NativePath(output), error);
    target = folder ? NativePath(output) / target.filename() : NativePath(output);
  }
  const std::string path = PathText(target);
  // The final target is checked against the inputs, so /O=config.ini, or the path of a cam file,
  // is refused instead of overwritten.
  if (const auto input = state.InputAt(path)) {
    dialogs.Error(language.Format(9611, {SystemTextInMessage(path), SystemTextInMessage(*input)}));
    return kExitGenerationFailed;
  }
  try {
    AtomicFile::Save(path, recovery.Lines, kLineEnd);
  } catch (const std::system_error& failure) {
    dialogs.Error(CatalogueError::WriteFailure(path, failure, language));
    return kExitGenerationFailed;
  }
  std::string giveBack;
  const std::pair<const char*, CountInput> named[] = {
      {"/CAMS=", CountInput::kCams},
      {"/DEADTIMES=", CountInput::kDeadTimes},
      {"/ATCAMS=", CountInput::kAngleTimeCams},
      {"/LOGIC=", CountInput::kLogic},
      {"/DIROUTPUTS=", CountInput::kDirectionOutputs}};
  // Builds the counts to give back, separated by spaces, such as "/CAMS=3 /DEADTIMES=0 /ATCAMS=0
  // /LOGIC=0 /DIROUTPUTS=0". They are printed with the path and the row counts.
  for (const auto& [key, input] : named) {
    if (!giveBack.empty())
      giveBack += ' ';
    giveBack += key + counts.Text(input);
  }
  Print(language.Format(kRecovered, {SystemTextInMessage(path), std::to_string(recovery.Rows),
                                     std::to_string(recovery.LeftOut), giveBack}));
  // The file stays written even when some block values cannot be given back; only the message and
  // the exit code report it.
  if (recovery.NotGivenBack) {
    dialogs.Error(language.Format(kNotGivenBack, {shown, *recovery.NotGivenBack}));
    return kExitDiffers;
  }
  return kExitSuccess;
}

}  // namespace korvane
