#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UserDialogs.h"
#include "startup/ProgramState.h"

namespace korvane {

// The command line: keys written as a prefix character, the key, "=" and the value
// (/DB-NR=5), and cam files (arguments without "=" that contain ".CSV").
class CommandLine {
 public:
  // One argument split by the grammar.
  struct Parameter {
    bool HasValue = false;  // the argument contains "="
    std::string Key;        // upper-cased, the first character skipped
    std::string Value;      // everything after the first "="
  };
  static Parameter Split(std::string_view argument);
  // An argument without "=" that contains ".CSV" in any letter case names a cam file.
  static bool IsCamFile(std::string_view argument);
  // An argument without "=" that is a prefix character and the flag's name in any case.
  static bool IsFlag(std::string_view argument, std::string_view flag);

  // A text key's value converted from the system's encoding to Windows-1252. For a
  // character that the code page lacks, nullopt and the message naming the key, in the
  // language 'D' or 'E'.
  static std::optional<std::string> ConvertText(std::string_view key, std::string_view value,
                                                char language, std::string& message);

  // What must be known before the configuration is located.
  struct PreScan {
    bool Help = false;
    bool Version = false;
    bool Batch = false;  // an O key, even an empty one, or /CHECK
    std::optional<std::string> ConfigFile;
  };
  static PreScan Scan(const std::vector<std::string>& arguments);

  // CamFileFailed: a batch run named a cam file that was missing or could not be read.
  enum class Outcome { Continue, EndProgram, CamFileFailed };
  // Presets number, name and version, imports cam files, selects the batch run. Ends the
  // program on an empty /O= and on a text key whose value cannot be converted.
  static Outcome ProcessCommandLine(ProgramState& state, const std::vector<std::string>& arguments,
                                    UserDialogs& dialogs);

  // The largest record count a key may give; the block's bounds refuse large blocks later,
  // naming the table.
  static constexpr std::int64_t kMaxCount = 2147483647;
  // The message naming the first count key whose text is not a decimal count from 0 to
  // kMaxCount, in the language in force; nullopt when every count key given is one.
  static std::optional<std::string> CountKeyFault(const ProgramState& state);

  // The usage of --help in German ('D') or English, as Windows-1252 bytes.
  static std::string UsageText(char langCode = 'E');

  // The position of the first control character (0x00-0x1F, 0x7F), or npos.
  static std::size_t ControlCharacterAt(std::string_view text);
};

}  // namespace korvane
