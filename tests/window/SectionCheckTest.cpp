/*
 * Builds configurations that define only chosen numbered codes, in German or English, and checks
 * which sections are reported missing and in which order. It also checks which tree nodes the
 * window then leaves out. Each row lists the codes written, the language, the section labels
 * expected in the error messages, and the exact tree lines, indented two spaces per level. A
 * missing section can drop one node, several nodes or none, as the rows show. After every build
 * nothing is selected and the general page remains.
 */
#include <QTest>
#include <QTreeWidget>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "support/Files.h"

namespace korvane::test {

namespace {
QString SectionMessage(const QString& language, const QString& label) {
  // Only the exact text ENGLISH picks the English message; any other language gets the German one.
  if (language == "ENGLISH") {
    return QStringLiteral(
               "For the section %1, one or more definitions have not been found in the "
               "configuration file!")
        .arg(label);
  }
  return QStringLiteral(
             "Für den Abschnitt %1 ist eine oder sind mehrere Definitionen in der "
             "Konfigurationsdatei nicht gefunden worden!")
      .arg(label);
}

const QStringList kFullGermanTree = {
    QStringLiteral("Datenbaustein"),
    QStringLiteral("  Nocken"),
    QStringLiteral("    Winkel-Winkel-Nocken"),
    QStringLiteral("    Winkel-Zeit-Nocken"),
    QStringLiteral("    Richtungsnocken"),
    QStringLiteral("  Totzeiten"),
    QStringLiteral("  Logik"),
    QStringLiteral("  Nockendateien"),
};
}  // namespace

// The page tree and the check that the configuration defines every section's tables.
class SectionCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void sections_data() {
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("messageLabels");
    QTest::addColumn<QStringList>("tree");

    const QList<int> all = {2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15};
    // without copies all and removes each listed code; without({11, 12}), for example, gives 2 to
    // 8, 13 and 15.
    auto without = [&all](std::initializer_list<int> missing) {
      QList<int> codes = all;
      for (int code : missing)
        codes.removeAll(code);
      return codes;
    };
    // treeWithout drops only lines whose trimmed text equals the node, keeping the indentation of
    // the others.
    auto treeWithout = [](const QString& node) {
      QStringList tree = kFullGermanTree;
      tree.removeIf([&node](const QString& line) { return line.trimmed() == node; });
      return tree;
    };

    QTest::newRow("every code") << all << "DEUTSCH" << QStringList() << kFullGermanTree;
    // The direction page's input drives the code-15 table; code 8 has no input.
    QTest::newRow("without 8") << without({8}) << "DEUTSCH" << QStringList() << kFullGermanTree;
    // Of codes 8 and 15, only 15 decides the direction section: without it the Richtungsnocken
    // message appears and the node vanishes, while the row without 8 keeps everything.
    QTest::newRow("without 15") << without({15}) << "DEUTSCH" << QStringList{"Richtungsnocken"}
                                << treeWithout("Richtungsnocken");
    QTest::newRow("8 alone of the two")
        << QList<int>{2, 3, 4, 5, 6, 7, 8, 11, 12, 13} << "DEUTSCH"
        << QStringList{"Richtungsnocken"} << treeWithout("Richtungsnocken");
    QTest::newRow("15 alone of the two") << QList<int>{2, 3, 4, 5, 6, 7, 11, 12, 13, 15}
                                         << "DEUTSCH" << QStringList() << kFullGermanTree;
    QTest::newRow("7 without 3") << without({3}) << "DEUTSCH" << QStringList{"Winkel-Winkel-Nocken"}
                                 << treeWithout("Winkel-Winkel-Nocken");
    // A missing section may have no node of its own, so its message appears while the tree stays
    // full.
    QTest::newRow("without 13") << without({13}) << "DEUTSCH" << QStringList{"Prozessdaten"}
                                << kFullGermanTree;
    QTest::newRow("without 5") << without({5}) << "DEUTSCH" << QStringList{"Gerätesteuerung"}
                               << kFullGermanTree;
    QTest::newRow("without 11 and 12")
        << without({11, 12}) << "DEUTSCH" << QStringList{"Winkel-Zeit-Nocken", "Logik"}
        << QStringList{"Datenbaustein",       "  Nocken",    "    Winkel-Winkel-Nocken",
                       "    Richtungsnocken", "  Totzeiten", "  Nockendateien"};
    QTest::newRow("without 4") << without({4}) << "DEUTSCH" << QStringList{"Totzeiten"}
                               << treeWithout("Totzeiten");
    // With no codes the messages come in a fixed section order, and only the root, Nocken and
    // Nockendateien remain.
    QTest::newRow("none") << QList<int>() << "DEUTSCH"
                          << QStringList{"Prozessdaten",       "Winkel-Winkel-Nocken",
                                         "Winkel-Zeit-Nocken", "Richtungsnocken",
                                         "Totzeiten",          "Logik",
                                         "Gerätesteuerung"}
                          << QStringList{"Datenbaustein", "  Nocken", "  Nockendateien"};
    QTest::newRow("english without 15")
        << without({15}) << "ENGLISH" << QStringList{"Direction cams"}
        << QStringList{"Data block",   "  Cams",  "    Angle-angle cams", "    Angle-time cams",
                       "  Dead times", "  Logic", "  Cam files"};
  }

  void sections() {
    QFETCH(QList<int>, codes);
    QFETCH(QString, language);
    QFETCH(QStringList, messageLabels);
    QFETCH(QStringList, tree);

    TempDir dir;
    // ConfigText writes a configuration holding just these codes; the language goes in as Latin-1
    // bytes.
    WriteFile(dir / "config.ini",
              FormHarness::ConfigText(std::vector<int>(codes.begin(), codes.end()),
                                      language.toLatin1().constData()));
    FormHarness harness((dir / "config.ini").string());

    QStringList expected;
    for (const QString& label : messageLabels)
      expected << SectionMessage(language, label);
    QCOMPARE(harness.Errors(), expected);
    // Each error must come with exactly one shown dialog, so no other box appears during the
    // build.
    QCOMPARE(harness.dialogs.shown.size(), static_cast<std::size_t>(expected.size()));
    QCOMPARE(harness.Tree(), tree);
    QVERIFY(harness.TreeFullyExpanded());
    // Nothing is selected after a build; the general page stays.
    QVERIFY(harness.SelectedNodes().isEmpty());
    QCOMPARE(harness.Status(), QString());
    QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShAllgem"));
  }

  void exampleConfigurationIsComplete() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    QCOMPARE(harness.Errors(), QStringList());
    QCOMPARE(harness.Tree(), kFullGermanTree);
    auto* tree = harness.Find<QTreeWidget>("TreeView");
    // Every node visible: the root is expanded with all its descendants.
    int visible = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      if (!tree->visualItemRect(*it).isEmpty())
        ++visible;
    }
    // Eight items with a non-empty visual rectangle means each line of the full tree is on screen,
    // with none hidden in a collapsed parent.
    QCOMPARE(visible, 8);
  }
};

namespace {
TestRegistry::Entry entry("SectionCheck", [] { return std::make_unique<SectionCheckTest>(); });
}

}  // namespace korvane::test

#include "SectionCheckTest.moc"
