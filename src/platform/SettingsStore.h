#pragma once

#include <optional>
#include <string>

namespace korvane {

// Stand-in for the registry key Software\Tessaro\Korvane: the file
// korvane/settings.ini under $XDG_CONFIG_HOME (else ~/.config), one section named
// after the key path.
class SettingsStore {
 public:
  static constexpr const char* kKeyPath = "Software\\Tessaro\\Korvane";
  static constexpr const char* kConfigFileValue = "Konfigurationsdatei";

  // The store of the current user's environment.
  SettingsStore();
  explicit SettingsStore(std::string fileName);

  std::optional<std::string> Read(const std::string& valueName) const;
  // Throws std::runtime_error with the file name and the reason when it cannot write.
  void Write(const std::string& valueName, const std::string& value) const;

  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

}  // namespace korvane
