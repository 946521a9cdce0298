#pragma once

#include <stdexcept>
#include <string>

namespace korvane {

// A generation that cannot go on; the message names the table, field or input concerned.
class GenerationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace korvane
