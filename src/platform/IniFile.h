// The INI (profile) file reader IniFile and its failure IniFileError.
#pragma once

#include <cstddef>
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
// line; a NUL byte ends the name or value it stands in. Lines without '=' inside a
// section are ignored.
class IniFile {
 public:
  static constexpr std::size_t kValueLimit = 2047;
  static constexpr std::size_t kNameListBytes = 16384;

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

 private:
  struct Entry {
    std::string Key;
    std::string Value;
  };
  struct Section {
    std::string Name;
    std::vector<Entry> Entries;
    std::unordered_map<std::string, std::size_t> KeyIndex;
  };

  const Section* FindSection(std::string_view name) const;

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;
};

}  // namespace korvane
