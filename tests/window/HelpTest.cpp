#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QUrl>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "platform/ExecutablePath.h"
#include "support/Files.h"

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

  void manualEveryTimeTheMenuOpens() {
    TempDir dir;
    QVERIFY(QDir::setCurrent(QString::fromStdString(dir.Path().string())));
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    // Without the document nothing is shown and nothing reported.
    OpenHelpMenu(harness);
    QCOMPARE(opened_.size(), 0);
    WriteFile(dir / "Korvane Dokumentation.pdf", "%PDF-1.4\n");
    OpenHelpMenu(harness);
    OpenHelpMenu(harness);
    QCOMPARE(opened_.size(), 2);
    QCOMPARE(opened_[0].toLocalFile(),
             QString::fromStdString((dir / "Korvane Dokumentation.pdf").string()));
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{0});
    QDir::setCurrent(previousFolder_);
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
