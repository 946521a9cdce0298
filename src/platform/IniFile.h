// The INI (profile) file reader IniFile and its failure IniFileError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace korvane {

// Raised when an INI file exists but cannot be read.
class IniFileError : public std::runtime_error {
 public:
  // The code of something that is neither a file nor a folder.
  static constexpr int kNotRegularFile = -1;

  // error is an errno code or kNotRegularFile.
  IniFileError(const std::string& path, int error);
  const std::string& Path() const { return path_; }
  std::error_code Code() const { return std::error_code(error_, std::generic_category()); }

 private:
  std::string path_;
  int error_;
};

// Reader of profile (INI) files with the behaviour the configuration format relies on:
// names compared without regard to the case of Windows-1252 letters, the first section
// and the first key of a name win, keys listed in file order, values trimmed and
// stripped of one pair of enclosing quotes and cut to 2047 characters, name lists cut to
// 16384 bytes, lines starting with ';' are comments. CR LF, LF and a lone CR each end a
// line; a NUL byte ends the name or value it stands in.
//
// Reading keeps those rules; besides, every line of the file is accounted for in exactly
// one class. The fault classes are the lines that the profile reader drops or reads
// other than written (a line without '=' would silently lose a table member).
class IniFile {
 public:
  static constexpr std::size_t kValueLimit = 2047;
  static constexpr std::size_t kNameListBytes = 16384;

  enum class LineClass : std::uint8_t {
    kBlank,
    kComment,
    kSection,
    kKey,
    // Faults.
    kNoEquals,          // neither a section header, key=value, a comment nor blank
    kOutsideSection,    // key=value before the first section header
    kEmptyKey,          // "=value"
    kBadHeader,         // "[" without "]", an empty name, or text after "]"
    kRepeatedSection,   // the first section of a name wins: this one is never read
    kRepeatedKey,       // the first key of a name in a section wins
    kValueTooLong,      // more than kValueLimit characters: the rest is never read
    kNul,               // a NUL byte cuts the name or value it stands in
    kInRepeatedSection  // a line of a repeated section (reported with its header)
  };
  static constexpr std::size_t kLineClasses = 13;
  static bool IsFault(LineClass lineClass) {
    return lineClass >= LineClass::kNoEquals && lineClass != LineClass::kInRepeatedSection;
  }

  // A line that the reader does not read as written.
  struct LineFault {
    std::int64_t Line;
    LineClass Class;
    std::string Text;        // the line, trimmed
    std::string Name;        // the section or key concerned, where there is one
    std::string Section;     // the section the line stands in, where there is one
    std::int64_t FirstLine;  // where the name was given first (repeats)
  };

  IniFile() = default;
  // A missing file reads as empty; a file that exists but cannot be read throws.
  static IniFile Open(const std::string& path);
  static IniFile FromText(std::string_view text);

  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;

  // Cuts a name list the way a 16384-byte buffer of zero-terminated names does: the
  // last name that starts inside the buffer is shortened, later ones are dropped.
  static std::vector<std::string> CutNameList(std::vector<std::string> names);

  // The number of lines: CR LF, LF and a lone CR end one; text after the last ends one.
  std::int64_t Lines() const { return lines_; }
  // How many lines are of the class; the counts of all classes add up to Lines().
  std::int64_t LineCount(LineClass lineClass) const {
    return lineCounts_[static_cast<std::size_t>(lineClass)];
  }
  // The faults in line order.
  const std::vector<LineFault>& Faults() const { return faults_; }
  // The line of the section's header, or of the key in the section; 0 when missing.
  std::int64_t SectionLine(std::string_view section) const;
  std::int64_t KeyLine(std::string_view section, std::string_view key) const;
  // The name of the section or key at the index, as written (a name list may cut it).
  std::string SectionNameAt(std::size_t index) const;
  std::string KeyNameAt(std::string_view section, std::size_t index) const;
  // The number of sections, before the name list is cut to its buffer.
  std::size_t SectionCount() const { return sections_.size(); }
  // The number of keys of the section, before the name list is cut to its buffer.
  std::size_t KeyCount(std::string_view section) const;

 private:
  struct Entry {
    std::string Key;
    std::string Value;
    std::int64_t Line;
  };
  struct Section {
    std::string Name;
    std::vector<Entry> Entries;
    std::unordered_map<std::string, std::size_t> KeyIndex;
    std::int64_t Line;
  };

  void Account(std::int64_t line, LineClass lineClass, std::string_view text,
               std::string_view name = {}, std::int64_t firstLine = 0);

  const Section* FindSection(std::string_view name) const;

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;
  std::int64_t lines_ = 0;
  std::int64_t lineCounts_[kLineClasses] = {};
  std::vector<LineFault> faults_;
  std::string currentSection_;  // while reading: the section a fault stands in
};

}  // namespace korvane
