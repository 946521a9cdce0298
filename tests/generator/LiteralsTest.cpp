/*
 * Checks LiteralPrefix, which maps a field type to the literal prefix written before its value.
 */
#include "generator/Literals.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(LiteralPrefixTest, FirstMatchingWordDecides) {
  // Types are searched for words in a fixed order rather than compared whole, ignoring letter
  // case: DWORD before WORD, BYTE before WORD, BOOL before ARRAY. A record array type gives
  // FEHLER:ARRAY, BOOL no prefix, and any type with no known word gives FEHLER.
  const std::pair<const char*, const char*> cases[] = {
      {"DWORD", "DW#16#"},
      {"dword", "DW#16#"},
      {"WORD", "W#16#"},
      {"Word", "W#16#"},
      {"WORD ", "W#16#"},
      {"BYTE", "B#16#"},
      {"BOOL", ""},
      {"bool", ""},
      {"ARRAY[0..7] OF WORD", "W#16#"},
      {"ARRAY[0..15] OF BYTE", "B#16#"},
      {"ARRAY[0..1] OF DWORD", "DW#16#"},
      {"ARRAY [ 1 .. 4 ] OF STRUCT", "FEHLER:ARRAY"},
      {"ARRAY [ 1 .. 6 ] OF BYTE;", "B#16#"},
      {"ARRAY", "FEHLER:ARRAY"},
      {"array", "FEHLER:ARRAY"},
      {"INT", "FEHLER"},
      {"REAL", "FEHLER"},
      {"", "FEHLER"},
      {"BYTEWORD", "B#16#"},  // BYTE is tested before WORD
      {"BOOL ARRAY", ""},     // BOOL before ARRAY
      {"W\xD6RD", "FEHLER"},  // only a-z are letters to upper-case
  };
  // The type is streamed with each failure so the failing case can be told apart.
  for (const auto& [type, prefix] : cases)
    EXPECT_EQ(LiteralPrefix(type), prefix) << '"' << type << '"';
}

}  // namespace
}  // namespace korvane
