#pragma once

#include "language/CatalogueError.h"

namespace korvane {

// A generation that cannot go on; the message names the table, field or input concerned.
class GenerationError : public CatalogueError {
 public:
  using CatalogueError::CatalogueError;
};

}  // namespace korvane
