/*
 * Converts between the program's UTF-8 path texts and wide Windows paths for every open and
 * lookup.
 */
#include "platform/NativePath.h"

#include "platform/WideText.h"

namespace korvane {

std::filesystem::path NativePath(const std::string& path) {
  return std::filesystem::path(Utf8ToWide(path));
}

std::string PathText(const std::filesystem::path& path) {
  return WideToUtf8(path.native());
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  // Each byte of the mode becomes one wide character, without conversion.
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return ::_wfopen(Utf8ToWide(path).c_str(), wideMode.c_str());
}

}  // namespace korvane
