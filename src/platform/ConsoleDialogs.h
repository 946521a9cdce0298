#pragma once

#include <ostream>

#include "platform/UserDialogs.h"

namespace korvane {

// Dialogs of a run without a window: every message is one UTF-8 line on the given
// stream (standard error), a confirmation answers No and file dialogs are cancelled.
class ConsoleDialogs : public UserDialogs {
 public:
  explicit ConsoleDialogs(std::ostream& out);

  void Error(const std::string& text) override;
  void Information(const std::string& text) override;
  void Message(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
  bool CanAsk() const override { return false; }

 private:
  void WriteLine(const std::string& text);

  std::ostream& out_;
};

}  // namespace korvane
