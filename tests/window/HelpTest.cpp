#include <filesystem>
#include <vector>

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QUrl>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "platform/ExecutablePath.h"
#include "support/Files.h"
#include "window/AboutDialog.h"
#include "window/QtWindowSession.h"

namespace korvane::test {

// The manual and the online help go to the desktop's handler for files.
class HelpTest : public QObject {
  Q_OBJECT

 public slots:
  void Open(const QUrl& url) { opened_ << url; }

 private:
  QList<QUrl> opened_;
  QString previousFolder_;

  static void OpenHelpMenu(FormHarness& harness) {
    auto* menu = harness.Find<QMenu>("Hilfe1");
    menu->popup(harness.Form().mapToGlobal(QPoint(10, 10)));
    menu->hide();
  }

 private slots:
  void initTestCase() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
    previousFolder_ = QDir::currentPath();
  }
  void cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDir::setCurrent(previousFolder_);
  }
  void init() { opened_.clear(); }

  void onlineHelpOfTheLanguage() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    harness.Find<QAction>("Hilfe2")->trigger();
    QCOMPARE(opened_.size(), 1);
    QCOMPARE(QFileInfo(opened_[0].toLocalFile()).fileName(), QStringLiteral("Korvane.html"));
    QVERIFY(QFileInfo::exists(opened_[0].toLocalFile()));

    QTest::mouseClick(harness.Find("Image2"), Qt::LeftButton);
    harness.Find<QAction>("Hilfe2")->trigger();
    QCOMPARE(opened_.size(), 2);
    QCOMPARE(QFileInfo(opened_[1].toLocalFile()).fileName(), QStringLiteral("Korvane_E.html"));
    QVERIFY(QFileInfo::exists(opened_[1].toLocalFile()));
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{0});
  }

  void manualOnItsMenuItem() {
    TempDir dir;
    QVERIFY(QDir::setCurrent(QString::fromStdString(dir.Path().string())));
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    auto* manual = harness.Find<QAction>("MenuDokumentation");
    QCOMPARE(manual->text(), QStringLiteral("&Dokumentation (PDF)"));
    // Without the document nothing opens; the message names the file and where it was
    // looked for.
    manual->trigger();
    QCOMPARE(opened_.size(), 0);
    const QStringList errors = harness.Errors();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(QStringLiteral("Die Datei Korvane Dokumentation.pdf wurde nicht "
                                                 "gefunden. Gesucht in: ")),
             qPrintable(errors[0]));
    QVERIFY(errors[0].contains(QDir::toNativeSeparators(QDir::currentPath())));
    harness.ClearShown();
    WriteFile(dir / "Korvane Dokumentation.pdf", "%PDF-1.4\n");
    // Opening the menu, as sliding the mouse across the menu bar does, opens nothing.
    OpenHelpMenu(harness);
    OpenHelpMenu(harness);
    QCOMPARE(opened_.size(), 0);
    manual->trigger();
    QCOMPARE(opened_.size(), 1);
    QCOMPARE(QDir::toNativeSeparators(opened_[0].toLocalFile()),
             QString::fromStdString((dir / "Korvane Dokumentation.pdf").string()));
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{0});
    QDir::setCurrent(previousFolder_);
  }

  // An installed program keeps its manuals beside it or in its documentation folder (the
  // latter is checked on the installed package); the current folder still comes first.
  void manualBesideTheProgramAndInTheLanguage() {
    TempDir dir;
    QVERIFY(QDir::setCurrent(QString::fromStdString(dir.Path().string())));
    const std::filesystem::path program = ExecutableFolder();
    const std::filesystem::path german = program / "Korvane Dokumentation.pdf";
    const std::filesystem::path english = program / "Korvane Documentation.pdf";
    struct Remove {
      std::vector<std::filesystem::path> files;
      ~Remove() {
        for (const auto& file : files)
          std::filesystem::remove(file);
      }
    } remove{{german, english}};
    const auto opened = [this](const std::filesystem::path& file) {
      // Qt's separators against the system's (backslashes on Windows).
      return !opened_.isEmpty() &&
             opened_.back().toLocalFile() == QDir::fromNativeSeparators(QString::fromStdString(
                                                 file.lexically_normal().string()));
    };

    WriteFile(german, "%PDF-1.4\n");
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    auto* manual = harness.Find<QAction>("MenuDokumentation");
    manual->trigger();
    QVERIFY(opened(german));
    // The English interface takes the German manual while there is no English one.
    QTest::mouseClick(harness.Find("Image2"), Qt::LeftButton);
    manual->trigger();
    QVERIFY(opened(german));
    WriteFile(english, "%PDF-1.4\n");
    manual->trigger();
    QVERIFY(opened(english));
    // A manual in the current folder wins over those beside the program.
    WriteFile(dir / "Korvane Dokumentation.pdf", "%PDF-1.4\n");
    manual->trigger();
    QVERIFY(opened(dir / "Korvane Dokumentation.pdf"));
    QTest::mouseClick(harness.Find("Image1"), Qt::LeftButton);
    manual->trigger();
    QVERIFY(opened(dir / "Korvane Dokumentation.pdf"));
    QCOMPARE(opened_.size(), 5);
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{0});
    QDir::setCurrent(previousFolder_);
  }

  // Help > About: version, copyright and the licence texts installed with the program,
  // in the language in force; a missing text is named.
  void aboutShowsTheLicences() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    auto* about = harness.Find<QAction>("MenuInfo");
    QCOMPARE(about->text(), QStringLiteral("&\u00DCber Korvane"));
    about->trigger();
    auto* dialog = harness.Form().findChild<AboutDialog*>(QStringLiteral("AboutDialog"));
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("\u00DCber Korvane"));
    const QString heading = dialog->findChild<QLabel*>(QStringLiteral("AboutHeading"))->text();
    QVERIFY2(heading.startsWith(QStringLiteral("Korvane ") +
                                QString::fromStdString(harness.State().ProgramVersion)),
             qPrintable(heading));
    // The German box is German, and says which language is in force and why.
    QVERIFY2(heading.contains(QStringLiteral("Tessaro. Alle Rechte vorbehalten.")),
             qPrintable(heading));
    QVERIFY2(heading.contains(QStringLiteral("Sprache: Deutsch, die Sprache des Systems (")),
             qPrintable(heading));
    // Beside the test program: on Windows the notices of the build tree but no German
    // licence, on Linux no copyright file. What is missing is named.
    const QString text = dialog->LicenceText();
#ifdef _WIN32
    QVERIFY2(text.contains(QStringLiteral("third-party software")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Nicht gefunden: ")) &&
                 text.contains(QStringLiteral("LIZENZ.txt")),
             qPrintable(text));
#else
    QVERIFY2(text.startsWith(QStringLiteral("Nicht gefunden: ")) &&
                 text.contains(QStringLiteral("copyright")),
             qPrintable(text));
#endif
    dialog->close();
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{0});
  }

  void f1OpensTheHelpOfTheLanguageInForce() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    harness.Type("NameTEdit", "X");
    QTest::keyClick(harness.Find("NameTEdit"), Qt::Key_F1);
    QTest::keyClick(harness.Find("Image2"), Qt::Key_Space);
    harness.Select("Logic");
    QTest::keyClick(harness.Find("TreeView"), Qt::Key_F1);
    QCOMPARE(opened_.size(), 2);
    QCOMPARE(QFileInfo(opened_[0].toLocalFile()).fileName(), QStringLiteral("Korvane.html"));
    QCOMPARE(QFileInfo(opened_[1].toLocalFile()).fileName(), QStringLiteral("Korvane_E.html"));
  }

  void windowIconInEveryThemeSize() {
    const QIcon icon = QtWindowSession::WindowIcon();
    QVERIFY(!icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
      QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
               qPrintable(QString::number(size)));
  }

  void pagesDescribeTheProgram_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("German") << "Korvane.html";
    QTest::newRow("English") << "Korvane_E.html";
  }

  void pagesDescribeTheProgram() {
    QFETCH(QString, page);
    const std::string text = ReadFile(ExecutableFolder() + page.toStdString());
    QVERIFY(text.find("<meta charset=\"utf-8\">") != std::string::npos);
    for (const char* key :
         {"/O=", "/DB-NR=", "/NAME=", "/VERSION=", "/CONFIG=", "/CAMS=", "/DEADTIMES=", "/ATCAMS=",
          "/LOGIC=", "/DIROUTPUTS=", "--help", "--version", "ANGLEANGLECAM", "ANGLETIMECAM",
          "TurnDirectionInfo", "LOGIC", "ITC"}) {
      QVERIFY2(text.find(key) != std::string::npos, key);
    }
  }
};

namespace {
TestRegistry::Entry entry("Help", [] { return std::make_unique<HelpTest>(); });
}

}  // namespace korvane::test

#include "HelpTest.moc"
