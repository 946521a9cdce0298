// The configurations opened last, remembered in the settings store.
#pragma once

#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace korvane {

// Newest first, each path once, at most kCount; kept as the values LetzteKonfiguration1 to
// LetzteKonfiguration5, an empty value for an unused place.
class RecentConfigurations {
 public:
  static constexpr int kCount = 5;
  static constexpr const char* kValuePrefix = "LetzteKonfiguration";

  explicit RecentConfigurations(const SettingsStore& settings) : settings_(settings) {}

  std::vector<std::string> Paths() const;
  // Puts path first. Throws SettingsWriteError when the store cannot be written.
  void Add(const std::string& path) const;
  void Remove(const std::string& path) const;

 private:
  void Write(const std::vector<std::string>& paths) const;

  const SettingsStore& settings_;
};

}  // namespace korvane
