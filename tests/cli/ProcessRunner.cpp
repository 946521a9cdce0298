#include "ProcessRunner.h"

#include "ChildProcess.h"

namespace korvane::test {

ProcessOptions IsolatedRun(const std::filesystem::path& folder) {
  ProcessOptions options;
  options.Environment = {{"XDG_CONFIG_HOME", (folder / "config").string()},
                         {"HOME", folder.string()},
                         {"DISPLAY", std::nullopt},
                         {"WAYLAND_DISPLAY", std::nullopt},
                         {"QT_QPA_PLATFORM", std::nullopt},
                         // Command-line texts are read in the locale's encoding,
                         // UTF-8; the system's language is German, as the texts the
                         // tests expect (a test that wants English says so).
                         {"LC_ALL", std::nullopt},
                         {"LC_CTYPE", "C.UTF-8"},
                         {"LC_MESSAGES", "de_DE.UTF-8"},
                         {"LANG", std::nullopt}};
  return options;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
  ChildOptions childOptions;
  childOptions.Process = options;
  return ChildProcess::Run(program, arguments, childOptions);
}

}  // namespace korvane::test
