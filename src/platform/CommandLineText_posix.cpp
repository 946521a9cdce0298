/*
 * Passes the command-line argument through unchanged, with no code page conversion.
 */
#include "platform/CommandLineText.h"

namespace korvane {

std::string CommandLineText(std::string_view argument) {
  return std::string(argument);
}

}  // namespace korvane
