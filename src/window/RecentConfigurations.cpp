/*
 * Keeps the recent list in the numbered settings values. Paths reads them, dropping empty values
 * and repeats, and Add and Remove edit that list and pass it to Write.
 */
#include "window/RecentConfigurations.h"

#include <algorithm>

namespace korvane {

std::vector<std::string> RecentConfigurations::Paths() const {
  std::vector<std::string> paths;
  for (int i = 1; i <= kCount; ++i) {
    const std::optional<std::string> path = settings_.Read(kValuePrefix + std::to_string(i));
    if (path && !path->empty() && std::find(paths.begin(), paths.end(), *path) == paths.end())
      paths.push_back(*path);
  }
  return paths;
}

void RecentConfigurations::Add(const std::string& path) const {
  std::vector<std::string> paths = Paths();
  // Removing first keeps each path once; with five paths stored and a new one added, Write stores
  // only the first five, so the oldest drops out.
  paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
  paths.insert(paths.begin(), path);
  Write(paths);
}

void RecentConfigurations::Remove(const std::string& path) const {
  std::vector<std::string> paths = Paths();
  paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
  Write(paths);
}

void RecentConfigurations::Write(const std::vector<std::string>& paths) const {
  for (int i = 1; i <= kCount; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    const std::string value = at < paths.size() ? paths[at] : std::string();
    // Only changed values are written, and places past the end of the list are cleared to empty.
    if (settings_.Read(kValuePrefix + std::to_string(i)).value_or(std::string()) != value)
      settings_.Write(kValuePrefix + std::to_string(i), value);
  }
}

}  // namespace korvane
