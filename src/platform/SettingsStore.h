#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#ifdef _WIN32
struct HKEY__;
#endif

namespace korvane {

// The remembered settings under the key Software\Tessaro\Korvane.
//
// Windows: the registry. Values are the user's: read from and written under
// HKEY_CURRENT_USER. Only the configuration path is also read from HKEY_LOCAL_MACHINE,
// where the user has none, as the machine-wide choice of an administrator.
//
// Elsewhere a stand-in: the file korvane/settings.ini under $XDG_CONFIG_HOME (else
// ~/.config), in the group [Korvane]. A file from an earlier version, whose group is
// named after the key path, is read as well and moved at the next write.
// A value that could not be remembered: the settings file (Linux) or the registry value
// (Windows), and the system's reason.
class SettingsWriteError : public std::runtime_error {
 public:
  SettingsWriteError(std::string place, std::error_code error);
  const std::string& Place() const { return place_; }
  const std::error_code& Code() const { return error_; }

 private:
  std::string place_;
  std::error_code error_;
};

class SettingsStore {
 public:
  static constexpr const char* kKeyPath = "Software\\Tessaro\\Korvane";
  static constexpr const char* kConfigFileValue = "Konfigurationsdatei";
#ifndef _WIN32
  static constexpr const char* kGroup = "Korvane";
#endif

  // The store of the current user's environment.
  SettingsStore();
#ifdef _WIN32
  // The key path below these two roots, machine first (tests give keys of their own).
  SettingsStore(HKEY__* machineRoot, HKEY__* userRoot);
#else
  explicit SettingsStore(std::string fileName);
  const std::string& FileName() const {
    return fileName_;
  }
#endif
  // Where the values are kept, for messages: the key path, or the settings file.
  std::string Location() const;

  std::optional<std::string> Read(const std::string& valueName) const;
  // Throws SettingsWriteError naming the store and the reason when it cannot write.
  void Write(const std::string& valueName, const std::string& value) const;
  // Forgets the value; a value not stored is no failure. Throws as Write does.
  void Remove(const std::string& valueName) const;

 private:
#ifdef _WIN32
  HKEY__* machineRoot_;
  HKEY__* userRoot_;
#else
  std::string fileName_;
#endif
};

}  // namespace korvane
