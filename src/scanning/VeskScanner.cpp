#include "scanning/VeskScanner.h"

#include <sys/stat.h>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/UserDialogs.h"

namespace korvane {

namespace {
enum CharClass : std::uint8_t { kSkip, kSpace, kLetter, kDigit, kSymbol, kLessSign, kNewLine };

struct CharTable {
  std::array<CharClass, 256> cls{};
  std::array<std::uint8_t, 256> symbolTyp{};
  CharTable() {
    cls.fill(kSkip);
    for (int c : {8, 9, 27, 32})
      cls[c] = kSpace;
    cls['\r'] = kNewLine;
    cls['\n'] = kNewLine;
    for (int c = 'A'; c <= 'Z'; ++c)
      cls[c] = kLetter;
    for (int c = 'a'; c <= 'z'; ++c)
      cls[c] = kLetter;
    for (int c : {int{'_'}, 196, 214, 220, 223, 228, 246, 252})
      cls[c] = kLetter;
    for (int c = '0'; c <= '9'; ++c)
      cls[c] = kDigit;
    const std::pair<char, std::uint8_t> symbols[] = {
        {'(', kOpenParen},    {')', kCloseParen},  {'[', kOpenBracket}, {']', kCloseBracket},
        {',', kComma},        {':', kColon},       {'=', kEquals},      {';', kSemicolon},
        {'>', kGreater},      {'$', kDollar},      {'%', kPercent},     {'"', kQuote},
        {'/', kSlash},        {'-', kMinus},       {'.', kPoint},       {'!', kExclamation},
        {'\'', kOtherSymbol}, {'*', kOtherSymbol}, {'+', kOtherSymbol}};
    for (const auto& [c, typ] : symbols) {
      cls[static_cast<unsigned char>(c)] = kSymbol;
      symbolTyp[static_cast<unsigned char>(c)] = typ;
    }
    cls['<'] = kLessSign;
  }
};

const CharTable& Table() {
  static const CharTable table;
  return table;
}
}  // namespace

InvalidTokenTyp::InvalidTokenTyp()
    : std::runtime_error(
          "Fehler in SCANNER: Ung\xFCltiger Tokentyp: Token kann nicht entfernt werden!") {}

void TProfilFile::LoadFromFile(const std::string& fileName, UserDialogs& dialogs) {
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    dialogs.Message("Datei " + fileName + " existiert nicht");
    buffer_.clear();
    Start();
    return;
  }
  fileName_ = fileName;
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr || S_ISDIR(info.st_mode)) {
    const int error = file == nullptr ? errno : EISDIR;
    if (file != nullptr)
      std::fclose(file);
    throw std::runtime_error("Cannot open file \"" + fileName + "\". " + std::strerror(error));
  }
  // One read of the size the file had when it was opened, then whatever it has grown by.
  std::string content;
  content.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
  std::size_t used = std::fread(content.data(), 1, content.size(), file);
  if (used == content.size()) {
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      content.append(chunk, got);
      used += got;
    }
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed)
    throw std::runtime_error("Cannot read file \"" + fileName + "\".");
  content.resize(used);
  buffer_ = std::move(content);
  Start();
}

void TProfilFile::LoadFromText(std::string_view text) {
  buffer_.assign(text);
  Start();
}

void TProfilFile::Start() {
  token_ = TToken{};
  unclosedCommentLine_ = 0;
  const std::size_t nul = buffer_.find('\0');
  end_ = nul == std::string::npos ? buffer_.size() : nul;
  position_ = 0;
  line_ = 1;
  column_ = 1;
  ScanNext();
}

void TProfilFile::RemoveToken(std::uint8_t typ) {
  if (token_.Typ == kEndOfText)
    return;
  if (typ != token_.Typ)
    throw InvalidTokenTyp();
  ScanNext();
}

void TProfilFile::Advance() {
  // CR LF, a lone CR and a lone LF each end one line.
  const char c = buffer_[position_++];
  if (c == '\n' || (c == '\r' && (position_ >= end_ || buffer_[position_] != '\n'))) {
    ++line_;
    column_ = 1;
  } else if (c != '\r') {
    ++column_;
  }
}

void TProfilFile::ScanNext() {
  const CharTable& table = Table();
  const char* data = buffer_.data();
  token_.Text.clear();
  token_.Typ = kOtherSymbol;
  for (;;) {
    if (position_ >= end_) {
      token_.Typ = kEndOfText;
      return;
    }
    const auto c = static_cast<unsigned char>(data[position_]);
    switch (table.cls[c]) {
      case kSpace:
      case kNewLine:
      case kSkip:
        Advance();
        continue;
      case kLetter:
      case kDigit: {
        const CharClass runClass = table.cls[c];
        token_.Line = line_;
        token_.Column = column_;
        const std::size_t start = position_;
        while (position_ < end_ &&
               table.cls[static_cast<unsigned char>(data[position_])] == runClass) {
          ++position_;
        }
        const std::size_t length = position_ - start;
        column_ += static_cast<std::int32_t>(length);
        token_.Text.assign(data + start, length);
        if (runClass == kLetter) {
          token_.Typ = kIdentifier;
          token_.UpperText.assign(data + start, length);
          for (char& u : token_.UpperText) {
            if (u >= 'a' && u <= 'z')
              u = static_cast<char>(u - 'a' + 'A');
          }
        } else {
          token_.Typ = kNumber;
        }
        return;
      }
      case kSymbol:
        token_.Line = line_;
        token_.Column = column_;
        token_.Typ = table.symbolTyp[c];
        token_.Text.assign(1, static_cast<char>(c));
        Advance();
        return;
      case kLessSign:
        if (position_ + 1 < end_ && data[position_ + 1] == '!') {
          const std::int32_t commentLine = line_;
          Advance();
          Advance();
          bool closed = false;
          // The character after a '/' is never itself the '/' of a closing pair.
          while (position_ < end_ && !closed) {
            const char k = data[position_];
            Advance();
            if (k == '/' && position_ < end_) {
              closed = data[position_] == '>';
              Advance();
            }
          }
          if (!closed)
            unclosedCommentLine_ = commentLine;
          continue;
        }
        token_.Line = line_;
        token_.Column = column_;
        token_.Typ = kLess;
        token_.Text = "<";
        Advance();
        return;
    }
  }
}

}  // namespace korvane
