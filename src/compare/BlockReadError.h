#pragma once

#include "language/CatalogueError.h"

namespace korvane {

// A block source that cannot be read as a block: the message names the file, the line
// and the reason.
class BlockReadError : public CatalogueError {
 public:
  using CatalogueError::CatalogueError;
};

}  // namespace korvane
