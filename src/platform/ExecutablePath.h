#pragma once

#include <string>

namespace korvane {

// The folder of the running executable, with a trailing path separator (UTF-8 on Windows).
std::string ExecutableFolder();

}  // namespace korvane
