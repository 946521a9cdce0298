#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// Paths are texts in the program: the system's bytes on POSIX, UTF-8 on Windows, where
// they become the wide paths that reach every character a file name can hold.
namespace korvane {

std::filesystem::path NativePath(const std::string& path);
// The text of a path, as NativePath takes it.
std::string PathText(const std::filesystem::path& path);
// std::fopen for such a path; errno tells why it failed.
std::FILE* OpenFile(const std::string& path, const char* mode);

}  // namespace korvane
