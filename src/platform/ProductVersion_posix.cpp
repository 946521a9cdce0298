/*
 * Returns the version compiled in from BuildInfo.h, without reading the executable.
 */
#include "platform/ProductVersion.h"

#include "BuildInfo.h"

namespace korvane {

std::string ProductVersion() {
  return kProductVersion;
}

}  // namespace korvane
