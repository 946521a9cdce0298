/*
 * Reads profile files into sections and keys and records how each line was read. Open checks that
 * the path names a regular file, reads it whole and hands the text to FromText. FromText splits
 * the lines, classes each one through Account and builds the sections with their case-folded
 * indexes. Lookups trim and fold the asked name the same way before searching those indexes, and
 * the name lists are cut as a fixed buffer would cut them.
 */
#include "platform/IniFile.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/FileDescriptor.h"
#include "platform/MessageText.h"
#include "platform/NativePath.h"
#include "platform/Text.h"

namespace korvane {

namespace {
// The profile reader hands names and values on as zero-terminated strings: a NUL ends
// the one it stands in.
std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

std::string StripQuotes(std::string_view value) {
  // Only one matching pair goes: ""a"" gives "a", while 'a" and a lone quote stay as written.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}
}  // namespace

// The path is marked as system text so the display shows its bytes unconverted; kNotRegularFile
// gets its own wording, since strerror knows no such code.
IniFileError::IniFileError(const std::string& path, int error)
    : std::runtime_error("Cannot read " + SystemTextInMessage(path) + ": " +
                         (error == kNotRegularFile ? std::string("is not a regular file")
                                                   : std::string(std::strerror(error)))),
      path_(path),
      error_(error) {}

IniFile IniFile::Open(const std::string& path) {
  std::error_code statusError;
  // Only a missing file reads as empty; any other status failure falls through to the open, which
  // then reports its own errno.
  const auto status = std::filesystem::status(NativePath(path), statusError);
  if (statusError == std::errc::no_such_file_or_directory)
    return IniFile();
  // Asked before opening: Windows opens no folder and would only say "Permission denied".
  if (std::filesystem::is_directory(status))
    throw IniFileError(path, EISDIR);
  const FileDescriptor file = FileDescriptor::OpenForReading(path);
  struct stat info {};
  if (!file.Valid() || ::fstat(file.Get(), &info) != 0)
    throw IniFileError(path, errno);
  // A pipe or a device would be waited on or read without end.
  if (!S_ISREG(info.st_mode)) {
    throw IniFileError(path, S_ISDIR(info.st_mode) ? EISDIR : IniFileError::kNotRegularFile);
  }
  // Read errors are checked on every call: a stream would end quietly at the first one,
  // and the file would read as empty.
  std::string content;
  char chunk[65536];
  for (;;) {
    const std::ptrdiff_t got = file.Read(chunk, sizeof chunk);
    if (got == 0)
      break;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      throw IniFileError(path, errno);
    }
    content.append(chunk, static_cast<std::size_t>(got));
  }
  return FromText(content);
}

// Every line is counted in exactly one class; fault classes also keep a record, tagged with
// currentSection_, which FromText sets at each header and clears at the end.
void IniFile::Account(std::int64_t line, LineClass lineClass, std::string_view text,
                      std::string_view name, std::int64_t firstLine) {
  ++lineCounts_[static_cast<std::size_t>(lineClass)];
  if (IsFault(lineClass)) {
    faults_.push_back(LineFault{line, lineClass, std::string(text), std::string(name),
                                currentSection_, firstLine});
  }
}

// current is null before the first header and after a repeated one; together with repeated it
// decides whether a key line is kept, counted as outside any section, or counted as inside a
// repeat.
IniFile IniFile::FromText(std::string_view text) {
  IniFile ini;
  Section* current = nullptr;
  // Inside a repeated section: its lines are never read.
  bool repeated = false;
  std::size_t pos = 0;
  std::int64_t number = 0;
  while (pos < text.size()) {
    // CR LF, a lone LF and a lone CR each end a line, as in Windows' own reader.
    std::size_t end = text.find_first_of("\r\n", pos);
    // For "a\r\nb" the line a ends at 1 and the next starts at 3; for "a\rb" it starts at 2. Text
    // after the last break is one more line.
    std::size_t next = end;
    if (end == std::string_view::npos) {
      end = text.size();
      next = end;
    } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      next = end + 2;
    } else {
      next = end + 1;
    }
    const std::string_view line = TrimView(text.substr(pos, end - pos));
    pos = next;
    ++number;
    if (line.empty()) {
      ini.Account(number, LineClass::kBlank, line);
      continue;
    }
    // Blanks and comments are classed before the NUL check, so a NUL inside a comment is no fault.
    if (line.front() == ';') {
      ini.Account(number, LineClass::kComment, line);
      continue;
    }
    // A NUL anywhere marks a kept header or key as kNul, while its name or value stops at the NUL
    // through UpToNul.
    const bool nul = line.find('\0') != std::string_view::npos;
    if (line.front() == '[') {
      std::string_view name = line.substr(1);
      const std::size_t close = name.find(']');
      // "[a] x" and "[ ]" are not well formed: the first has text after ']', the second an empty
      // name. Both are kBadHeader but still open a section.
      const bool wellFormed = close != std::string_view::npos &&
                              TrimView(name.substr(close + 1)).empty() &&
                              !TrimView(name.substr(0, close)).empty();
      if (close != std::string_view::npos)
        name = name.substr(0, close);
      name = TrimView(UpToNul(name));
      const std::string folded = FoldCase(name);
      const auto found = ini.sectionIndex_.find(folded);
      // Set before the repeat check, so the fault of a repeated header names its section.
      ini.currentSection_ = std::string(name);
      if (found != ini.sectionIndex_.end()) {
        // A repeated section adds nothing: the first one of a name wins.
        current = nullptr;
        repeated = true;
        ini.Account(number, LineClass::kRepeatedSection, line, name,
                    ini.sections_[found->second].Line);
        continue;
      }
      repeated = false;
      ini.Account(number,
                  nul          ? LineClass::kNul
                  : wellFormed ? LineClass::kSection
                               : LineClass::kBadHeader,
                  line, name);
      // Sections are reached by index, and current is taken afresh after the push, since a push
      // may move the stored sections.
      ini.sectionIndex_.emplace(folded, ini.sections_.size());
      ini.sections_.push_back(Section{std::string(name), {}, {}, number});
      current = &ini.sections_.back();
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      // Without '=' a line in a repeated section counts as kInRepeatedSection, not kNoEquals.
      ini.Account(number, repeated ? LineClass::kInRepeatedSection : LineClass::kNoEquals, line);
      continue;
    }
    if (repeated) {
      ini.Account(number, LineClass::kInRepeatedSection, line);
      continue;
    }
    const std::string_view key = TrimView(UpToNul(line.substr(0, equals)));
    if (current == nullptr) {
      ini.Account(number, LineClass::kOutsideSection, line, key);
      continue;
    }
    if (key.empty()) {
      ini.Account(number, LineClass::kEmptyKey, line);
      continue;
    }
    std::string foldedKey = FoldCase(key);
    // The first key of a name keeps its value; the repeat's fault points back to that line.
    if (const auto first = current->KeyIndex.find(foldedKey); first != current->KeyIndex.end()) {
      ini.Account(number, LineClass::kRepeatedKey, line, key, current->Entries[first->second].Line);
      continue;
    }
    // The order is cut at NUL, trim, then strip quotes: a = " x " keeps the value " x " with its
    // inner spaces.
    std::string value = StripQuotes(TrimView(UpToNul(line.substr(equals + 1))));
    LineClass lineClass = nul ? LineClass::kNul : LineClass::kKey;
    // The limit applies to the value after quote stripping; an over-long value is cut to 2047
    // bytes and classed kValueTooLong even when the line also holds a NUL.
    if (value.size() > kValueLimit) {
      value.resize(kValueLimit);
      lineClass = LineClass::kValueTooLong;
    }
    ini.Account(number, lineClass, line, key);
    current->KeyIndex.emplace(std::move(foldedKey), current->Entries.size());
    current->Entries.push_back(Entry{std::string(key), std::move(value), number});
  }
  ini.lines_ = number;
  ini.currentSection_.clear();
  return ini;
}

std::int64_t IniFile::SectionLine(std::string_view section) const {
  const Section* found = FindSection(section);
  return found == nullptr ? 0 : found->Line;
}

std::int64_t IniFile::KeyLine(std::string_view section, std::string_view key) const {
  if (const Section* found = FindSection(section)) {
    const auto entry = found->KeyIndex.find(FoldCase(TrimView(key)));
    if (entry != found->KeyIndex.end())
      return found->Entries[entry->second].Line;
  }
  return 0;
}

std::string IniFile::SectionNameAt(std::size_t index) const {
  return index < sections_.size() ? sections_[index].Name : std::string();
}

std::string IniFile::KeyNameAt(std::string_view section, std::size_t index) const {
  const Section* found = FindSection(section);
  return found != nullptr && index < found->Entries.size() ? found->Entries[index].Key
                                                           : std::string();
}

std::size_t IniFile::KeyCount(std::string_view section) const {
  const Section* found = FindSection(section);
  return found == nullptr ? 0 : found->Entries.size();
}

// Names asked for are trimmed as the names in the file are, as Windows does.
const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  const auto found = sectionIndex_.find(FoldCase(TrimView(name)));
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

// Example: room is 16382; names of 10000 and 8000 bytes start at offsets 0 and 10001, so the
// second is cut to 6381 bytes, filling the room exactly.
std::vector<std::string> IniFile::CutNameList(std::vector<std::string> names) {
  std::size_t total = 1;  // the zero byte that closes the list
  for (const std::string& name : names)
    total += name.size() + 1;
  if (total <= kNameListBytes)
    return names;
  // A list that does not fit ends with two zero bytes; the names fill the bytes before.
  const std::size_t room = kNameListBytes - 2;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (offset >= room) {
      names.resize(i);
      break;
    }
    // A name that ends exactly at the room keeps its length, since room - offset equals its size,
    // but every later name is dropped.
    if (offset + names[i].size() >= room) {
      names[i].resize(room - offset);
      names.resize(i + 1);
      break;
    }
    offset += names[i].size() + 1;
  }
  return names;
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& section : sections_)
    names.push_back(section.Name);
  return CutNameList(std::move(names));
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* found = FindSection(section)) {
    names.reserve(found->Entries.size());
    for (const Entry& entry : found->Entries)
      names.push_back(entry.Key);
  }
  return CutNameList(std::move(names));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  if (const Section* found = FindSection(section)) {
    const auto entry = found->KeyIndex.find(FoldCase(TrimView(key)));
    if (entry != found->KeyIndex.end())
      return found->Entries[entry->second].Value;
  }
  // Only the default is cut here; values that were found were already cut when the file was read.
  std::string value(defaultValue);
  if (value.size() > kValueLimit)
    value.resize(kValueLimit);
  return value;
}

}  // namespace korvane
