#pragma once

#include <string>

#include "generator/SourceDialect.h"

namespace korvane {

// The texts of one generation, used unchanged. A count text is read as an integer only
// when a table of its type code is reached, so a bad text fails only then.
struct GenerationInputs {
  std::string BlockNumber;            // after "DATA_BLOCK DB " (STL only)
  std::string BlockName;              // after "NAME : ", TIA: DATA_BLOCK "name"
  std::string BlockVersion;           // after "VERSION : "
  std::string CamsInput;              // records of the cam tables, codes 3 and 7
  std::string DeadTimesInput;         // records of the dead-time tables, code 4
  std::string AngleTimeCamsInput;     // records of the angle-time cam tables, code 11
  std::string LogicInput;             // records of the logic tables, code 12
  std::string DirectionOutputsInput;  // direction outputs, code 15, in groups of six
  // The form of the source; the block's layout and values are the same in both.
  SourceForm Form = SourceForm::kStl;
  // TIA Portal: the block keeps no values over a power cycle (NON_RETAIN). Cam data is
  // retentive, as on S7-300/400, unless the configuration asks otherwise.
  bool NonRetain = false;
};

}  // namespace korvane
