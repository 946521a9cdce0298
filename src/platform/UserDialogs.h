// The dialog interface UserDialogs and the FileDialogOptions of its file dialogs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvane {

// Settings of an open or save dialog. Filter is "Description|pattern"; an empty Folder
// leaves the dialog's own choice.
struct FileDialogOptions {
  std::string Title;
  std::string Filter;
  std::string DefaultExtension;
  std::string FileName;
  std::string Folder;
};

// Every message box, confirmation and file dialog of the program goes through this
// interface, so that the batch run, the window and the tests can each supply their own.
// All texts are Windows-1252.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  virtual void Error(const std::string& text) = 0;
  virtual void Information(const std::string& text) = 0;
  // A box with the warning icon: something was done, with things to look at.
  virtual void Warning(const std::string& text) { Information(text); }
  // A box without icon.
  virtual void Message(const std::string& text) = 0;
  // Yes is true; closing the box counts as No.
  virtual bool Confirm(const std::string& text) = 0;
  // The same with a list behind it: a button (showList) shows all its lines, plain and
  // searchable, under listTitle, and the question stays open. Where nothing can show
  // it, the plain question.
  virtual bool ConfirmWithList(const std::string& text, const std::string& showList,
                               const std::string& listTitle, const std::vector<std::string>& list) {
    (void)showList;
    (void)listTitle;
    (void)list;
    return Confirm(text);
  }
  // Empty when cancelled.
  virtual std::optional<std::string> OpenFile(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
  // Several existing files at once; empty when cancelled. Where a dialog chooses only one,
  // the open dialog's choice.
  virtual std::vector<std::string> OpenFiles(const FileDialogOptions& options) {
    std::optional<std::string> chosen = OpenFile(options);
    return chosen ? std::vector<std::string>{std::move(*chosen)} : std::vector<std::string>{};
  }
  // False where no one can answer a file dialog: it is cancelled at once.
  virtual bool CanAsk() const { return true; }
  // The language rule has chosen the language ('D' or 'E'): the dialogs' own texts, such
  // as their standard buttons, follow it.
  virtual void UseLanguage(char /*langCode*/) {}
};

}  // namespace korvane
