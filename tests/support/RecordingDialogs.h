#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/UserDialogs.h"

namespace korvane::test {

// Records every dialog shown and answers from queued replies.
class RecordingDialogs : public UserDialogs {
 public:
  struct Shown {
    // "error", "information", "warning", "message", "confirm", "open", "open several", "save"
    std::string Kind;
    std::string Text;    // the message, or the dialog's title; paths in it as plain bytes
    std::string Marked;  // the message as handed over, its paths marked
  };

  void Error(const std::string& text) override { Record("error", text); }
  void Information(const std::string& text) override { Record("information", text); }
  void Warning(const std::string& text) override { Record("warning", text); }
  void Message(const std::string& text) override { Record("message", text); }
  bool Confirm(const std::string& text) override;
  // Recorded as a confirmation ("confirm"); its list is kept in lists.
  bool ConfirmWithList(const std::string& text, const std::string& showList,
                       const std::string& listTitle, const std::vector<std::string>& list) override;
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
  std::vector<std::string> OpenFiles(const FileDialogOptions& options) override;

  // The texts shown, in order, of every kind.
  std::vector<std::string> Texts() const;

  std::vector<Shown> shown;
  std::vector<FileDialogOptions> fileDialogs;
  struct ShownList {
    std::string Button;
    std::string Title;
    std::vector<std::string> Lines;
  };
  std::vector<ShownList> lists;                        // of every ConfirmWithList, in order
  std::deque<bool> confirmAnswers;                     // empty: No
  std::deque<std::optional<std::string>> fileAnswers;  // empty: cancelled
  std::deque<std::vector<std::string>> filesAnswers;   // of OpenFiles; empty: cancelled

 private:
  void Record(const char* kind, const std::string& text);
};

}  // namespace korvane::test
