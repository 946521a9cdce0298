/*
 * Tells whether a shown text could come from one language's catalogue entry. Each entry is cut
 * into the literal pieces around its %1..%9 arguments, and the text must start with the first
 * piece, end with the last and hold the middle ones in order. Entries made only of arguments are
 * skipped, as they would match anything.
 */
#include "support/CatalogueMatch.h"

#include <string>
#include <vector>

#include "language/LangRessource.h"

namespace korvane::test {

namespace {
// The literal pieces between the arguments of a catalogue text.
std::vector<std::string> Pieces(std::string_view pattern) {
  // "%1 of %2" gives the pieces "", " of ", ""; a '%' not followed by 1-9 stays literal.
  std::vector<std::string> pieces(1);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      pieces.emplace_back();
      ++i;
      continue;
    }
    pieces.back() += pattern[i];
  }
  return pieces;
}

bool Matches(std::string_view text, const std::vector<std::string>& pieces) {
  if (pieces.size() == 1)
    return text == pieces.front();
  const std::string& first = pieces.front();
  const std::string& last = pieces.back();
  if (text.size() < first.size() + last.size() || text.substr(0, first.size()) != first ||
      text.substr(text.size() - last.size()) != last) {
    return false;
  }
  // Each piece between the first and the last at its leftmost place, in order.
  std::size_t at = first.size();
  const std::size_t end = text.size() - last.size();
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
    // Searching only up to end keeps a middle piece off the last one, and the leftmost match
    // leaves most room for the pieces after it.
    const std::size_t found = text.substr(0, end).find(pieces[i], at);
    if (found == std::string_view::npos)
      return false;
    at = found + pieces[i].size();
  }
  return at <= end;
}
}  // namespace

bool IsCatalogueText(std::string_view text, char langCode) {
  for (const std::int32_t number : LangRessource::Numbers()) {
    const char* pattern = LangRessource::TextIn(langCode, number);
    if (pattern == nullptr)
      continue;
    const std::vector<std::string> pieces = Pieces(pattern);
    bool literal = false;
    for (const std::string& piece : pieces)
      literal = literal || !piece.empty();
    if (literal && Matches(text, pieces))
      return true;
  }
  return false;
}

}  // namespace korvane::test
