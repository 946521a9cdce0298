#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace korvane::fuzz {

// A private folder for the files a target writes, on a memory file system when there is
// one, so that millions of runs do not wear a disk; removed when the process ends.
class TempFolder {
 public:
  TempFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "korvane-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      std::abort();
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace korvane::fuzz
