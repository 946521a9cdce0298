#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvane {

// Which file a path names, links followed: two paths of one file give equal identities.
// POSIX: device and inode; Windows: volume serial number and file index.
class FileIdentity {
 public:
  // Empty when the path names no file that can be asked (missing, no access).
  static std::optional<FileIdentity> Of(const std::string& path);

  bool operator==(const FileIdentity&) const = default;

 private:
  FileIdentity(std::uint64_t volume, std::uint64_t file) : volume_(volume), file_(file) {}

  std::uint64_t volume_;
  std::uint64_t file_;
};

}  // namespace korvane
