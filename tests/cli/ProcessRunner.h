#pragma once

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

// Runs a program with standard input closed, capturing its output. Environment entries
// with no value are removed from the child's environment.
struct ProcessOptions {
  std::string WorkingDirectory;
  std::map<std::string, std::optional<std::string>> Environment;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options = {});

}  // namespace korvane::test
