/*
 * Reads a block source back into a BlockModel and answers lookups on it. ReadFileLines turns a
 * file into lines and bounds its size both before and while reading. Read first scans the lines
 * for the DATA_BLOCK header, STRUCT, BEGIN and END_DATA_BLOCK. It then lets S7Check::Run parse the
 * lines, collecting members through its declaration callback and BEGIN assignments through its
 * visit callback, and only afterwards reports the first part that is missing. The at_ map keys
 * each value by member and up to two indices, and children_ keys each member by parent and
 * upper-case name, so Find and Child are single hash lookups.
 */
#include "compare/BlockModel.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>

#include "check/S7Check.h"
#include "compare/BlockReadError.h"
#include "platform/FileDescriptor.h"
#include "platform/MessageText.h"
#include "platform/NativePath.h"
#include "platform/Text.h"

namespace korvane {

namespace {
// kCannotRead is the outer message naming the file and line, and the reasons below it are nested
// inside it by Fail. kOpenFailed, kReadFailed and kTooLarge are thrown directly by ReadFileLines.
constexpr std::int32_t kCannotRead = 9960;
constexpr std::int32_t kNoDataBlock = 9961;
constexpr std::int32_t kNoDeclaration = 9962;
constexpr std::int32_t kDeclarationOpen = 9963;
constexpr std::int32_t kNoBegin = 9964;
constexpr std::int32_t kNoEnd = 9965;
constexpr std::int32_t kUndeclared = 9966;
constexpr std::int32_t kTooManyIndices = 9967;
constexpr std::int32_t kTooLarge = 9968;
constexpr std::int32_t kOpenFailed = 9614;
constexpr std::int32_t kReadFailed = 9615;

// Puts an errno number in the generic category, so it compares with std::errc values and prints
// the standard text for that number.
std::error_code Errno(int code) {
  return std::error_code(code, std::generic_category());
}

// The line goes in as decimal text beside the file, and the reason with its arguments becomes the
// nested CatalogueError. It never returns, so each of Read's checks ends the read at the first
// failure.
[[noreturn]] void Fail(const std::string& file, std::int64_t line, std::int32_t reason,
                       std::vector<std::string> arguments = {}) {
  std::string number;
  AppendDecimal(number, line);
  throw BlockReadError(kCannotRead, {file, number}, CatalogueError(reason, std::move(arguments)));
}

// The header value after the keyword and an optional colon.
std::string HeaderValue(std::string_view line, std::size_t keyword) {
  // keyword is the keyword's length. For "NAME : Cams" and 4 the rest is ": Cams", which is
  // trimmed, has its colon removed and is trimmed again to give "Cams".
  std::string_view rest = TrimSpaces(line.substr(keyword));
  if (!rest.empty() && rest.front() == ':')
    rest = TrimSpaces(rest.substr(1));
  return std::string(rest);
}

// The word must end at the line's end, a blank, a tab or a colon, so NAME matches "name: x" (case
// is ignored) but not "NAMES".
bool StartsWithWord(std::string_view line, std::string_view word) {
  return line.size() >= word.size() && EqualsIgnoreCase(line.substr(0, word.size()), word) &&
         (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == ':' ||
          line[word.size()] == '\t');
}

// Calls each for every line of the entries, numbered from 1.
void ForEachLine(const std::vector<std::string>& lines,
                 const std::function<void(std::string_view, std::int64_t)>& each) {
  // Numbering runs on across entries, so an entry holding two lines joined by kLineEnd counts as
  // two, and the lines after it keep their file numbers.
  std::int64_t number = 0;
  for (const std::string& entry : lines) {
    std::string_view rest(entry);
    for (;;) {
      // With no separator left, end is npos and substr takes the rest. An entry that ends in a
      // separator therefore yields a last, empty line.
      const std::size_t end = rest.find(kLineEnd);
      each(rest.substr(0, end), ++number);
      if (end == std::string_view::npos)
        break;
      rest.remove_prefix(end + kLineEnd.size());
    }
  }
}

std::optional<double> Hex(std::string_view digits) {
  // At most 16 hex digits fit the 64-bit value. The whole text must be hex digits, so an empty
  // text or "1G" gives no number.
  if (digits.empty() || digits.size() > 16)
    return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return static_cast<double>(value);
}

std::optional<double> Decimal(std::string_view text) {
  // One leading plus is stripped here. A minus is left for from_chars to read. At most 20
  // characters (a sign and 19 digits) can fit an int64, and overflow or trailing text gives no
  // number.
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  if (text.empty() || text.size() > 20)
    return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return static_cast<double>(value);
}
}  // namespace

std::size_t BlockModel::KeyHash::operator()(const Key& key) const {
  // Multiplies and xors the member and both indices, so a[1,2] and a[2,1] hash apart. Unused
  // indices are always 0 in keys, so they mix in the same way every time.
  std::size_t hash = std::hash<std::int64_t>()(key.Member);
  hash = hash * 1000003u ^ std::hash<std::int64_t>()(key.Index[0]);
  return hash * 1000003u ^ std::hash<std::int64_t>()(key.Index[1]);
}

std::optional<double> BlockModel::NumberOf(std::string_view literal) {
  // Upper-casing lets "b#16#0a" and "true" match the prefixes and words below. The untouched
  // literal is still kept for the character case.
  const std::string text = UpperCase(TrimSpaces(literal));
  std::string_view value(text);
  if (value == "TRUE")
    return 1.0;
  if (value == "FALSE")
    return 0.0;
  // After a typed hex prefix only hex digits may follow, and no other reading is tried: "B#16#0A"
  // gives 10 and "W#16#ZZ" gives none.
  for (const std::string_view prefix :
       {"DW#16#", "W#16#", "B#16#", "DWORD#16#", "WORD#16#", "BYTE#16#", "16#"}) {
    if (value.substr(0, prefix.size()) == prefix)
      return Hex(value.substr(prefix.size()));
  }
  // L# marks a long integer, so "L#-5" reads as -5.
  if (value.substr(0, 2) == "L#")
    return Decimal(value.substr(2));
  // A one-character literal such as 'A' gives its character code, 65. The character is taken from
  // the original literal, so 'a' stays 97 rather than its upper-case code.
  if (value.size() == 3 && value.front() == '\'' && value.back() == '\'')
    return static_cast<double>(static_cast<unsigned char>(literal[literal.find('\'') + 1]));
  // Integers are tried before reals, so "10" and "+7" are read exactly through the int64 path.
  if (const std::optional<double> whole = Decimal(value))
    return whole;
  // A REAL: digits, a point or an exponent; never a word.
  if (value.empty() || value.find_first_not_of("0123456789+-.E") != std::string_view::npos)
    return std::nullopt;
  // from_chars reads forms such as "1.5E3" as 1500. Infinite results are refused, so every number
  // returned is finite.
  double real = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), real);
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(real))
    return std::nullopt;
  return real;
}

std::string BlockModel::Display(S7Literal::Type type, std::string_view literal) {
  const std::optional<double> number = NumberOf(literal);
  // A text that is no number, such as a symbol, is shown as written.
  if (!number)
    return std::string(literal);
  // Any nonzero BOOL displays as TRUE, so 1, TRUE and B#16#1 all read the same.
  if (type == S7Literal::Type::kBool)
    return *number != 0 ? "TRUE" : "FALSE";
  // REALs, fractions and magnitudes above 9e15 keep their spelling. Below that bound a double
  // holds every integer exactly, so the cast and the decimal text lose nothing; W#16#A as an INT
  // displays as "10".
  if (type == S7Literal::Type::kReal || std::floor(*number) != *number || std::fabs(*number) > 9e15)
    return std::string(literal);
  std::string text;
  AppendDecimal(text, static_cast<std::int64_t>(*number));
  return text;
}

std::vector<std::string> BlockModel::ReadFileLines(const std::string& path) {
  // The path as messages show it; every error below names it.
  const std::string shown = SystemTextInMessage(path);
  std::error_code statusError;
  // status runs before any open, so a directory is reported as EISDIR. A status error carries its
  // generic errno number when it has one, and is otherwise passed on as given.
  const auto status = std::filesystem::status(NativePath(path), statusError);
  if (statusError)
    throw BlockReadError(kOpenFailed, {shown},
                         statusError.default_error_condition().value() != 0
                             ? Errno(statusError.default_error_condition().value())
                             : statusError);
  if (std::filesystem::is_directory(status))
    throw BlockReadError(kOpenFailed, {shown}, Errno(EISDIR));
  const FileDescriptor file = FileDescriptor::OpenForReading(path);
  struct stat info {};
  // A failed open or fstat reports the errno the failing call left.
  if (!file.Valid() || ::fstat(file.Get(), &info) != 0)
    throw BlockReadError(kOpenFailed, {shown}, Errno(errno));
  // Devices, pipes and other files that are not regular are refused with a code of LangRessource's
  // own.
  if (!S_ISREG(info.st_mode))
    throw BlockReadError(kOpenFailed, {shown}, Errno(LangRessource::kNotRegularFile));
  const auto tooLarge = [&](std::uint64_t bytes) {
    return BlockReadError(kTooLarge, {shown, std::to_string(bytes), std::to_string(kMaxFileBytes)});
  };
  // The size known up front is checked before any byte is read. The bound is 5 GiB / 4, that is
  // 1342177280 bytes.
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes)
    throw tooLarge(static_cast<std::uint64_t>(info.st_size));
  std::vector<std::string> lines;
  std::string line;
  std::uint64_t total = 0;
  char buffer[65536];
  for (;;) {
    // A read of 0 ends the file and a negative result is an error. EINTR only retries the read.
    const std::ptrdiff_t got = file.Read(buffer, sizeof buffer);
    if (got == 0)
      break;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      throw BlockReadError(kReadFailed, {shown}, Errno(errno));
    }
    total += static_cast<std::uint64_t>(got);
    // A file that grows while it is read is bounded too.
    if (total > kMaxFileBytes)
      throw tooLarge(total);
    // Lines are split at LF only. A CR just before the LF is dropped, so CR LF and LF files give
    // the same lines, while a CR elsewhere stays in the text.
    for (std::ptrdiff_t i = 0; i < got; ++i) {
      const char c = buffer[i];
      if (c != '\n') {
        line.push_back(c);
        continue;
      }
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    }
  }
  // A last line without LF is kept. A final LF adds no empty line after it.
  if (!line.empty())
    lines.push_back(std::move(line));
  return lines;
}

BlockModel BlockModel::Read(const std::vector<std::string>& lines, const TableList& tables,
                            const std::string& displayName) {
  BlockModel model;
  // Where each part starts: the reader below takes lines 1 to 3 as the header.
  std::int64_t structLine = 0;
  std::int64_t beginLine = 0;
  std::int64_t endLine = 0;
  std::int64_t last = 0;
  bool dataBlock = false;
  ForEachLine(lines, [&](std::string_view line, std::int64_t number) {
    last = number;
    const std::string_view text = TrimSpaces(line);
    if (number == 1) {
      // The numbers passed to HeaderValue are the keyword lengths: DATA_BLOCK 10, NAME 4, VERSION
      // 7.
      dataBlock = StartsWithWord(text, "DATA_BLOCK");
      if (dataBlock)
        model.header_[0] = HeaderValue(text, 10);
      return;
    }
    if (structLine == 0) {
      if (StartsWithWord(text, "NAME") && model.header_[1].empty())
        model.header_[1] = HeaderValue(text, 4);
      else if (StartsWithWord(text, "VERSION") && model.header_[2].empty())
        model.header_[2] = HeaderValue(text, 7);
      else if (EqualsIgnoreCase(text, "STRUCT"))
        structLine = number;
      return;
    }
    if (beginLine == 0 && EqualsIgnoreCase(text, "BEGIN"))
      beginLine = number;
    else if (beginLine != 0 && endLine == 0 && EqualsIgnoreCase(text, "END_DATA_BLOCK"))
      endLine = number;
  });
  // The checks run in a fixed order so the first missing part is the one named: header, STRUCT,
  // then, after the check has run, an unclosed declaration, BEGIN, undeclared names, indices and
  // END_DATA_BLOCK.
  if (!dataBlock)
    Fail(displayName, 1, kNoDataBlock);
  if (structLine == 0)
    Fail(displayName, last, kNoDeclaration);

  bool complete = false;
  std::int64_t tooManyIndices = 0;
  std::string tooManyPath;
  // The check calls this with the parsed declaration. Types are upper-cased so LayoutDifference
  // can compare them exactly, and Initial stays empty when no value is declared.
  const auto declared = [&](const S7Declaration& declaration) {
    complete = declaration.Complete();
    for (const S7Declaration::Member& member : declaration.Members()) {
      Member m;
      m.Name = member.Name;
      m.Type = UpperCase(member.Type);
      m.MemberKind = member.MemberKind;
      m.Elementary = member.Elementary;
      m.Low = member.Low;
      m.High = member.High;
      m.Parent = member.Parent;
      m.Top = member.Top;
      m.Start = member.Start;
      m.Line = member.Line;
      if (member.HasValue)
        m.Initial = member.Value;
      model.members_.push_back(std::move(m));
    }
    model.tables_ = declaration.Tables();
  };
  const auto visit = [&](const S7Check::Assigned& assigned) {
    if (assigned.Target < 0)
      return;  // no member of the declaration: the check names the line
    // Only the first assignment with three or more indices is kept, for its line and path. It
    // fails the read only after the declaration, BEGIN and undeclared-name checks.
    if (assigned.IndexCount > 2) {
      if (tooManyIndices == 0) {
        tooManyIndices = assigned.Line;
        tooManyPath = std::string(assigned.Member);
      }
      return;
    }
    Value value;
    value.Member = assigned.Target;
    value.IndexCount = static_cast<std::uint8_t>(assigned.IndexCount);
    for (std::size_t i = 0; i < assigned.IndexCount; ++i)
      value.Index[i] = assigned.Indices[i];
    value.Text = std::string(TrimSpaces(assigned.Value));
    value.Line = assigned.Line;
    // A member assigned twice holds its last value, as S7 reads the source.
    const Key key{value.Member, {value.Index[0], value.Index[1]}};
    if (const auto [at, added] = model.at_.try_emplace(key, model.values_.size()); !added) {
      model.values_[at->second] = std::move(value);
      return;
    }
    model.values_.push_back(std::move(value));
  };
  const std::vector<S7Finding> findings = S7Check::Run(lines, tables, visit, declared);
  // complete is set only by the declaration callback, so a check that never reports a finished
  // declaration fails the read at the STRUCT line.
  if (!complete)
    Fail(displayName, structLine, kDeclarationOpen);
  if (beginLine == 0)
    Fail(displayName, last, kNoBegin);
  // Only undeclared-name findings stop the read; the other findings are ignored here.
  for (const S7Finding& finding : findings) {
    if (finding.Kind == S7Finding::Rule::kUndeclared)
      Fail(displayName, finding.Line, kUndeclared, {finding.Where});
  }
  if (tooManyIndices != 0)
    Fail(displayName, tooManyIndices, kTooManyIndices, {tooManyPath});
  if (endLine == 0)
    Fail(displayName, last, kNoEnd);
  // children_ is keyed by the parent number, a dot and the upper-case name, with -1 as the parent
  // of the block's own members. try_emplace keeps the first of two equal names, and that is the
  // one Child returns.
  for (std::size_t m = 0; m < model.members_.size(); ++m) {
    std::string key;
    AppendDecimal(key, model.members_[m].Parent);
    key += '.';
    key += UpperCase(model.members_[m].Name);
    model.children_.try_emplace(std::move(key), static_cast<std::int32_t>(m));
  }
  return model;
}

const BlockModel::Value* BlockModel::Find(std::int32_t member, const std::int64_t* indices,
                                          std::size_t count) const {
  // Indices past count, and any past the second, stay 0 as in Read's keys, so a member with no
  // index is found with count 0.
  Key key{member, {0, 0}};
  for (std::size_t i = 0; i < count && i < 2; ++i)
    key.Index[i] = indices[i];
  const auto found = at_.find(key);
  return found == at_.end() ? nullptr : &values_[found->second];
}

std::int32_t BlockModel::Child(std::int32_t parent, std::string_view name) const {
  std::string key;
  AppendDecimal(key, parent);
  key += '.';
  key += UpperCase(name);
  const auto found = children_.find(key);
  return found == children_.end() ? -1 : found->second;
}

std::string BlockModel::Path(std::int32_t member) const {
  std::string path;
  // Walks Parent links up to -1, putting each name in front, so a field of a record of a table
  // gives "Table.Record.Field".
  for (std::int32_t m = member; m >= 0; m = members_[static_cast<std::size_t>(m)].Parent)
    path = path.empty() ? members_[static_cast<std::size_t>(m)].Name
                        : members_[static_cast<std::size_t>(m)].Name + '.' + path;
  return path;
}

std::unordered_map<std::string, std::int32_t> BlockModel::MembersByPath() const {
  std::unordered_map<std::string, std::int32_t> paths;
  // Paths are upper-cased so lookups ignore letter case. For a duplicate path the first member
  // keeps it.
  for (std::size_t m = 0; m < members_.size(); ++m)
    paths.try_emplace(UpperCase(Path(static_cast<std::int32_t>(m))), static_cast<std::int32_t>(m));
  return paths;
}

}  // namespace korvane
