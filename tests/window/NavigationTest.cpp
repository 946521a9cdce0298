/*
 * Drives the main window through a FormHarness built from the example configuration. It checks
 * that choosing a tree node, by selection or by arrow keys, switches the visible page and the
 * status text, that focus alone changes nothing, and that node texts cannot be renamed. Each slot
 * builds its own harness, so no selection or page carries over between slots. The registry entry
 * at the end makes the class reachable by its name.
 */
#include <QTest>
#include <QTreeWidget>

#include "FormHarness.h"
#include "TestRegistry.h"

namespace korvane::test {

// Selecting a node shows its page and puts its text into the status bar.
class NavigationTest : public QObject {
  Q_OBJECT

 private slots:
  void nodeShowsPage_data() {
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("page");
    // Each row pairs a node's displayed text with the object name of the page that selecting it
    // must show; the Nocken group node shows the page named EmptyPage.
    QTest::newRow("root") << "Datenbaustein"
                          << "TaShAllgem";
    QTest::newRow("cams") << "Nocken"
                          << "EmptyPage";
    QTest::newRow("angle-angle") << "Winkel-Winkel-Nocken"
                                 << "TaShNocke";
    QTest::newRow("angle-time") << "Winkel-Zeit-Nocken"
                                << "TaShATCam";
    QTest::newRow("direction") << "Richtungsnocken"
                               << "TaShNockRich";
    QTest::newRow("dead times") << "Totzeiten"
                                << "TaShTotz";
    QTest::newRow("logic") << "Logik"
                           << "TaShLogic";
    QTest::newRow("cam files") << "Nockendateien"
                               << "CamFilePage";
  }

  void nodeShowsPage() {
    QFETCH(QString, node);
    QFETCH(QString, page);
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    // Start from another page, so that every row shows a change.
    harness.Select(node == "Logik" ? "Totzeiten" : "Logik");
    harness.Select(node);
    QCOMPARE(harness.SelectedNodes(), QStringList{node});
    QCOMPARE(harness.CurrentPage(), page);
    QCOMPARE(harness.Status(), node);
    // Navigating must never open a dialog; the recording dialogs list every one shown.
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{0});
  }

  void keyboardMovesThroughTheTree() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    harness.Select("Datenbaustein");
    auto* tree = harness.Find<QTreeWidget>("TreeView");
    const QStringList expected = {
        "Nocken", "Winkel-Winkel-Nocken", "Winkel-Zeit-Nocken", "Richtungsnocken", "Totzeiten",
        "Logik",  "Nockendateien"};
    const QStringList pages = {"EmptyPage", "TaShNocke", "TaShATCam",  "TaShNockRich",
                               "TaShTotz",  "TaShLogic", "CamFilePage"};
    for (int i = 0; i < expected.size(); ++i) {
      // Starting at the root, each Down key moves one row in display order, so expected and pages
      // are paired by index; the third press, for example, reaches Winkel-Zeit-Nocken and
      // TaShATCam.
      QTest::keyClick(tree, Qt::Key_Down);
      QCOMPARE(harness.Status(), expected[i]);
      QCOMPARE(harness.CurrentPage(), pages[i]);
    }
  }

  void focusAloneSelectsNothing() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    harness.Find<QTreeWidget>("TreeView")->setFocus(Qt::TabFocusReason);
    QVERIFY(harness.SelectedNodes().isEmpty());
    QCOMPARE(harness.Status(), QString());
    QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShAllgem"));
  }

  void cannotEditNodeTexts() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    harness.Select("Logik");
    auto* tree = harness.Find<QTreeWidget>("TreeView");
    QTest::keyClick(tree, Qt::Key_F2);
    QTest::keyClicks(tree, "xyz");
    QTest::keyClick(tree, Qt::Key_Return);
    // Tree lines carry two leading spaces per level, so the first-level node still reads as two
    // spaces plus Logik after the attempt to rename it.
    QVERIFY(harness.Tree().contains(QStringLiteral("  Logik")));
  }
};

namespace {
TestRegistry::Entry entry("Navigation", [] { return std::make_unique<NavigationTest>(); });
}

}  // namespace korvane::test

#include "NavigationTest.moc"
