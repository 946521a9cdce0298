#include "check/S7Keywords.h"

#include <algorithm>
#include <iterator>

#include "platform/Text.h"

namespace korvane {

namespace {
// Source: STEP 7's reference of STL source files ("keywords in STL sources": block,
// declaration and attribute keywords) and its elementary, complex and parameter data types,
// with the Boolean literals; S7RULES.md names the ones a data block itself uses. An S7 tool
// reads any of them where a member name belongs as the keyword and rejects the block.
// Operand identifiers (DB, M, T ...) are left out: no source seen here says S7 refuses them as
// member names, and a wrong warning costs as much as a missed one.
constexpr std::string_view kReserved[] = {
    // blocks
    "DATA_BLOCK", "END_DATA_BLOCK", "FUNCTION", "END_FUNCTION", "FUNCTION_BLOCK",
    "END_FUNCTION_BLOCK", "ORGANIZATION_BLOCK", "END_ORGANIZATION_BLOCK", "TYPE", "END_TYPE",
    // declarations and the code part
    "VAR", "VAR_INPUT", "VAR_OUTPUT", "VAR_IN_OUT", "VAR_TEMP", "END_VAR", "CONST", "END_CONST",
    "LABEL", "END_LABEL", "STRUCT", "END_STRUCT", "ARRAY", "OF", "BEGIN", "NETWORK",
    // block attributes
    "TITLE", "VERSION", "AUTHOR", "FAMILY", "NAME", "KNOW_HOW_PROTECT", "CODE_VERSION1", "UNLINKED",
    "READ_ONLY", "NON_RETAIN",
    // elementary data types
    "BOOL", "BYTE", "WORD", "DWORD", "CHAR", "INT", "DINT", "REAL", "S5TIME", "TIME", "DATE",
    "TIME_OF_DAY", "TOD",
    // complex and parameter data types
    "DATE_AND_TIME", "DT", "STRING", "POINTER", "ANY", "TIMER", "COUNTER", "BLOCK_DB", "BLOCK_FB",
    "BLOCK_FC", "BLOCK_SDB", "VOID",
    // literals
    "TRUE", "FALSE"};
}  // namespace

bool S7Keywords::IsReserved(std::string_view name) {
  const std::string upper = UpperCase(name);
  return std::find(std::begin(kReserved), std::end(kReserved), upper) != std::end(kReserved);
}

}  // namespace korvane
