/*
 * Builds the message naming the text and keeps the text itself.
 */
#include "platform/ConversionError.h"

namespace korvane {

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value"), text_(text) {}

}  // namespace korvane
