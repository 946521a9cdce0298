#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvane::test {

struct ProcessResult {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

struct ProcessOptions {
  std::string WorkingDirectory;
  // Changes to the test's own environment; an entry with no value is removed.
  std::map<std::string, std::optional<std::string>> Environment;
};

// The environment of a run that must not touch the user's settings nor see a display:
// settings and home in the given folder, every display variable removed, the encoding
// UTF-8 (LC_CTYPE) and the language German (LC_MESSAGES).
ProcessOptions IsolatedRun(const std::filesystem::path& folder);

// Runs a program with standard input closed, capturing its output.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options = {});

}  // namespace korvane::test
