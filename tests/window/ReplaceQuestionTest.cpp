/*
 * Checks the confirmation asked before generating over an existing block file. The harness first
 * writes a block, then generates again with a changed field or with unchanged input, and inspects
 * the recorded dialogs, the change list attached to the question and the file's bytes. A no answer
 * must leave the file untouched and report the cancel as information, and a file already holding
 * the same block is neither asked about nor rewritten. The last slot drives the real QtDialogs
 * question with nested zero-delay timers, since the box and the list it opens each block in their
 * own modal loop.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "support/Files.h"
#include "window/ChangeListDialog.h"
#include "window/QtDialogs.h"
#include "window/QtText.h"

namespace korvane::test {

namespace {
// Both paths are absolute under the source tree; the cams file is passed in the harness's second
// argument list.
const char* const kExample = KORVANE_SOURCE_DIR "/examples/config.ini";
const char* const kCams = KORVANE_SOURCE_DIR "/examples/cams.csv";
}  // namespace

// The question before an existing block file is replaced: what the new block changes, and
// no question (and no writing) when the file already holds the block.
class ReplaceQuestionTest : public QObject {
  Q_OBJECT

 private slots:
  void theQuestionNamesTheChangesAndListsThemAll_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }

  void theQuestionNamesTheChangesAndListsThemAll() {
    QFETCH(bool, replace);
    TempDir dir;
    const auto path = dir / "DB01.awl";
    FormHarness harness(kExample, {kCams});
    harness.Type("maxNocke", "3");
    harness.dialogs.fileAnswers.push_back(path.string());
    // The first generation with maxNocke 3 gets no confirm answer queued, because the path is
    // still new; its bytes become the baseline.
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    const std::string before = ReadFile(path);

    harness.Type("maxNocke", "5");
    // Clearing the record makes index 1 below refer to this second generation's dialogs.
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.dialogs.confirmAnswers.push_back(replace);
    harness.Generate();
    // The entry at index 1 is the replace question; it counts the changed values and names the
    // first one, here the offset table's length going from 36 to 60 after maxNocke rose from 3 to
    // 5.
    const auto& question = harness.dialogs.shown.at(1);
    QCOMPARE(question.Kind, std::string("confirm"));
    QCOMPARE(ToQString(question.Text),
             QStringLiteral("Möchten Sie die vorhandene Datei ") +
                 QString::fromStdString(path.string()) +
                 QStringLiteral(" ersetzen?\r\n\r\n11 Werte ändern sich, zuerst: Offset-Tabelle, "
                                "CamsMT: Length 36 -> 60"));
    // The question carries exactly one attached list, with its button label and its change lines
    // in order.
    QCOMPARE(harness.dialogs.lists.size(), std::size_t{1});
    const auto& list = harness.dialogs.lists.front();
    QCOMPARE(ToQString(list.Button), QStringLiteral("Alle Änderungen zeigen"));
    QStringList lines;
    for (const std::string& line : list.Lines)
      lines << ToQString(line);
    QCOMPARE(lines, QStringList({"Offset-Tabelle, CamsMT: Length 36 -> 60",
                                 "CamsMT, Nocke 4 bis 5: hinzugefügt"}));
    if (replace) {
      QCOMPARE(harness.Errors(), QStringList());
      QVERIFY(ReadFile(path) != before);
    } else {
      // The user's own answer: an information, not an error.
      QCOMPARE(harness.Errors(), QStringList());
      // A refused replace ends with an information box as the last recorded dialog, not with an
      // error entry.
      QCOMPARE(harness.dialogs.shown.back().Kind, std::string("information"));
      QCOMPARE(ToQString(harness.dialogs.shown.back().Text),
               QStringLiteral("Abbruch durch den Benutzer. Die Datei wurde nicht erzeugt!"));
      QCOMPARE(ReadFile(path), before);
    }
  }

  void aFileThatHoldsTheBlockIsNotRewritten() {
    TempDir dir;
    const auto path = dir / "DB01.awl";
    FormHarness harness(kExample, {kCams});
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.Generate();
    // The write time and link count taken after the first generation let the second run show that
    // the file was neither rewritten nor replaced.
    const auto written = std::filesystem::last_write_time(path);
    const auto inode = std::filesystem::hard_link_count(path);

    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.dialogs.confirmAnswers.push_back(true);  // not asked
    harness.Generate();
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{2});
    QCOMPARE(harness.dialogs.shown.at(1).Kind, std::string("information"));
    QCOMPARE(
        ToQString(harness.dialogs.shown.at(1).Text),
        QStringLiteral("Die Datei ") + QString::fromStdString(path.string()) +
            QStringLiteral(" enthält diesen Baustein schon; sie wurde nicht neu geschrieben."));
    // The queued yes is still unconsumed, showing that no confirmation was requested.
    QCOMPARE(harness.dialogs.confirmAnswers.size(), std::size_t{1});
    QCOMPARE(std::filesystem::last_write_time(path), written);
    QCOMPARE(std::filesystem::hard_link_count(path), inode);
    QCOMPARE(harness.Errors(), QStringList());
  }

  // A file that is no block this reader takes gets the plain question.
  void aFileThatIsNoBlockGetsThePlainQuestion() {
    TempDir dir;
    const auto path = dir / "alt.awl";
    WriteFile(path, "old content");
    FormHarness harness(kExample, {kCams});
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.dialogs.confirmAnswers.push_back(false);
    harness.Generate();
    // A file without a readable block gets no change list, and the no answer leaves its content as
    // it was.
    QCOMPARE(harness.dialogs.lists.size(), std::size_t{0});
    QCOMPARE(ReadFile(path), std::string("old content"));
  }

  // The Qt question: its button opens the whole list, which a search narrows; the question
  // stays open and answers Yes.
  void theListButtonShowsASearchableListAndKeepsTheQuestion() {
    QtDialogs dialogs;
    const std::vector<std::string> lines = {"CamsMT, cam 1 (program 0, output 1): On 100 -> 120",
                                            "CamsMT, cam 2 (program 0, output 2): Off 400 -> 410",
                                            "Control: Program 1 -> 2"};
    QStringList listed;
    QStringList found;
    bool boxStayed = false;
    // ConfirmWithList blocks in the box's modal loop, so this timer fires inside it. The inner
    // timer is queued before the button click, which then blocks in the list dialog's loop. The
    // innermost timer runs after reject returns control to the box.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      auto* button = box->findChild<QPushButton*>(QStringLiteral("showList"));
      QVERIFY(button != nullptr);
      QCOMPARE(button->text(), QStringLiteral("Show all changes"));
      QTimer::singleShot(0, [&, box] {
        auto* list = qobject_cast<ChangeListDialog*>(QApplication::activeModalWidget());
        QVERIFY(list != nullptr);
        QCOMPARE(list->windowTitle(), QStringLiteral("Changes against DB10.awl"));
        listed = list->ShownLines();
        // Typing OFF 4 must leave only the line containing Off 400, so the search ignores letter
        // case.
        QTest::keyClicks(list->findChild<QLineEdit*>(QStringLiteral("changeSearch")), "OFF 4");
        found = list->ShownLines();
        list->reject();
        QTimer::singleShot(0, [&, box] {
          // boxStayed records whether the box is still the active modal widget after the list
          // closes; the Yes click then ends ConfirmWithList with true.
          boxStayed = QApplication::activeModalWidget() == box;
          box->button(QMessageBox::Yes)->click();
        });
      });
      button->click();
    });
    const bool answer =
        dialogs.ConfirmWithList("Replace?", "Show all changes", "Changes against DB10.awl", lines);
    QVERIFY(answer);
    QVERIFY(boxStayed);
    QCOMPARE(listed.size(), 3);
    QCOMPARE(found, QStringList{QString::fromStdString(lines[1])});
  }
};

namespace {
TestRegistry::Entry entry("ReplaceQuestion",
                          [] { return std::make_unique<ReplaceQuestionTest>(); });
}

}  // namespace korvane::test

#include "ReplaceQuestionTest.moc"
