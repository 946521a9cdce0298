#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "language/LangRessource.h"

namespace korvane {

// One thing in a written data block that S7 rejects or reads otherwise than Korvane
// meant: where it is, what S7 will do and how to fix it, as one warning text in the
// language of the interface.
struct S7Finding {
  // Each rule is the number of its catalogue text; the comments name the text's arguments.
  enum class Rule {
    kNumberForBool = 9310,      // value, section, field
    kOtherType = 9311,          // value, type, range, section, field
    kOutOfRange = 9312,         // value, type, range, section, field
    kHeaderOutOfRange = 9313,   // value, type, range, section, field
    kErrorWord = 9314,          // value, type, section, field
    kNestedRecordArray = 9315,  // value, section, field
    kNotALiteral = 9316,        // value, type, section, field
    kLengthDiffers = 9317,      // table, offset table's length, S7's length, then the cause
    kStartDiffers = 9318,       // table, offset table's start, S7's start, difference
    kEmptyArray = 9319,         // declared type, then the fix
    kBoundOutOfRange = 9320,    // declared type, then the fix
    kEmptyStruct = 9321,        // name, section
    kBadName = 9322,            // name, section
    kLongName = 9323,           // name, length, section
    kDuplicateName = 9324,      // name, structure, section
    kDuplicateEntry = 9325,     // name
    kBlockNumber = 9326,        // value
    kBlockName = 9327,          // value
    kBlockVersion = 9328,       // value
    kBlockTooLarge = 9329,      // bytes
    kUndeclared = 9330,         // path, then the fix
    kUnknownType = 9331,        // type, section, field
    kMissingSemicolon = 9332,   // field, section
    kReservedName = 9360,       // name, section
    kNegativeCount = 9361,      // value, section with the negative count, count, count key
    // The TIA Portal form's own limits (S7-1200/1500, standard access).
    kTiaLongName = 9930,       // name, length, section
    kTiaBlockName = 9931,      // value
    kTiaBlockTooLarge = 9932,  // bytes
  };

  // The fixes that depend on where a finding comes from, numbered as their catalogue texts.
  enum class Fix {
    kNone = 0,
    kPadEnd = 9341,               // section
    kPadBefore = 9342,            // section, field
    kBoolsBefore = 9343,          // section, field, BOOLs to add
    kBoolsAtEnd = 9344,           // section, BOOLs to add
    kRecordPad = 9345,            // section, record array
    kZeroSizeType = 9346,         // section, field, type
    kUndeclaredFields = 9347,     // section, field
    kFieldsBesideRecords = 9348,  // section, record array
    kLayoutOther = 9349,          // section
    kMoreRecords = 9350,          // section, count key
    kFewerRecords = 9351,         // section, count key
    kArrayBounds = 9352,          // section, field
    kOffsetTableBody = 9353,      // section
    kAfterByteArray = 9354,       // section, field
    kInsideNestedArray = 9355,    // section, field
    kHeaderFields = 9356,         // section
    kBoolsAndPadBefore = 9365,    // section, field, BOOLs to add
    kBoolsAndPadAtEnd = 9366,     // section, BOOLs to add
    kRecordBools = 9367,          // section, record array, BOOLs to add
    kRecordBoolsAndPad = 9368,    // section, record array, BOOLs to add
  };

  Rule Kind = Rule::kUnknownType;
  std::int64_t Line = 0;  // line of the .awl file, from 1
  std::string Where;      // the table and field as the file names them
  std::vector<std::string> Arguments;
  Fix Remedy = Fix::kNone;
  std::vector<std::string> RemedyArguments;
  // Further fixes that the same finding needs, each with its arguments.
  std::vector<std::pair<Fix, std::vector<std::string>>> FurtherRemedies;
  std::int64_t MoreLines = 0;  // further lines with the same finding

  // "S7 check, line 156, CamsMT.Cam[1].On: ..." in the catalogue's language in force.
  std::string Text(const LangRessource& language) const;
};

}  // namespace korvane
