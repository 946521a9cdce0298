#include "platform/SystemText.h"

namespace korvane {

// The arguments are the wide command line in UTF-8, whatever the ANSI code page.
std::string SystemEncoding() {
  return "UTF-8";
}

std::u32string DecodeText(std::string_view bytes, const std::string&) {
  return DecodeUtf8(bytes);
}

}  // namespace korvane
