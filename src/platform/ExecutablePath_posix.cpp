/*
 * Reads the /proc/self/exe link for the executable's folder; "./" when the link cannot be read.
 */
#include "platform/ExecutablePath.h"

#include <filesystem>

namespace korvane {

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    return "./";
  return exe.parent_path().string() + "/";
}

}  // namespace korvane
