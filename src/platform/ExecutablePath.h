#pragma once

#include <string>

namespace korvane {

// The folder of the running executable, with a trailing '/'.
std::string ExecutableFolder();

}  // namespace korvane
