#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "startup/ProgramState.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"
#include "window/VeskForm.h"

class QTreeWidget;

namespace korvane::test {

// The settings of a test, named by a file: that file on Linux; on Windows two registry
// keys of the test's own (standing for the machine's and the user's) under
// HKEY_CURRENT_USER\Software\KorvaneTests, named after the file, in the test prefix.
SettingsStore TestSettings(const std::string& settingsFile);

// The main window as the window road creates it: configuration loaded, command-line
// keys and cam files read, the window created with the recording dialogs and made the
// active window, so that focus moves as on a desktop. Its settings file is its own unless
// one is given.
class FormHarness {
 public:
  explicit FormHarness(const std::string& configFile,
                       const std::vector<std::string>& arguments = {},
                       const std::string& settingsFile = std::string());
  ~FormHarness();
  FormHarness(const FormHarness&) = delete;
  FormHarness& operator=(const FormHarness&) = delete;

  // A configuration with the offset table and one table per code (repeated codes give
  // several tables); record-array tables for the codes that take counts.
  static std::string ConfigText(const std::vector<int>& codes, const char* language = "DEUTSCH");

  TVeskFrm& Form() { return *form_; }
  ProgramState& State() { return *state_; }
  RecordingDialogs dialogs;

  template <typename T = QWidget>
  T* Find(const char* name) const {
    return form_->findChild<T*>(QLatin1String(name));
  }
  // Included of every table of the code after the offset table, in list order.
  std::vector<bool> Included(int code) const;
  void SetIncludedDirectly(int code, bool included);

  QString Status() const;
  // The whole text of status panel 0; its text may be shortened in the middle.
  QString StatusToolTip() const;
  QString CurrentPage() const;
  QString FocusName() const;
  // The page tree in order, two blanks of indent per level.
  QStringList Tree() const;
  bool TreeFullyExpanded() const;
  QStringList SelectedNodes() const;

  // A mouse click on the node with this text.
  void Select(const QString& nodeText);
  // Puts the focus into the field and replaces its text by key strokes.
  void Type(const char* fieldName, const QString& text);
  // Moves the focus out of its field with the Tab key.
  void Tab();
  void Generate();
  // Texts of the error boxes shown, as Unicode.
  QStringList Errors() const;
  // Forgets the boxes shown so far.
  void ClearShown();

 private:
  QTreeWidget* TreeView() const;

  TempDir settingsDir_;
  std::unique_ptr<ProgramState> state_;
  std::unique_ptr<TVeskFrm> form_;
};

}  // namespace korvane::test
