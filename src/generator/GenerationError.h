#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane {

class LangRessource;

// A generation that cannot go on; the message names the table, field or input concerned.
class GenerationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // The catalogue's text of number with each "%s" filled by the next argument: what()
  // gives it in English, Text in the language in force.
  GenerationError(std::int32_t number, std::vector<std::string> args);

  std::string Text(const LangRessource& language) const;

 private:
  std::int32_t number_ = 0;
  std::vector<std::string> args_;
};

}  // namespace korvane
