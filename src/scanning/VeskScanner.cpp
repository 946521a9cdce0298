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
};

constexpr CharTable MakeCharTable() {
  CharTable table;
  table.cls.fill(kSkip);
  for (int c : {8, 9, 27, 32})
    table.cls[c] = kSpace;
  table.cls['\r'] = kNewLine;
  table.cls['\n'] = kNewLine;
  for (int c = 'A'; c <= 'Z'; ++c)
    table.cls[c] = kLetter;
  for (int c = 'a'; c <= 'z'; ++c)
    table.cls[c] = kLetter;
  for (int c : {int{'_'}, 196, 214, 220, 223, 228, 246, 252})
    table.cls[c] = kLetter;
  for (int c = '0'; c <= '9'; ++c)
    table.cls[c] = kDigit;
  const std::pair<char, std::uint8_t> symbols[] = {
      {'(', kOpenParen},    {')', kCloseParen},  {'[', kOpenBracket}, {']', kCloseBracket},
      {',', kComma},        {':', kColon},       {'=', kEquals},      {';', kSemicolon},
      {'>', kGreater},      {'$', kDollar},      {'%', kPercent},     {'"', kQuote},
      {'/', kSlash},        {'-', kMinus},       {'.', kPoint},       {'!', kExclamation},
      {'\'', kOtherSymbol}, {'*', kOtherSymbol}, {'+', kOtherSymbol}};
  for (const auto& [c, typ] : symbols) {
    table.cls[static_cast<unsigned char>(c)] = kSymbol;
    table.symbolTyp[static_cast<unsigned char>(c)] = typ;
  }
  table.cls['<'] = kLessSign;
  return table;
}

constexpr CharTable kCharTable = MakeCharTable();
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
  const auto& cls = kCharTable.cls;
  const char* const data = buffer_.data();
  // Direct tests in the order of frequency in cam files predict better than a switch.
  for (;;) {
    if (position_ >= end_) {
      token_.Typ = kEndOfText;
      token_.Text = {};
      return;
    }
    const auto c = static_cast<unsigned char>(data[position_]);
    const CharClass charClass = cls[c];
    if (charClass == kSymbol) {
      token_.Line = line_;
      token_.Column = column_;
      token_.Typ = kCharTable.symbolTyp[c];
      token_.Text = std::string_view(data + position_, 1);
      ++position_;
      ++column_;
      return;
    }
    if (charClass == kDigit || charClass == kLetter) {
      token_.Line = line_;
      token_.Column = column_;
      const std::size_t start = position_;
      while (++position_ < end_ && cls[static_cast<unsigned char>(data[position_])] == charClass) {
      }
      const std::size_t length = position_ - start;
      column_ += static_cast<std::int32_t>(length);
      token_.Text = std::string_view(data + start, length);
      if (charClass == kDigit) {
        token_.Typ = kNumber;
        return;
      }
      token_.Typ = kIdentifier;
      token_.UpperText.resize(length);
      char* upper = token_.UpperText.data();
      for (std::size_t i = 0; i < length; ++i) {
        const char u = data[start + i];
        upper[i] = (u >= 'a' && u <= 'z') ? static_cast<char>(u - 'a' + 'A') : u;
      }
      return;
    }
    if (charClass == kNewLine) {
      Advance();
      continue;
    }
    if (charClass != kLessSign) {
      // Whitespace and characters that are no token.
      ++position_;
      ++column_;
      continue;
    }
    if (position_ + 1 < end_ && data[position_ + 1] == '!') {
      SkipComment();
      continue;
    }
    token_.Line = line_;
    token_.Column = column_;
    token_.Typ = kLess;
    token_.Text = std::string_view(data + position_, 1);
    ++position_;
    ++column_;
    return;
  }
}

void TProfilFile::SkipComment() {
  const std::int32_t commentLine = line_;
  position_ += 2;
  column_ += 2;
  bool closed = false;
  // The character after a '/' is never itself the '/' of a closing pair.
  while (position_ < end_ && !closed) {
    const char k = buffer_[position_];
    Advance();
    if (k == '/' && position_ < end_) {
      closed = buffer_[position_] == '>';
      Advance();
    }
  }
  if (!closed)
    unclosedCommentLine_ = commentLine;
}

}  // namespace korvane
