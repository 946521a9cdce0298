#include "platform/SettingsStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/IniFile.h"
#include "platform/MessageText.h"
#include "platform/Text.h"

namespace korvane {

namespace {
std::string DefaultFileName() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  if (configHome != nullptr && configHome[0] == '/') {
    base = configHome;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr ? home : ".") / ".config";
  }
  return (base / "korvane" / "settings.ini").string();
}
}  // namespace

SettingsStore::SettingsStore() : fileName_(DefaultFileName()) {}

SettingsStore::SettingsStore(std::string fileName) : fileName_(std::move(fileName)) {}

std::string SettingsStore::Location() const {
  return fileName_;
}

std::optional<std::string> SettingsStore::Read(const std::string& valueName) const {
  try {
    const IniFile ini = IniFile::Open(fileName_);
    for (const std::string& key : ini.KeyNames(kKeyPath)) {
      if (EqualsIgnoreCase(key, valueName))
        return ini.ReadString(kKeyPath, valueName, "");
    }
  } catch (const IniFileError&) {
    // An unreadable store holds no value.
  }
  return std::nullopt;
}

void SettingsStore::Write(const std::string& valueName, const std::string& value) const {
  // Keep the other values of the key; this value replaces an earlier one.
  std::string content = std::string("[") + kKeyPath + "]\n";
  try {
    const IniFile ini = IniFile::Open(fileName_);
    for (const std::string& key : ini.KeyNames(kKeyPath)) {
      if (!EqualsIgnoreCase(key, valueName)) {
        content += key + "=" + ini.ReadString(kKeyPath, key, "") + "\n";
      }
    }
  } catch (const IniFileError&) {
  }
  content += valueName + "=" + value + "\n";

  const std::filesystem::path path(fileName_);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out)
    out << content;
  if (out)
    out.flush();
  if (!out) {
    throw std::runtime_error("Cannot write the settings file \"" + SystemTextInMessage(fileName_) +
                             "\": " + std::strerror(errno));
  }
}

}  // namespace korvane
