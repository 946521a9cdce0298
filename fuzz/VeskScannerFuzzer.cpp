// The token scanner on arbitrary text: every token can be removed with its own type and
// with no other, each removal moves on, and the end of the text is reached.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "scanning/VeskScanner.h"

using namespace korvane;
using korvane::fuzz::Check;

namespace {
// The walk that the table definitions make over an ARRAY[0..n] OF T type text.
void ReadArrayType(std::string_view text) {
  TProfilFile scanner;
  scanner.LoadFromText(text);
  try {
    for (const std::uint8_t typ : {kIdentifier, kOpenBracket, kNumber, kPoint, kPoint, kNumber,
                                   kCloseBracket, kIdentifier}) {
      scanner.RemoveToken(typ);
    }
  } catch (const InvalidTokenTyp&) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  TProfilFile scanner;
  scanner.LoadFromText(text);
  std::size_t tokens = 0;
  while (scanner.Token().Typ != kEndOfText) {
    Check(++tokens <= size, "at most one token per byte");
    const TToken token = scanner.Token();
    Check(!token.Text.empty(), "a token has text");
    Check(token.Line >= 1 && token.Column >= 1, "positions count from 1");
    // A refusal costs an exception, so only some tokens are tried with a wrong type.
    if (tokens <= 16 || tokens % 64 == 0) {
      const std::uint8_t wrong = token.Typ == kNumber ? kComma : kNumber;
      bool thrown = false;
      try {
        scanner.RemoveToken(wrong);
      } catch (const InvalidTokenTyp&) {
        thrown = true;
      }
      Check(thrown, "a wrong type is refused");
      Check(scanner.Token().Typ == token.Typ && scanner.Token().Text == token.Text,
            "a refused removal keeps the token");
    }
    scanner.RemoveToken(token.Typ);
  }
  Check(scanner.Token().Text.empty(), "the end of the text has no text");
  scanner.RemoveToken(kIdentifier);
  Check(scanner.Token().Typ == kEndOfText, "the end absorbs every removal");
  ReadArrayType(text);
  return 0;
}
