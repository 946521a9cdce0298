#pragma once

#include <stdexcept>
#include <string>

namespace korvane {

// Raised when a text does not read as an integer; the message names the text.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& text);
  // The text that did not convert.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace korvane
