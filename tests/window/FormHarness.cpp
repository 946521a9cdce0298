/*
 * Builds the main window for tests in the same order as start-up and offers helpers to drive and
 * read it. TestSettings gives each harness its own settings store: a file, or two registry keys on
 * Windows. The constructor settles the language from those settings, loads the configuration and
 * applies command-line keys, and only then creates the window; all of these share one ProgramState
 * and one RecordingDialogs. Helpers read table flags, widgets by object name and the page tree,
 * and they send real key and mouse events so that the window's own handlers run.
 */
#include "FormHarness.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include "model/ConfigurationLoader.h"
#include "startup/CommandLine.h"
#include "startup/VeskStartup.h"
#include "window/QtText.h"
#ifdef _WIN32
#include "platform/WideText.h"
#endif

namespace korvane::test {

#ifdef _WIN32
// Path separators become '_', so the whole file path forms a single key name and different
// settings files get different keys.
SettingsStore TestSettings(const std::string& settingsFile) {
  std::wstring name = Utf8ToWide(settingsFile);
  std::replace_if(
      name.begin(), name.end(), [](wchar_t c) { return c == L'\\' || c == L'/'; }, L'_');
  HKEY roots[2] = {};
  const wchar_t* const kinds[2] = {L"\\machine", L"\\user"};
  // RegCreateKeyExW opens the key if it exists and creates it otherwise; index 0 becomes the
  // machine store and 1 the user store.
  for (int i = 0; i < 2; ++i) {
    const std::wstring path = L"Software\\KorvaneTests\\" + name + kinds[i];
    ::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &roots[i], nullptr);
  }
  // The keys stay open while the test program runs: the stores only observe them.
  return SettingsStore(roots[0], roots[1]);
}
#else
SettingsStore TestSettings(const std::string& settingsFile) {
  return SettingsStore(settingsFile);
}
#endif

namespace {

// Codes whose table sections get a record array in ConfigText.
bool TakesRecords(int code) {
  return code == 3 || code == 4 || code == 7 || code == 11 || code == 12 || code == 15;
}

// Pre-order walk: each item, then its children one level deeper, two blanks per level.
void CollectTree(const QTreeWidgetItem* item, int depth, QStringList& out) {
  out << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
  for (int i = 0; i < item->childCount(); ++i)
    CollectTree(item->child(i), depth + 1, out);
}

// A leaf counts as expanded; any node with children must be expanded itself, and so must
// everything below it.
bool Expanded(const QTreeWidgetItem* item) {
  if (item->childCount() > 0 && !item->isExpanded())
    return false;
  for (int i = 0; i < item->childCount(); ++i) {
    if (!Expanded(item->child(i)))
      return false;
  }
  return true;
}

// Pre-order search returning the first item whose first column matches, or null when none does.
QTreeWidgetItem* FindNode(QTreeWidgetItem* item, const QString& text) {
  if (item->text(0) == text)
    return item;
  for (int i = 0; i < item->childCount(); ++i) {
    if (QTreeWidgetItem* found = FindNode(item->child(i), text))
      return found;
  }
  return nullptr;
}

}  // namespace

// Tables are named "T<position>_<code>" so that repeated codes get separate sections, e.g. codes
// {12, 12} give T1_12 and T2_12. Lines end in CR LF, and Offsets is listed first in [Tables].
std::string FormHarness::ConfigText(const std::vector<int>& codes, const char* language) {
  std::string tables = "[Tables]\r\nOffsets=1\r\n";
  std::string sections = "[Offsets]\r\nKind=WORD\r\nLength=WORD\r\nStart=WORD\r\n";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::string name = "T" + std::to_string(i + 1) + "_" + std::to_string(codes[i]);
    tables += name + "=" + std::to_string(codes[i]) + "\r\n";
    sections += "\r\n[" + name + "]\r\nKind=WORD\r\nLength=WORD\r\nStart=WORD\r\n";
    if (TakesRecords(codes[i]))
      sections += "Rec=ARRAY\r\nNo=BYTE\r\n";
    sections += "Value=WORD\r\n";
  }
  return std::string("[Options]\r\nLANGUAGE=") + language + "\r\nVersion=1.4\r\n\r\n" + tables +
         "\r\n" + sections;
}

FormHarness::FormHarness(const std::string& configFile, const std::vector<std::string>& arguments,
                         const std::string& settingsFile)
    : state_(std::make_unique<ProgramState>()) {
  state_->ConfigFileName = configFile;
  state_->ProgramVersion = "1.0.0";
  const std::string settings =
      settingsFile.empty() ? (settingsDir_ / "settings.ini").string() : settingsFile;
  // The language as start-up decides it: the remembered choice, the system's language.
  state_->Languages = VeskStartup::StartLanguage(TestSettings(settings));
  state_->Language.LangCode = state_->Languages.Code();
  ConfigurationLoader loader(dialogs);
  // Loads with the language chosen just above, into the shared state's table list.
  loader.LoadConfiguration(configFile, state_->Languages, state_->Language, state_->Tables);
  // Runs after loading, so command-line keys such as /VERSION act on the loaded state.
  CommandLine::ProcessCommandLine(*state_, arguments, dialogs);
  // The window gets a second store on the same file or keys, so it sees the same settings that
  // start-up read.
  form_ = std::make_unique<TVeskFrm>(*state_, dialogs, TestSettings(settings));
  form_->activateWindow();
  // Waiting for activation lets focus and Tab behave as on a desktop; a failure only warns.
  if (!QTest::qWaitForWindowActive(form_.get()))
    qWarning("the window did not become active");
}

FormHarness::~FormHarness() {
  // The window goes first, while the state and recording dialogs it refers to still exist.
  form_.reset();
}

std::vector<bool> FormHarness::Included(int code) const {
  std::vector<bool> flags;
  // Starts after the head, skipping the offset table, and collects the flag of every table with
  // the code; a code without tables gives an empty vector.
  for (const TableData* table = state_->Tables.Head()->Next; table != nullptr;
       table = table->Next) {
    if (table->TableType == code)
      flags.push_back(table->Included);
  }
  return flags;
}

void FormHarness::SetIncludedDirectly(int code, bool included) {
  // Sets the flag in the table list without going through any field, so no rule runs.
  state_->Tables.SetIncluded(code, included);
}

QString FormHarness::Status() const {
  return Find<QLabel>("StatusPanel0")->text();
}

QString FormHarness::StatusToolTip() const {
  return Find<QLabel>("StatusPanel0")->toolTip();
}

QString FormHarness::CurrentPage() const {
  return Find<QStackedWidget>("Pagecontrol")->currentWidget()->objectName();
}

QString FormHarness::FocusName() const {
  // Climbs past unnamed widgets to the first named ancestor; when nothing has focus the result is
  // an empty string.
  QWidget* focus = QApplication::focusWidget();
  // The spin field's inner line edit holds the focus for it.
  while (focus != nullptr && focus->objectName().isEmpty())
    focus = focus->parentWidget();
  return focus == nullptr ? QString() : focus->objectName();
}

QTreeWidget* FormHarness::TreeView() const {
  return Find<QTreeWidget>("TreeView");
}

QStringList FormHarness::Tree() const {
  QStringList out;
  for (int i = 0; i < TreeView()->topLevelItemCount(); ++i)
    CollectTree(TreeView()->topLevelItem(i), 0, out);
  return out;
}

bool FormHarness::TreeFullyExpanded() const {
  for (int i = 0; i < TreeView()->topLevelItemCount(); ++i) {
    if (!Expanded(TreeView()->topLevelItem(i)))
      return false;
  }
  return true;
}

QStringList FormHarness::SelectedNodes() const {
  QStringList out;
  for (const QTreeWidgetItem* item : TreeView()->selectedItems())
    out << item->text(0);
  return out;
}

void FormHarness::Select(const QString& nodeText) {
  QTreeWidgetItem* node = nullptr;
  // Stops at the first top-level item whose subtree holds the text.
  for (int i = 0; i < TreeView()->topLevelItemCount() && node == nullptr; ++i)
    node = FindNode(TreeView()->topLevelItem(i), nodeText);
  if (node == nullptr) {
    qWarning("no node %s", qPrintable(nodeText));
    return;
  }
  QTest::mouseClick(TreeView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    TreeView()->visualItemRect(node).center());
}

void FormHarness::Type(const char* fieldName, const QString& text) {
  QWidget* field = Find(fieldName);
  // Focus comes first so that the key events go to this field; Ctrl+A and Backspace then clear
  // whatever it held.
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
  // ASCII characters are sent as ordinary key clicks.
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(field, c.toLatin1());
    } else {
      // QTest types ASCII only; other characters arrive as text of an unknown key.
      QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

void FormHarness::Tab() {
  QWidget* focus = QApplication::focusWidget();
  // Does nothing when no widget has focus.
  if (focus != nullptr)
    QTest::keyClick(focus, Qt::Key_Tab);
}

void FormHarness::Generate() {
  // Triggers the menu action directly, so the window's handler runs against the recording dialogs.
  Find<QAction>("MenuErzeugen")->trigger();
}

QStringList FormHarness::Errors() const {
  QStringList out;
  for (const RecordingDialogs::Shown& shown : dialogs.shown) {
    // Only error boxes count; all other kinds are skipped.
    if (shown.Kind == "error")
      out << ToQString(shown.Text);
  }
  return out;
}

void FormHarness::ClearShown() {
  // Also forgets the recorded file-dialog options.
  dialogs.shown.clear();
  dialogs.fileDialogs.clear();
}

}  // namespace korvane::test
