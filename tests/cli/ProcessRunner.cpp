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
                         // Command-line texts are read in the locale's encoding.
                         {"LC_ALL", "C.UTF-8"},
                         {"LC_CTYPE", std::nullopt},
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
