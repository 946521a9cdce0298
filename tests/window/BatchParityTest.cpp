/*
 * Checks that the window and a batch run of the built program write the same block from the same
 * inputs. Each case runs the program as a separate process into one file of a fresh TempDir, then
 * drives a FormHarness with the same configuration, queues the second file as the save dialog's
 * answer and generates. Expected differences are applied to the batch file as whole-line
 * replacements in its header before the two are compared byte for byte.
 */
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "support/Files.h"

namespace korvane::test {

namespace {
// Both paths are joined to the source folder at compile time.
const char* const kExample = KORVANE_SOURCE_DIR "/examples/config.ini";
const char* const kCams = KORVANE_SOURCE_DIR "/examples/cams.csv";

// The real program's batch run; returns its exit code.
int RunBatch(const std::string& config, const std::string& output, const QStringList& arguments) {
  QProcess process;
  // /CONFIG and /O always come first, the case's own arguments after them.
  QStringList all = {QString::fromStdString("/CONFIG=" + config),
                     QString::fromStdString("/O=" + output)};
  all << arguments;
  process.start(QStringLiteral(KORVANE_BINARY), all);
  // Waits without a time limit; a process that does not start or finish, or that crashes, gives
  // -1, which never equals the 0 the cases expect.
  if (!process.waitForFinished(-1))
    return -1;
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// FormHarness takes the command line as standard strings.
std::vector<std::string> ToStd(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& s : list)
    out.push_back(s.toStdString());
  return out;
}
}  // namespace

// The same inputs give the same file from the window and from a batch run.
class BatchParityTest : public QObject {
  Q_OBJECT

 private slots:
  // The window writes its masked forms of the block number ("05") and version ("1.0");
  // the batch run writes both as given, and "1.00" by default. Each row names the header
  // lines in which the two files may differ; everything else is the same to the byte.
  void countsFromTheCommandLine_data() {
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("batchToWindow");  // pairs: batch line, window line
    const QString defaultVersion = QStringLiteral("VERSION : 1.00");
    const QString windowVersion = QStringLiteral("VERSION : 1.0");
    // /VERSION=1.0 makes the batch version match the window's "1.0", so no line needs replacing.
    QTest::newRow("defaults") << kExample << QStringList{"/VERSION=1.0"} << QStringList();
    // Without keys the batch run writes its default "1.00" where the window writes "1.0": one
    // pair.
    QTest::newRow("no keys") << kExample << QStringList()
                             << QStringList{defaultVersion, windowVersion};
    // The batch run keeps "5" as given; the window writes its masked "05".
    QTest::newRow("one-digit number") << kExample << QStringList{"/DB-NR=5", "/VERSION=1.0"}
                                      << QStringList{"DATA_BLOCK DB 5", "DATA_BLOCK DB 05"};
    // The batch run keeps "$1A" as typed; the window writes the same number in decimal, 0x1A being
    // 26.
    QTest::newRow("hexadecimal number") << kExample << QStringList{"/DB-NR=$1A", "/VERSION=1.0"}
                                        << QStringList{"DATA_BLOCK DB $1A", "DATA_BLOCK DB 26"};
    QTest::newRow("count keys") << kExample
                                << QStringList{"/DB-NR=12", "/NAME=TEST",   "/VERSION=2.1",
                                               "/CAMS=3",   "/DEADTIMES=2", "/ATCAMS=1",
                                               "/LOGIC=2",  "/DIROUTPUTS=7"}
                                << QStringList();
    QTest::newRow("cam file") << kExample << QStringList{"/VERSION=1.4", "/NAME=NOCKEN", kCams}
                              << QStringList();
    QTest::newRow("cam file and keys")
        << kExample << QStringList{"/VERSION=3.0", kCams, "/CAMS=5", "/DIROUTPUTS=0"}
        << QStringList();
    QTest::newRow("worked example") << KORVANE_TEST_DATA "/model/worked-example.ini"
                                    << QStringList{"/VERSION=1.0", "/CAMS=2"} << QStringList();
  }

  void countsFromTheCommandLine() {
    QFETCH(QString, config);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, batchToWindow);
    TempDir dir;
    const auto batch = dir / "batch.awl";
    const auto window = dir / "window.awl";
    QCOMPARE(RunBatch(config.toStdString(), batch.string(), arguments), 0);

    // The harness gets the same configuration and the same arguments as the command line.
    FormHarness harness(config.toStdString(), ToStd(arguments));
    harness.Form().WriteCountTexts(harness.State().Counts());
    // Dropping what start-up showed leaves the Errors check below to what generating showed.
    harness.ClearShown();
    // The window's save dialog is answered with the second file's path.
    harness.dialogs.fileAnswers.push_back(window.string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());

    std::string expected = ReadFile(batch);
    QVERIFY(!expected.empty());
    // Walks the list two at a time; an odd last entry would be skipped by the i + 1 test.
    for (qsizetype i = 0; i + 1 < batchToWindow.size(); i += 2) {
      // Appending CRLF ties each match to a line end, the way the block's lines end.
      const std::string from = batchToWindow[i].toStdString() + "\r\n";
      const std::string to = batchToWindow[i + 1].toStdString() + "\r\n";
      const std::size_t at = expected.find(from);
      // The line must be found, and before the first "STRUCT", so only a header line can be
      // replaced; the path text is the failure message.
      QVERIFY2(at != std::string::npos && at < expected.find("STRUCT"), from.c_str());
      // Only the first occurrence is replaced.
      expected.replace(at, from.size(), to);
    }
    QCOMPARE(ReadFile(window), expected);
  }

  // The window shows the command line's texts as typed, and writes them as the batch
  // run does: in Windows-1252.
  void textsFromTheCommandLine() {
    TempDir dir;
    const auto batch = dir / "batch.awl";
    const auto window = dir / "window.awl";
    // The name is given as UTF-8 bytes, so the same text reaches the command line and the window's
    // field.
    const QString name = QString::fromUtf8(
        "Gr\xC3\xB6\xC3\x9F"
        "e\xE2\x82\xAC");
    QCOMPARE(RunBatch(kExample, batch.string(), {QStringLiteral("/NAME=") + name, "/VERSION=1.0"}),
             0);

    FormHarness harness(kExample, {"/NAME=" + name.toStdString(), "/VERSION=1.0"});
    QCOMPARE(harness.Find<QLineEdit>("NameTEdit")->text(), name);
    harness.Form().WriteCountTexts(harness.State().Counts());
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back(window.string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    const std::string block = ReadFile(window);
    // The block must begin with the window's block number and the name in its Windows-1252 bytes
    // rather than its UTF-8 ones.
    const std::string header = std::string("DATA_BLOCK DB 01\r\nNAME : Gr\xF6\xDF") + "e\x80\r\n";
    QCOMPARE(block.substr(0, header.size()), header);
    // The whole file must then also equal the batch run's.
    QCOMPARE(block, ReadFile(batch));
  }

  void typedInputs() {
    TempDir dir;
    const auto batch = dir / "batch.awl";
    const auto window = dir / "window.awl";
    // The batch run gets every value as a key; the window below gets only the cam file and has the
    // rest typed.
    QCOMPARE(RunBatch(kExample, batch.string(),
                      {"/DB-NR=42", "/NAME=ABC", "/VERSION=9.9", kCams, "/CAMS=4", "/DEADTIMES=3",
                       "/ATCAMS=2", "/LOGIC=1", "/DIROUTPUTS=13"}),
             0);

    // The harness is built with the cam file alone, so every other value comes from typing.
    FormHarness harness(kExample, {kCams});
    harness.Form().WriteCountTexts(harness.State().Counts());
    harness.Type("DataBlockEdit", "42");
    harness.Type("NameTEdit", "ABC");
    // Typing the digits "99" into the masked version field must give the same line as
    // /VERSION=9.9.
    harness.Type("VersionEdit", "99");
    harness.Type("maxNocke", "4");
    harness.Type("ETotzeit", "3");
    harness.Type("eNumATCams", "2");
    harness.Type("ENumLogic", "1");
    harness.Type("EditFirstDir", "13");
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back(window.string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    QCOMPARE(ReadFile(window), ReadFile(batch));
  }

  // Generate from the keyboard with the focus still in the block number field: opening
  // the menu is no leaving of the field.
  void keyboardPath_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("Alt+D, D") << "menu";
    QTest::newRow("Ctrl+S") << "shortcut";
  }

  void keyboardPath() {
    QFETCH(QString, path);
    TempDir dir;
    const auto batch = dir / "batch.awl";
    const auto window = dir / "window.awl";
    // "05" is given to the batch run because the window writes the typed "5" in its masked form.
    QCOMPARE(RunBatch(kExample, batch.string(), {"/DB-NR=05", "/VERSION=1.0", kCams}), 0);

    FormHarness harness(kExample, {kCams});
    harness.Form().WriteCountTexts(harness.State().Counts());
    harness.Type("DataBlockEdit", "5");
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back(window.string());
    // The keys below go to the widget holding the focus, which is the block number field after
    // typing.
    QWidget* field = QApplication::focusWidget();
    QVERIFY(field != nullptr);
    if (path == "menu") {
      // Alt+D must open the menu named MenuDatei as the active popup; the D sent to that menu
      // picks the command.
      QTest::keyClick(field, Qt::Key_D, Qt::AltModifier);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu != nullptr);
      QCOMPARE(menu->objectName(), QStringLiteral("MenuDatei"));
      QTest::keyClick(menu, Qt::Key_D);
    } else {
      QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    }
    // Exactly one file dialog, the save dialog, must have been asked.
    QCOMPARE(harness.dialogs.fileDialogs.size(), std::size_t{1});
    QCOMPARE(harness.Errors(), QStringList());
    // The field was not left: it shows what was typed.
    QCOMPARE(harness.Find<QAbstractSpinBox>("DataBlockEdit")->text(), QStringLiteral("5"));
    QCOMPARE(ReadFile(window), ReadFile(batch));
  }
};

namespace {
// Hands TestRegistry the name "BatchParity" and a factory that makes a new test object.
TestRegistry::Entry entry("BatchParity", [] { return std::make_unique<BatchParityTest>(); });
}

}  // namespace korvane::test

#include "BatchParityTest.moc"
