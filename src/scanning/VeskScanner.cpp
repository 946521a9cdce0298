#include "scanning/VeskScanner.h"

#include <sys/stat.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "platform/FileDescriptor.h"
#include "platform/MessageText.h"
#include "platform/NativePath.h"
#include "platform/UserDialogs.h"

namespace korvane {

namespace {
// ScanNext treats kSkip and kSpace alike: both are passed over without giving a token.
enum CharClass : std::uint8_t { kSkip, kSpace, kLetter, kDigit, kSymbol, kLessSign, kNewLine };

struct CharTable {
  std::array<CharClass, 256> cls{};
  std::array<std::uint8_t, 256> symbolTyp{};
};

constexpr CharTable MakeCharTable() {
  CharTable table;
  table.cls.fill(kSkip);
  for (std::size_t c : {8u, 9u, 27u, 32u})
    table.cls[c] = kSpace;
  table.cls['\r'] = kNewLine;
  table.cls['\n'] = kNewLine;
  for (std::size_t c = 'A'; c <= 'Z'; ++c)
    table.cls[c] = kLetter;
  for (std::size_t c = 'a'; c <= 'z'; ++c)
    table.cls[c] = kLetter;
  // '_' and the seven listed high bytes join the letters, so they run together with a-z in one
  // identifier.
  for (const std::size_t c :
       std::initializer_list<std::size_t>{'_', 196, 214, 220, 223, 228, 246, 252})
    table.cls[c] = kLetter;
  for (std::size_t c = '0'; c <= '9'; ++c)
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
  // '<' has its own class because "<!" opens a comment, while a lone '<' is a kLess token.
  table.cls['<'] = kLessSign;
  return table;
}

constexpr CharTable kCharTable = MakeCharTable();

// The bytes of the line end at pos: CR LF, a lone CR and a lone LF each end one line.
// 0 where no line ends.
std::size_t LineEndLength(const char* data, std::size_t pos, std::size_t end) {
  if (data[pos] == '\n')
    return 1;
  if (data[pos] != '\r')
    return 0;
  return pos + 1 < end && data[pos + 1] == '\n' ? 2 : 1;
}
}  // namespace

InvalidTokenTyp::InvalidTokenTyp()
    : std::runtime_error(
          "Fehler in SCANNER: Ung\xFCltiger Tokentyp: Token kann nicht entfernt werden!") {}

bool TProfilFile::LoadFromFile(const std::string& fileName, UserDialogs& dialogs,
                               std::size_t maxBytes) {
  std::error_code statusError;
  const auto status = std::filesystem::status(NativePath(fileName), statusError);
  // Only a missing file or path is reported here. Any other status error falls through and
  // surfaces when the file is opened.
  if (statusError == std::errc::no_such_file_or_directory ||
      statusError == std::errc::not_a_directory) {
    dialogs.Message("Datei " + SystemTextInMessage(fileName) + " existiert nicht");
    // Leaves the scanner with no text and an end-of-text token, while fileName_ keeps the earlier
    // name.
    buffer_ = LargeBuffer();
    size_ = 0;
    Start();
    return false;
  }
  fileName_ = fileName;
  // Asked before opening: Windows opens no folder and would only say "Permission denied".
  if (std::filesystem::is_directory(status))
    throw std::runtime_error("Cannot open file \"" + SystemTextInMessage(fileName) + "\". " +
                             std::strerror(EISDIR));
  const FileDescriptor file = FileDescriptor::OpenForReading(fileName);
  struct stat info {};
  if (!file.Valid() || ::fstat(file.Get(), &info) != 0)
    throw std::runtime_error("Cannot open file \"" + SystemTextInMessage(fileName) + "\". " +
                             std::strerror(errno));
  if (S_ISDIR(info.st_mode))
    throw std::runtime_error("Cannot open file \"" + SystemTextInMessage(fileName) + "\". " +
                             std::strerror(EISDIR));
  // A pipe or a device would be waited on or read without end.
  if (!S_ISREG(info.st_mode))
    throw std::runtime_error("Cannot open file \"" + SystemTextInMessage(fileName) +
                             "\". It is not a regular file.");
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
    throw std::length_error(std::to_string(info.st_size));
  // Sized by the file as it was opened, one byte more to see its end, grown if it grew.
  LargeBuffer content(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0) + 1);
  std::size_t used = 0;
  for (;;) {
    // The buffer fills only when the file grew after fstat. A 10-byte file gets 11 bytes, and its
    // next read returns 0 with one byte still free. If an 11th byte arrives, the buffer grows to
    // max(22, 65536).
    if (used == content.Size()) {
      if (used > maxBytes)
        throw std::length_error(std::to_string(used));
      LargeBuffer grown(std::max<std::size_t>(content.Size() * 2, 65536));
      std::memcpy(grown.Data(), content.Data(), used);
      content = std::move(grown);
    }
    const std::ptrdiff_t got = file.Read(content.Data() + used, content.Size() - used);
    if (got == 0)
      break;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      throw std::runtime_error("Cannot read file \"" + SystemTextInMessage(fileName) + "\". " +
                               std::strerror(errno));
    }
    used += static_cast<std::size_t>(got);
  }
  // The new text replaces the old one only after the whole file is read, so a throw above leaves
  // the earlier text loaded.
  buffer_ = std::move(content);
  size_ = used;
  Start();
  return true;
}

void TProfilFile::LoadFromText(std::string_view text) {
  buffer_ = LargeBuffer(text.size());
  if (!text.empty())
    std::memcpy(buffer_.Data(), text.data(), text.size());
  size_ = text.size();
  Start();
}

void TProfilFile::Start() {
  token_ = TToken{};
  unclosedCommentLine_ = 0;
  lastLine_ = 0;
  // end_ stops the scan at the first NUL, while size_ still covers the whole buffer.
  const void* nul = size_ == 0 ? nullptr : std::memchr(buffer_.Data(), '\0', size_);
  end_ = nul == nullptr ? size_
                        : static_cast<std::size_t>(static_cast<const char*>(nul) - buffer_.Data());
  position_ = 0;
  line_ = 1;
  column_ = 1;
  ScanNext();
}

void TProfilFile::RemoveToken(std::uint8_t typ) {
  // At the end of the text any expected type is accepted, so readers may keep removing tokens
  // without checking for kEndOfText.
  if (token_.Typ == kEndOfText)
    return;
  if (typ != token_.Typ)
    throw InvalidTokenTyp();
  lastLine_ = token_.Line;
  ScanNext();
}

void TProfilFile::Advance() {
  // Used only inside comments, where a line end must advance line_ and reset column_ just as
  // ScanNext does.
  const std::size_t lineEnd = LineEndLength(buffer_.Data(), position_, end_);
  if (lineEnd > 0) {
    position_ += lineEnd;
    ++line_;
    column_ = 1;
  } else {
    ++position_;
    ++column_;
  }
}

void TProfilFile::ScanNext() {
  const auto& cls = kCharTable.cls;
  const char* const data = buffer_.Data();
  // The running position is kept in locals and written back once per token: the stores
  // and loads of the members would otherwise stall each other.
  std::size_t pos = position_;
  std::int64_t line = line_;
  std::int64_t column = column_;
  auto start = [&] {
    token_.Line = line;
    token_.Column = column;
  };
  // Direct tests in the order of frequency in cam files predict better than a switch.
  for (;;) {
    if (pos >= end_) {
      // start() is not called here, so the end-of-text token keeps the line and column of the
      // token before it.
      token_.Typ = kEndOfText;
      token_.Text = {};
      break;
    }
    const auto c = static_cast<unsigned char>(data[pos]);
    const CharClass charClass = cls[c];
    if (charClass == kSymbol) {
      start();
      token_.Typ = kCharTable.symbolTyp[c];
      token_.Text = std::string_view(data + pos, 1);
      ++pos;
      ++column;
      break;
    }
    if (charClass == kDigit || charClass == kLetter) {
      start();
      const std::size_t first = pos;
      // A run stops where the class changes: "Prog_1" gives the identifier "Prog_" and then the
      // number "1".
      while (++pos < end_ && cls[static_cast<unsigned char>(data[pos])] == charClass) {
      }
      const std::size_t length = pos - first;
      column += static_cast<std::int64_t>(length);
      token_.Text = std::string_view(data + first, length);
      if (charClass == kDigit) {
        token_.Typ = kNumber;
        break;
      }
      token_.Typ = kIdentifier;
      token_.UpperText.resize(length);
      char* upper = token_.UpperText.data();
      for (std::size_t i = 0; i < length; ++i) {
        const char u = data[first + i];
        // Only a-z are upper-cased, so the extra high letter bytes keep their case. UpperText is
        // resized in place and reused across identifiers.
        upper[i] = (u >= 'a' && u <= 'z') ? static_cast<char>(u - 'a' + 'A') : u;
      }
      break;
    }
    if (charClass == kNewLine) {
      pos += LineEndLength(data, pos, end_);
      ++line;
      column = 1;
      continue;
    }
    if (charClass != kLessSign) {
      // Whitespace and characters that are no token.
      ++pos;
      ++column;
      continue;
    }
    if (pos + 1 < end_ && data[pos + 1] == '!') {
      // SkipComment works on the members, so the locals are written back before it and reloaded
      // after it.
      position_ = pos;
      line_ = line;
      column_ = column;
      SkipComment();
      pos = position_;
      line = line_;
      column = column_;
      continue;
    }
    start();
    token_.Typ = kLess;
    token_.Text = std::string_view(data + pos, 1);
    ++pos;
    ++column;
    break;
  }
  position_ = pos;
  line_ = line;
  column_ = column;
}

void TProfilFile::SkipComment() {
  const std::int64_t commentLine = line_;
  // Steps over "<!". The scan then looks for a '/' directly followed by '>'.
  position_ += 2;
  column_ += 2;
  bool closed = false;
  // The character after a '/' is never itself the '/' of a closing pair.
  while (position_ < end_ && !closed) {
    const char k = buffer_.Data()[position_];
    Advance();
    if (k == '/' && position_ < end_) {
      closed = buffer_.Data()[position_] == '>';
      Advance();
    }
  }
  // An unclosed comment swallows the rest of the text, and the scan then reaches the end of the
  // text. Its opening line is kept for UnclosedCommentLine.
  if (!closed)
    unclosedCommentLine_ = commentLine;
  // The pair is recorded whether or not the comment was closed. Its second line is where the scan
  // stands after the comment.
  if (comments_ != nullptr)
    comments_->emplace_back(commentLine, line_);
}

}  // namespace korvane
