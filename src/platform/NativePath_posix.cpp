/*
 * On POSIX a path's text is already the system's bytes, so each function passes it through
 * unchanged.
 */
#include "platform/NativePath.h"

namespace korvane {

std::filesystem::path NativePath(const std::string& path) {
  return std::filesystem::path(path);
}

std::string PathText(const std::filesystem::path& path) {
  return path.string();
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

}  // namespace korvane
