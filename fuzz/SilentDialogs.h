#pragma once

#include <optional>
#include <string>

#include "platform/UserDialogs.h"

namespace korvane::fuzz {

// Shows nothing; answers as the console does in a batch run: No, and cancelled dialogs.
// Counts the messages so a target can look at them without the cost of keeping them.
class SilentDialogs : public UserDialogs {
 public:
  void Error(const std::string&) override { ++shown; }
  void Information(const std::string&) override { ++shown; }
  void Message(const std::string&) override { ++shown; }
  bool Confirm(const std::string&) override { return false; }
  std::optional<std::string> OpenFile(const FileDialogOptions&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const FileDialogOptions&) override { return std::nullopt; }

  int shown = 0;
};

}  // namespace korvane::fuzz
