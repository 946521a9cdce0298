#pragma once

#include <string>

namespace korvane {

// The texts of one generation, used unchanged. A count text is read as an integer only
// when a table of its type code is reached, so a bad text fails only then.
struct GenerationInputs {
  std::string BlockNumber;            // after "DATA_BLOCK DB "
  std::string BlockName;              // after "NAME : "
  std::string BlockVersion;           // after "VERSION : "
  std::string CamsInput;              // records of the cam tables, codes 3 and 7
  std::string DeadTimesInput;         // records of the dead-time tables, code 4
  std::string AngleTimeCamsInput;     // records of the angle-time cam tables, code 11
  std::string LogicInput;             // records of the logic tables, code 12
  std::string DirectionOutputsInput;  // direction outputs, code 15, in groups of six
};

}  // namespace korvane
