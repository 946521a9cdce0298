#include "ProcessRunner.h"

#include "ChildProcess.h"

namespace korvane::test {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
  ChildOptions childOptions;
  childOptions.Process = options;
  return ChildProcess::Run(program, arguments, childOptions);
}

}  // namespace korvane::test
