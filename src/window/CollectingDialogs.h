// Dialogs that keep the messages of a run of work, to show them together afterwards.
#pragma once

#include <string>
#include <vector>

#include "platform/UserDialogs.h"

namespace korvane {

// Errors, warnings and messages are kept in order; confirmations and file dialogs go to
// the dialogs given (the work asks nothing of them today).
class CollectingDialogs : public UserDialogs {
 public:
  explicit CollectingDialogs(UserDialogs& asking) : asking_(asking) {}

  void Error(const std::string& text) override;
  void Information(const std::string& text) override;
  void Warning(const std::string& text) override;
  void Message(const std::string& text) override;
  bool Confirm(const std::string& text) override { return asking_.Confirm(text); }
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override {
    return asking_.OpenFile(options);
  }
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override {
    return asking_.SaveFile(options);
  }

  const std::vector<std::string>& Texts() const { return texts_; }
  bool AnyError() const { return anyError_; }
  // Every text kept, a blank line between two.
  std::string Joined() const;
  void Clear();

 private:
  UserDialogs& asking_;
  std::vector<std::string> texts_;
  bool anyError_ = false;
};

}  // namespace korvane
