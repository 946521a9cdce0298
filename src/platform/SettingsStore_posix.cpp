/*
 * Keeps the program's settings as key=value lines of one INI group in a file. By default the file
 * is korvane/settings.ini under XDG_CONFIG_HOME when that is an absolute path, else under
 * $HOME/.config. Read, Write and Remove each reread the file through StoredValues, so nothing is
 * cached beyond the file name. Write and Remove rebuild the whole list of values and hand it to
 * WriteValues, which rewrites the file with kGroup only. An unreadable file reads as empty, while
 * a failed write throws SettingsWriteError.
 */
#include "platform/SettingsStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/IniFile.h"
#include "platform/MessageText.h"
#include "platform/Text.h"

namespace korvane {

namespace {
std::string DefaultFileName() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is passed over, as is an empty one; without HOME as well, the file
  // lands in ./.config/korvane, relative to the working directory.
  if (configHome != nullptr && configHome[0] == '/') {
    base = configHome;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr ? home : ".") / ".config";
  }
  return (base / "korvane" / "settings.ini").string();
}
}  // namespace

// The message shows the place through SystemTextInMessage, while place_ keeps the bytes as given.
SettingsWriteError::SettingsWriteError(std::string place, std::error_code error)
    : std::runtime_error("Cannot write the settings file \"" + SystemTextInMessage(place) +
                         "\": " + error.message()),
      place_(std::move(place)),
      error_(error) {}

SettingsStore::SettingsStore() : fileName_(DefaultFileName()) {}

SettingsStore::SettingsStore(std::string fileName) : fileName_(std::move(fileName)) {}

std::string SettingsStore::Location() const {
  return fileName_;
}

namespace {
// The values of the file: its group, else the group an earlier version wrote, named after
// the registry key.
std::vector<std::pair<std::string, std::string>> StoredValues(const std::string& fileName) {
  std::vector<std::pair<std::string, std::string>> values;
  try {
    const IniFile ini = IniFile::Open(fileName);
    // kKeyPath is consulted only when kGroup gives no key, so the two groups never mix: a single
    // key under kGroup hides every value of the old group.
    for (const char* group : {SettingsStore::kGroup, SettingsStore::kKeyPath}) {
      for (const std::string& key : ini.KeyNames(group))
        values.emplace_back(key, ini.ReadString(group, key, ""));
      if (!values.empty())
        break;
    }
  } catch (const IniFileError&) {
    // An unreadable store holds no value.
  }
  return values;
}
}  // namespace

std::optional<std::string> SettingsStore::Read(const std::string& valueName) const {
  // EqualsIgnoreCase folds only a-z; when a name occurs twice, the first match wins.
  for (const auto& [key, value] : StoredValues(fileName_)) {
    if (EqualsIgnoreCase(key, valueName))
      return value;
  }
  return std::nullopt;
}

namespace {
// Writes the values as the whole file; an earlier group is gone.
void WriteValues(const std::string& fileName,
                 const std::vector<std::pair<std::string, std::string>>& values) {
  std::string content = std::string("[") + SettingsStore::kGroup + "]\n";
  for (const auto& [key, value] : values)
    content += key + "=" + value + "\n";
  const std::filesystem::path path(fileName);
  std::error_code error;
  // A failure here is left to show up when the stream below cannot open the file.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out)
    out << content;
  if (out)
    out.flush();
  // The error code is whatever errno holds after the failed open, write or flush.
  if (!out)
    throw SettingsWriteError(fileName, std::error_code(errno, std::generic_category()));
}
}  // namespace

void SettingsStore::Write(const std::string& valueName, const std::string& value) const {
  // Keep the other values; this value replaces an earlier one. Values of the old group
  // move into the new one.
  std::vector<std::pair<std::string, std::string>> values;
  // Matching entries are dropped and the new one is appended with the caller's spelling; for
  // example, a stored "Language" written as ("LANGUAGE", "D") ends up as LANGUAGE=D at the end of
  // the group.
  for (auto& entry : StoredValues(fileName_)) {
    if (!EqualsIgnoreCase(entry.first, valueName))
      values.push_back(std::move(entry));
  }
  values.emplace_back(valueName, value);
  WriteValues(fileName_, values);
}

void SettingsStore::Remove(const std::string& valueName) const {
  std::vector<std::pair<std::string, std::string>> values = StoredValues(fileName_);
  const std::size_t before = values.size();
  std::erase_if(values,
                [&](const auto& entry) { return EqualsIgnoreCase(entry.first, valueName); });
  // When nothing matched, the file is left alone, so removing an absent value neither creates the
  // file nor moves the old group over.
  if (values.size() != before)
    WriteValues(fileName_, values);
}

}  // namespace korvane
