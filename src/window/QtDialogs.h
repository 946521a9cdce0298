#pragma once

#include "platform/UserDialogs.h"

namespace korvane {

// The dialogs of the window road: modal Qt message boxes and file dialogs. Texts arrive
// as Windows-1252 and are shown as Unicode; the standard buttons speak the language of
// the installed Qt translation. File names are returned as the file system spells them.
class QtDialogs : public UserDialogs {
 public:
  void Error(const std::string& text) override;
  void Information(const std::string& text) override;
  void Warning(const std::string& text) override;
  void Message(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool ConfirmWithList(const std::string& text, const std::string& showList,
                       const std::string& listTitle, const std::vector<std::string>& list) override;
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
  std::vector<std::string> OpenFiles(const FileDialogOptions& options) override;
  void UseLanguage(char langCode) override;

 private:
  enum class FileMode { kOpen, kOpenSeveral, kSave };
  std::vector<std::string> ShowFileDialog(const FileDialogOptions& options, FileMode mode);
};

}  // namespace korvane
