/*
 * Qt tests of how the window takes its inputs: configurations and cam files through the menu keys,
 * drag and drop and the recent list, and the cam file list that accounts for each file.
 * initTestCase writes two German configurations into the object's TempDir, one with and one
 * without the dead-time table, and every case builds its own FormHarness on them, answering file
 * dialogs through queued replies. Cam files are small CSV texts written beside them by CamFile.
 * Keys go to whichever widget has the focus and drops arrive as synthetic drag events; checks read
 * the list tree, fields, title, state and recorded dialogs, comparing texts with the language's
 * numbered texts.
 */
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "import/CamFileAccount.h"
#include "platform/MessageText.h"
#include "window/QtText.h"
#include "window/RecentConfigurations.h"

namespace korvane::test {

namespace {

// The example configuration in German, so that the texts do not depend on the system;
// without dead times where asked.
std::string ExampleText(bool deadTimes) {
  // Prepends its own [Options] section with LANGUAGE=DEUTSCH and leaves out the example's
  // [Options] and LANGUAGE= lines, so the language is set once.
  std::string text = ReadFile(KORVANE_SOURCE_DIR "/examples/config.ini");
  std::string out = "[Options]\r\nLANGUAGE=DEUTSCH\r\n";
  std::size_t pos = 0;
  // Each piece keeps its own line ending, CRLF or LF; a last line without a newline is kept as
  // well.
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(pos, end - pos);
    pos = end;
    // rfind with position 0 is a starts-with test.
    if (line.rfind("[Options]", 0) == 0 || line.rfind("LANGUAGE=", 0) == 0 ||
        (!deadTimes && line.rfind("DeadTimes=4", 0) == 0))
      continue;
    out += line;
  }
  return out;
}

// A header row and two cam rows on outputs 1 and 2; the tests expect two cams from it, so the
// header row is not counted.
const char kTwoCams[] =
    "ANGLEANGLECAM,ProgNo,Output,On,Off\r\n"
    "ANGLEANGLECAM,0,1,100,200\r\n"
    "ANGLEANGLECAM,0,2,300,400\r\n";
const char kOneCamOneBad[] =
    "ANGLEANGLECAM,0,3,10,20\r\n"
    "ANGLEANGLECAM,0,x,10,20\r\n"
    "ITC,0,5,12,15\r\n";

// QVERIFY returns from this function alone, so a missing focus fails the test while the caller
// goes on.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus != nullptr);
  QTest::keyClick(focus, key, modifiers);
}

// A drag of local files onto target that ends in a drop, as a file manager sends it.
void Drop(QWidget* target, const std::vector<std::filesystem::path>& files) {
  // Each path becomes a file URL, as a file manager puts it on the drag.
  QMimeData data;
  QList<QUrl> urls;
  for (const std::filesystem::path& file : files)
    urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
  data.setUrls(urls);
  const QPoint at = target->rect().center();
  // The enter event must be accepted, as a real drag would not reach the drop otherwise; all three
  // events aim at the target's centre.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QVERIFY(drop.isAccepted());
  // The files are opened once the drop has ended.
  QCoreApplication::processEvents();
}

// Native separators, the form in which the title and the recent menu show a path.
QString Native(const std::filesystem::path& path) {
  return QDir::toNativeSeparators(QString::fromStdString(path.string()));
}

}  // namespace

// The window opens its own inputs: configurations and cam files from the menu, by drag
// and drop and from the recent list, and lists each cam file with its account.
class CamFilesTest : public QObject {
  Q_OBJECT

 private:
  // One folder for every slot; CamFile writes a.csv and b.csv afresh in each case that uses them,
  // replacing the earlier content.
  TempDir dir_;
  std::string config_;
  std::string otherConfig_;

  // The texts of the cam file list: each file's heading, its details indented.
  static QStringList ListTexts(FormHarness& harness) {
    QStringList out;
    auto* list = harness.Find<QTreeWidget>("CamFileList");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      out << list->topLevelItem(i)->text(0);
      for (int k = 0; k < list->topLevelItem(i)->childCount(); ++k)
        out << QStringLiteral("  ") + list->topLevelItem(i)->child(k)->text(0);
    }
    return out;
  }

  static QString Text(FormHarness& harness, std::int32_t number,
                      const std::vector<std::string>& arguments = {}) {
    // The language's text by number, filled with the arguments and converted for display, so the
    // comparison follows the catalogue's wording.
    return ToDisplayText(harness.State().Language.Format(number, arguments));
  }

  std::string CamFile(const char* name, const char* text) {
    WriteFile(dir_ / name, text);
    return (dir_ / name).string();
  }

 private slots:
  void initTestCase() {
    // initTestCase runs once before the other slots, so both configurations exist for every case.
    config_ = (dir_ / "config.ini").string();
    WriteFile(config_, ExampleText(true));
    // Another layout: no dead-time table.
    otherConfig_ = (dir_ / "other.ini").string();
    WriteFile(otherConfig_, ExampleText(false));
  }

  void menuHoldsTheNewCommandsWithShortcuts() {
    FormHarness harness(config_);
    QCOMPARE(harness.Find<QAction>("MenuOeffnen")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(harness.Find<QAction>("MenuImport")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+I")));
    QCOMPARE(harness.Find<QAction>("MenuNeuLaden")->shortcut(), QKeySequence(QStringLiteral("F5")));
    QCOMPARE(harness.Find<QAction>("MenuOeffnen")->text(), Text(harness, 1601));
    QCOMPARE(harness.Find<QAction>("MenuImport")->text(), Text(harness, 1602));
    // The keys ask for the files through the dialogs.
    Press(Qt::Key_O, Qt::ControlModifier);
    Press(Qt::Key_I, Qt::ControlModifier);
    // No replies are queued, so both dialogs end cancelled and exactly two entries are recorded:
    // the open dialog, then the one for several files.
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{2});
    QCOMPARE(harness.dialogs.shown[0].Kind, std::string("open"));
    QCOMPARE(harness.dialogs.shown[1].Kind, std::string("open several"));
    // The cam file filter is checked on the second dialog, in German because of the configuration.
    QCOMPARE(harness.dialogs.fileDialogs[1].Filter, std::string("Nockendateien (*.csv)|*.csv"));
  }

  void titleNamesTheConfiguration() {
    FormHarness harness(config_);
    // The platform adds " - Korvane" (Windows) or " \u2014 Korvane" (X11) itself.
    QCOMPARE(harness.Form().windowTitle(), Native(std::filesystem::path(config_)));
  }

  void importSeveralListsEachFileAndPresetsCounts() {
    FormHarness harness(config_);
    const std::string a = CamFile("a.csv", kTwoCams);
    const std::string b = CamFile("b.csv", kOneCamOneBad);
    // One OpenFiles reply carries both files.
    harness.dialogs.filesAnswers.push_back({a, b});
    Press(Qt::Key_I, Qt::ControlModifier);
    // The page shows the list; counts are preset as at start.
    QCOMPARE(harness.CurrentPage(), QStringLiteral("CamFilePage"));
    // maxNocke 3 counts a's two cams and b's one good row; ETotzeit 1 is b's ITC row.
    QCOMPARE(harness.Find<QLineEdit>("maxNocke")->text(), QStringLiteral("3"));
    QCOMPARE(harness.Find<QLineEdit>("ETotzeit")->text(), QStringLiteral("1"));
    QCOMPARE(harness.State().CamFileNames, (std::vector<std::string>{a, b}));
    // The batch run's texts: each file's summary, the skipped row with its line and why.
    const auto& accounts = harness.State().CamImport.Accounts();
    QCOMPARE(accounts.size(), std::size_t{2});
    const QStringList texts = ListTexts(harness);
    // A clean file: its rows imported; a file with skipped rows: the batch run's summary.
    QCOMPARE(texts.value(0), ToQString(SystemTextInMessage(a) + ": ") + Text(harness, 9406, {"2"}));
    QCOMPARE(texts.value(1), ToQString(accounts[1].Summary(harness.State().Language)));
    QVERIFY2(texts.value(1).contains(QStringLiteral("(Zeile 2)")), qPrintable(texts.join('|')));
    // Two headings and one detail line: a has no children, b one for its skipped row.
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts.value(2).startsWith(QStringLiteral("  ")));
    // The skipped row is also said at once, in one box.
    QCOMPARE(harness.dialogs.shown.back().Kind, std::string("warning"));
    QVERIFY(ToQString(harness.dialogs.shown.back().Text).contains(QStringLiteral("b.csv")));
  }

  void rowsWithoutSlotAreNamedPerFile() {
    FormHarness harness(config_);
    harness.dialogs.filesAnswers.push_back({CamFile("a.csv", kTwoCams)});
    Press(Qt::Key_I, Qt::ControlModifier);
    harness.Select(QStringLiteral("Winkel-Winkel-Nocken"));
    harness.Type("maxNocke", "1");
    harness.Select(Text(harness, 1600));
    const QStringList texts = ListTexts(harness);
    QVERIFY2(texts.size() == 2, qPrintable(texts.join('|')));
    QVERIFY2(texts[1].contains(QStringLiteral("nicht im Datenbaustein")), qPrintable(texts[1]));
    QVERIFY2(texts[1].contains(QStringLiteral("Zeile 3")), qPrintable(texts[1]));
  }

  void removingAFileTakesItsRowsOut() {
    FormHarness harness(config_);
    const std::string a = CamFile("a.csv", kTwoCams);
    const std::string b = CamFile("b.csv", kOneCamOneBad);
    harness.dialogs.filesAnswers.push_back({a, b});
    Press(Qt::Key_I, Qt::ControlModifier);
    auto* list = harness.Find<QTreeWidget>("CamFileList");
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    // Delete on the current item takes a out, leaving b's single cam as the count.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(harness.State().CamFileNames, std::vector<std::string>{b});
    QCOMPARE(harness.State().CamImport.CamCount, 1);
    QCOMPARE(harness.Find<QLineEdit>("maxNocke")->text(), QStringLiteral("1"));
    QCOMPARE(list->topLevelItemCount(), 1);
    QVERIFY(list->topLevelItem(0)->text(0).contains(QStringLiteral("b.csv")));
    // The button does the same; an empty list says how to fill it.
    list->setCurrentItem(list->topLevelItem(0));
    // The button removes the last file; the count falls to 0 and the list holds only text 1618.
    QTest::mouseClick(harness.Find<QPushButton>("CamFileRemove"), Qt::LeftButton);
    QCOMPARE(harness.State().CamFileNames.size(), std::size_t{0});
    QCOMPARE(harness.Find<QLineEdit>("maxNocke")->text(), QStringLiteral("0"));
    QCOMPARE(ListTexts(harness), QStringList{Text(harness, 1618)});
  }

  void aFileListedTwiceIsNotReadAgain() {
    FormHarness harness(config_);
    const std::string a = CamFile("a.csv", kTwoCams);
    harness.dialogs.filesAnswers.push_back({a});
    // The same file answers both imports; the second adds nothing, CamCount stays at a's 2, and
    // the last dialog is text 1614 with the path.
    harness.dialogs.filesAnswers.push_back({a});
    Press(Qt::Key_I, Qt::ControlModifier);
    Press(Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(harness.State().CamFileNames.size(), std::size_t{1});
    QCOMPARE(harness.State().CamImport.CamCount, 2);
    QCOMPARE(ToQString(harness.dialogs.shown.back().Text),
             Text(harness, 1614, {SystemTextInMessage(a)}));
  }

  void aMissingFileIsListedAsNotRead() {
    FormHarness harness(config_);
    // A file never written is listed under text 1619 with its path, followed by one detail line.
    const std::string gone = (dir_ / "gone.csv").string();
    harness.dialogs.filesAnswers.push_back({gone});
    Press(Qt::Key_I, Qt::ControlModifier);
    const QStringList texts = ListTexts(harness);
    QCOMPARE(texts.value(0), Text(harness, 1619, {SystemTextInMessage(gone)}));
    QCOMPARE(texts.size(), 2);
  }

  void openingAnotherConfigurationKeepsAndRechecksCamFiles() {
    FormHarness harness(config_);
    const std::string b = CamFile("b.csv", kOneCamOneBad);
    harness.dialogs.filesAnswers.push_back({b});
    Press(Qt::Key_I, Qt::ControlModifier);
    // The Logik page is chosen so the check below can see the page kept across the open.
    harness.Select(QStringLiteral("Logik"));
    // Ctrl+O is answered with the configuration that has no dead-time table.
    harness.dialogs.fileAnswers.push_back(otherConfig_);
    Press(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(harness.State().ConfigFileName, otherConfig_);
    QCOMPARE(harness.Form().windowTitle(), Native(std::filesystem::path(otherConfig_)));
    QCOMPARE(harness.State().CamFileNames, std::vector<std::string>{b});
    // The tree is the new layout's (no dead times); the user's page stays.
    QVERIFY(!harness.Tree().contains(QStringLiteral("  Totzeiten")));
    QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShLogic"));
    // The dead-time row has no table now: the list names it.
    harness.Select(Text(harness, 1600));
    const QString texts = ListTexts(harness).join(QLatin1Char('\n'));
    // b's ITC row has no table in this layout and must now appear in the list.
    QVERIFY2(texts.contains(QStringLiteral("ITC")), qPrintable(texts));
  }

  void aConfigurationThatDoesNotLoadChangesNothing() {
    FormHarness harness(config_);
    // A path never created, so the open fails and the state and title keep config_.
    const std::string broken = (dir_ / "missing.ini").string();
    harness.dialogs.fileAnswers.push_back(broken);
    Press(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(harness.State().ConfigFileName, config_);
    QVERIFY(harness.Form().windowTitle().endsWith(QStringLiteral("config.ini")));
    // value() gives an empty text when no error was shown, so the comparison fails instead of
    // reading out of range; the last error must be text 1610 with both paths.
    QCOMPARE(harness.Errors().value(harness.Errors().size() - 1),
             Text(harness, 1610, {SystemTextInMessage(broken), SystemTextInMessage(config_)}));
  }

  void recentConfigurationsAreRemembered() {
    const std::string settings = (dir_ / "recent-settings.ini").string();
    {
      FormHarness harness(config_, {}, settings);
      harness.dialogs.fileAnswers.push_back(otherConfig_);
      Press(Qt::Key_O, Qt::ControlModifier);
    }
    FormHarness harness(config_, {}, settings);
    const SettingsStore store = TestSettings(settings);
    const std::vector<std::string> recent = RecentConfigurations(store).Paths();
    // The start file comes first, then the one opened by Ctrl+O.
    QCOMPARE(recent, (std::vector<std::string>{config_, otherConfig_}));
    // The one opened in the window is the next start's; a start does not change it.
    QCOMPARE(store.Read(SettingsStore::kConfigFileValue).value_or(""), otherConfig_);
    // MenuZuletzt2 is the second recent entry; triggering it must open that configuration.
    auto* second = harness.Find<QAction>("MenuZuletzt2");
    QVERIFY(second != nullptr);
    QVERIFY(second->text().endsWith(Native(std::filesystem::path(otherConfig_))));
    second->trigger();
    QCOMPARE(harness.State().ConfigFileName, otherConfig_);
  }

  void droppedFilesOpenAndImport() {
    FormHarness harness(config_);
    const std::string a = CamFile("a.csv", kTwoCams);
    const std::string b = CamFile("b.csv", kOneCamOneBad);
    // Dropped on a field: the window takes the files, the field no text.
    Drop(harness.Find("NameTEdit"), {otherConfig_, a, b});
    QCOMPARE(harness.State().ConfigFileName, otherConfig_);
    QCOMPARE(harness.State().CamFileNames.size(), std::size_t{2});
    // The field keeps the name from the configuration: the drop put no text into it.
    QCOMPARE(harness.Find<QLineEdit>("NameTEdit")->text(), QStringLiteral("OhneName"));
    QCOMPARE(harness.CurrentPage(), QStringLiteral("CamFilePage"));
    QCOMPARE(harness.Find<QTreeWidget>("CamFileList")->topLevelItemCount(), 2);
  }

  void droppedFilesOfOtherKindsAreNamed() {
    FormHarness harness(config_);
    WriteFile(dir_ / "notes.txt", "x");
    // notes.txt, the configuration already open and the other configuration are dropped on the
    // form itself.
    Drop(&harness.Form(), {dir_ / "notes.txt", dir_ / "config.ini", dir_ / "other.ini"});
    QCOMPARE(harness.State().ConfigFileName, config_);
    // Two errors, naming notes.txt and other.ini in that order, while config_ stays open.
    QCOMPARE(harness.Errors().size(), 2);
    QVERIFY(harness.Errors()[0].contains(QStringLiteral("notes.txt")));
    QVERIFY(harness.Errors()[1].contains(QStringLiteral("other.ini")));
  }

  void reloadReadsChangedFiles() {
    FormHarness harness(config_);
    const std::string a = CamFile("reload.csv", kTwoCams);
    harness.dialogs.filesAnswers.push_back({a});
    Press(Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(harness.Find<QLineEdit>("maxNocke")->text(), QStringLiteral("2"));
    // A third cam row is added on disk; F5 must read it, raising the count from 2 to 3 without an
    // error.
    WriteFile(a, std::string(kTwoCams) + "ANGLEANGLECAM,0,3,500,600\r\n");
    Press(Qt::Key_F5);
    QCOMPARE(harness.Find<QLineEdit>("maxNocke")->text(), QStringLiteral("3"));
    QCOMPARE(harness.State().CamImport.CamCount, 3);
    QVERIFY(harness.Errors().isEmpty());
  }

  void aChangeOnDiskIsSaid() {
    FormHarness harness(config_);
    const std::string a = CamFile("watched.csv", kTwoCams);
    harness.dialogs.filesAnswers.push_back({a});
    Press(Qt::Key_I, Qt::ControlModifier);
    // The same change without F5; it reaches the status bar through the event loop, which
    // QTRY_VERIFY_WITH_TIMEOUT keeps running while it polls, for up to ten seconds.
    WriteFile(a, std::string(kTwoCams) + "ANGLEANGLECAM,0,3,500,600\r\n");
    // The status bar names the file and how to read it again.
    QTRY_VERIFY_WITH_TIMEOUT(harness.StatusToolTip().contains(QStringLiteral("F5")), 10000);
    QVERIFY(harness.StatusToolTip().contains(QStringLiteral("watched.csv")));
  }

  void camGroupPageSaysWhatItsPagesHold() {
    FormHarness harness(config_);
    // The group entry shows EmptyPage, whose Label13 names both cam pages below it.
    harness.Select(QStringLiteral("Nocken"));
    QCOMPARE(harness.CurrentPage(), QStringLiteral("EmptyPage"));
    const QString text = harness.Find<QLabel>("Label13")->text();
    QVERIFY2(text.contains(QStringLiteral("Winkel-Winkel-Nocken")) &&
                 text.contains(QStringLiteral("Richtungsnocken")),
             qPrintable(text));
  }

  void camFilePageByKeyboard() {
    FormHarness harness(config_);
    harness.dialogs.filesAnswers.push_back({CamFile("a.csv", kTwoCams)});
    Press(Qt::Key_I, Qt::ControlModifier);
    harness.Select(QStringLiteral("Datenbaustein"));
    auto* tree = harness.Find<QTreeWidget>("TreeView");
    tree->setFocus();
    // End in the tree moves from the top entry to the last, the cam file page.
    QTest::keyClick(tree, Qt::Key_End);
    QCOMPARE(harness.CurrentPage(), QStringLiteral("CamFilePage"));
    // Tab leads into the list, Del takes the file out.
    Press(Qt::Key_Tab);
    QCOMPARE(harness.FocusName(), QStringLiteral("CamFileList"));
    // Down moves onto the file's row in the list, then Delete takes it out.
    Press(Qt::Key_Down);
    Press(Qt::Key_Delete);
    QCOMPARE(harness.State().CamFileNames.size(), std::size_t{0});
  }
};

namespace {
// Hands TestRegistry the name "CamFiles" and a factory that makes a new test object.
TestRegistry::Entry registered("CamFiles", [] { return std::make_unique<CamFilesTest>(); });
}  // namespace

}  // namespace korvane::test

#include "CamFilesTest.moc"
