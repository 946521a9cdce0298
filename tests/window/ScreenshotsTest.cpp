#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "support/Files.h"
#include "window/QtDialogs.h"

namespace korvane::test {

namespace {
const char* const kExample = KORVANE_SOURCE_DIR "/examples/config.ini";

// The screen's pixels of the window and of what lies over it (menus, boxes).
void Save(const QWidget& window, const QString& folder, const QString& name) {
  QTest::qWait(100);
  const QRect area = window.frameGeometry().adjusted(-40, -40, 120, 120);
  const QPixmap shot =
      window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  QVERIFY2(shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")), qPrintable(name));
}
}  // namespace

// Not a check: with KORVANE_SCREENSHOTS naming a folder, pictures of every page in both
// languages, of the menus, a message box and the status after a generation, for a person
// to look at. scripts/screenshots runs it on an X server (Xvfb).
class ScreenshotsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPageInBothLanguages() {
    const QString folder = QString::fromLocal8Bit(qgetenv("KORVANE_SCREENSHOTS"));
    if (folder.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
      QSKIP("KORVANE_SCREENSHOTS names no folder, or no screen to take pictures of");
    QVERIFY(QDir().mkpath(folder));
    for (const char* language : {"de", "en"}) {
      TempDir dir;
      FormHarness harness(kExample);
      TVeskFrm& form = harness.Form();
      if (QLatin1String(language) == QLatin1String("en"))
        QTest::keyClick(harness.Find("Image2"), Qt::Key_Space);
      const QStringList tree = harness.Tree();
      for (int i = 0; i < tree.size(); ++i) {
        harness.Select(tree[i].trimmed());
        Save(form, folder, QStringLiteral("%1-%2-page").arg(QLatin1String(language)).arg(i));
      }
      // The focus on a flag, the menus, the status after a generation.
      harness.Select(tree[0].trimmed());
      harness.Type("VersionEdit", "10");
      harness.Tab();
      Save(form, folder, QStringLiteral("%1-flag-focus").arg(QLatin1String(language)));
      for (const char* menu : {"MenuDatei", "Hilfe1"}) {
        auto* popup = harness.Find<QMenu>(menu);
        form.menuBar()->setActiveAction(popup->menuAction());
        QTest::qWait(100);
        Save(form, folder, QStringLiteral("%1-%2").arg(QLatin1String(language), menu));
        popup->hide();
      }
      harness.dialogs.fileAnswers.push_back((dir / "DB12.awl").string());
      harness.Generate();
      Save(form, folder, QStringLiteral("%1-written").arg(QLatin1String(language)));

      // A rejected count, its message shown in a real box over the window.
      harness.ClearShown();
      harness.Type("ENumLogic", "abc");
      harness.Generate();
      QCOMPARE(harness.dialogs.shown.size(), std::size_t{1});
      const std::string message = harness.dialogs.shown[0].Text;
      QtDialogs dialogs;
      QTimer::singleShot(300, [&] {
        Save(form, folder, QStringLiteral("%1-message").arg(QLatin1String(language)));
        if (QWidget* box = QApplication::activeModalWidget())
          QTest::keyClick(box, Qt::Key_Escape);
      });
      dialogs.Error(message);
    }
  }
};

namespace {
TestRegistry::Entry entry("Screenshots", [] { return std::make_unique<ScreenshotsTest>(); });
}

}  // namespace korvane::test

#include "ScreenshotsTest.moc"
