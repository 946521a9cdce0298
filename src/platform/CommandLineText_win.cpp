/*
 * Converts a UTF-8 argument to Windows-1252 by way of UTF-16.
 */
#include "platform/CommandLineText.h"

#include "platform/WideText.h"

namespace korvane {

std::string CommandLineText(std::string_view argument) {
  return WideToCp1252(Utf8ToWide(argument));
}

}  // namespace korvane
