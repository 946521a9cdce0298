#pragma once

#include <optional>
#include <string>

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
// ~/.config), one section named after the key path.
class SettingsStore {
 public:
  static constexpr const char* kKeyPath = "Software\\Tessaro\\Korvane";
  static constexpr const char* kConfigFileValue = "Konfigurationsdatei";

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
  // Throws std::runtime_error naming the store and the reason when it cannot write.
  void Write(const std::string& valueName, const std::string& value) const;

 private:
#ifdef _WIN32
  HKEY__* machineRoot_;
  HKEY__* userRoot_;
#else
  std::string fileName_;
#endif
};

}  // namespace korvane
