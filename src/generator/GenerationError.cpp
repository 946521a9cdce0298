/*
 * Keeps the catalogue number and its arguments so that the message, built in English at
 * construction, can be formatted again in another language.
 */
#include "generator/GenerationError.h"

#include <utility>

#include "language/LangRessource.h"
#include "platform/Text.h"

namespace korvane {

GenerationError::GenerationError(std::int32_t number, std::vector<std::string> args)
    : std::runtime_error(FormatText(LangRessource("ENGLISH").Text(number), args)),
      number_(number),
      args_(std::move(args)) {}

std::string GenerationError::Text(const LangRessource& language) const {
  // Number zero marks an error built from a plain message, which is returned as it is.
  return number_ == 0 ? std::string(what()) : FormatText(language.Text(number_), args_);
}

}  // namespace korvane
