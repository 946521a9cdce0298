// The token scanner TProfilFile, its token TToken with the token kinds, and its failure
// InvalidTokenTyp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "language/LangRessource.h"
#include "platform/LargeBuffer.h"

namespace korvane {

class UserDialogs;

// Raised by RemoveToken when the current token is not of the expected type.
class InvalidTokenTyp : public std::runtime_error {
 public:
  InvalidTokenTyp();
};

// Token type codes.
enum TokenTyp : std::uint8_t {
  kIdentifier = 1,
  kOpenParen = 3,
  kCloseParen = 4,
  kOpenBracket = 7,
  kCloseBracket = 8,
  kComma = 9,
  kColon = 10,
  kEquals = 11,
  kSemicolon = 12,
  kLess = 15,
  kGreater = 16,
  kDollar = 17,
  kPercent = 20,
  kQuote = 22,
  kSlash = 23,
  kMinus = 27,
  kPoint = 31,
  kExclamation = 32,
  kNumber = 33,
  kEndOfText = 34,
  kOtherSymbol = 35,
};

struct TToken {
  std::uint8_t Typ = kEndOfText;
  // The characters as written, inside the scanner's text; empty at the end of the text.
  std::string_view Text;
  // Upper-cased text of the most recent identifier; only identifiers change it.
  std::string UpperText;
  std::int64_t Line = 1;
  std::int64_t Column = 1;
};

// Splits a Windows-1252 text into tokens, one token of look-ahead. Readers look at the
// current token and remove it by stating its expected type.
class TProfilFile {
 public:
  TProfilFile() = default;
  // The current token points into the scanner's own text.
  TProfilFile(const TProfilFile&) = delete;
  TProfilFile& operator=(const TProfilFile&) = delete;

  // A missing file shows "Datei %s existiert nicht", leaves the scanner without text and
  // gives false; a file that exists but cannot be read, or is no regular file, throws
  // CatalogueError naming it. Messages are in the given language. A file of more than
  // maxBytes (as opened, or as it grows while read) throws std::length_error before its
  // text is kept.
  bool LoadFromFile(const std::string& fileName, UserDialogs& dialogs,
                    const LangRessource& language = LangRessource("DEUTSCH"),
                    std::size_t maxBytes = static_cast<std::size_t>(-1));
  void LoadFromText(std::string_view text);
  // Scans the loaded text again from its start, without copying it.
  void Restart() { Start(); }

  // At the end of the text it does nothing; a wrong type throws InvalidTokenTyp and
  // leaves the current token in place. Token().Text stays valid until the next load.
  void RemoveToken(std::uint8_t typ);

  const TToken& Token() const { return token_; }
  const std::string& FileName() const { return fileName_; }
  // The line of a comment that runs to the end of the text, once the scan has reached it;
  // 0 otherwise.
  std::int64_t UnclosedCommentLine() const { return unclosedCommentLine_; }
  // The line of the token removed last; 0 before the first.
  std::int64_t LastLine() const { return lastLine_; }
  // The whole loaded text, bytes after a NUL included.
  std::string_view LoadedText() const { return {buffer_.Data(), size_}; }
  // From the next load or restart on, the first and last line of every comment are appended here.
  void RecordComments(std::vector<std::pair<std::int64_t, std::int64_t>>* comments) {
    comments_ = comments;
  }

 private:
  void Start();
  void ScanNext();
  void SkipComment();
  void Advance();

  TToken token_;
  std::string fileName_;
  LargeBuffer buffer_;
  std::size_t size_ = 0;
  std::size_t end_ = 0;       // first byte past the text (its end or its first NUL)
  std::size_t position_ = 0;  // first character not yet examined
  std::int64_t line_ = 1;
  std::int64_t column_ = 1;
  std::int64_t unclosedCommentLine_ = 0;
  std::int64_t lastLine_ = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>>* comments_ = nullptr;
};

}  // namespace korvane
