#pragma once

#include <string>

namespace korvane {

// The product version as the executable's version record holds it. On Windows the
// resource's German/1252 string table entry ProductVersion: empty when the executable
// has no version record, " ProductVersion not available" when the entry is missing.
// Elsewhere the project version compiled in.
std::string ProductVersion();

}  // namespace korvane
