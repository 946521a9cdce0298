/*
 * Drives the form with the keyboard alone and checks where the focus lands and what each key does.
 * Each slot builds a fresh FormHarness on the example configuration. It then moves the focus with
 * Tab, Alt mnemonics or keys on the flags, and reads the result back through the harness's focus
 * name, state and found widgets. Press sends a key to whichever widget holds the focus at that
 * moment, so every Press depends on an earlier step having placed the focus. A static entry at the
 * end registers the test object with TestRegistry under the name Keyboard.
 */
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "FormHarness.h"
#include "TestRegistry.h"

namespace korvane::test {

namespace {
// Built by string-literal concatenation with KORVANE_SOURCE_DIR at compile time, so the example is
// found in the source tree wherever the test runs.
const char* const kExample = KORVANE_SOURCE_DIR "/examples/config.ini";

// Sends the key to the widget that has the focus now, where a real key press would go; it fails
// the check when no widget has the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus != nullptr);
  QTest::keyClick(focus, key, modifiers);
}
}  // namespace

// Every command without a mouse: flags, mnemonics, menus and their shortcuts.
class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Typing into VersionEdit puts the focus there, so the Tab order under test starts at the
  // version field: version, FormBox, then the German and the British flag.
  void flagsTakeTheFocusAndSwitch() {
    FormHarness harness(kExample);
    harness.Type("VersionEdit", "12");
    harness.Tab();
    // The source form's choice stands below the version.
    QCOMPARE(harness.FocusName(), QStringLiteral("FormBox"));
    harness.Tab();
    QCOMPARE(harness.FocusName(), QStringLiteral("Image1"));
    harness.Tab();
    QCOMPARE(harness.FocusName(), QStringLiteral("Image2"));
    // Space on the focused British flag switches to English. The File menu title is checked to
    // show that the catalogue texts were rebuilt, not only the state.
    Press(Qt::Key_Space);
    QCOMPARE(harness.State().Language.LangCode, 'E');
    QCOMPARE(harness.Find<QMenu>("MenuDatei")->title(), QStringLiteral("&File"));
    // Shift+Tab is sent to the form itself rather than through Press, and it must still move the
    // focus back to the German flag.
    QTest::keyClick(&harness.Form(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(harness.FocusName(), QStringLiteral("Image1"));
    // Return activates the focused flag just as Space does.
    Press(Qt::Key_Return);
    QCOMPARE(harness.State().Language.LangCode, 'D');
    QCOMPARE(harness.Find<QMenu>("MenuDatei")->title(), QStringLiteral("&Datei"));
    // The focus stays on the flag that was used.
    QCOMPARE(harness.FocusName(), QStringLiteral("Image1"));
  }

  // Each row names a language, a tree node whose page holds the field, the Alt letter of the
  // label's mnemonic and the object name the focus must reach. Alt+A and Alt+N appear on several
  // pages; the rows require each press to reach the field of the page that is shown.
  void labelMnemonicsFocusTheirInputs_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    // The row name is the label text with its mnemonic marked. The key goes in as int because the
    // column is declared int, and the test casts it back to Qt::Key.
    QTest::newRow("Data-&Block") << "D"
                                 << "Datenbaustein" << int(Qt::Key_B) << "DataBlockEdit";
    QTest::newRow("&Name") << "D"
                           << "Datenbaustein" << int(Qt::Key_N) << "NameTEdit";
    QTest::newRow("&Version") << "D"
                              << "Datenbaustein" << int(Qt::Key_V) << "VersionEdit";
    QTest::newRow("&Quelle fÃ¼r") << "D"
                                  << "Datenbaustein" << int(Qt::Key_Q) << "FormBox";
    QTest::newRow("&Source for") << "E"
                                 << "Data block" << int(Qt::Key_S) << "FormBox";
    QTest::newRow("&Anzahl Nocken") << "D"
                                    << "Winkel-Winkel-Nocken" << int(Qt::Key_A) << "maxNocke";
    QTest::newRow("&Anzahl Winkel-Zeit-Nocken")
        << "D"
        << "Winkel-Zeit-Nocken" << int(Qt::Key_A) << "eNumATCams";
    QTest::newRow("&Letzter Ausgang") << "D"
                                      << "Richtungsnocken" << int(Qt::Key_L) << "EditFirstDir";
    QTest::newRow("&Anzahl Totzeiten") << "D"
                                       << "Totzeiten" << int(Qt::Key_A) << "ETotzeit";
    QTest::newRow("&Anzahl Logik") << "D"
                                   << "Logik" << int(Qt::Key_A) << "ENumLogic";
    QTest::newRow("&Number of cams") << "E"
                                     << "Angle-angle cams" << int(Qt::Key_N) << "maxNocke";
    QTest::newRow("&Number of dead times") << "E"
                                           << "Dead times" << int(Qt::Key_N) << "ETotzeit";
    QTest::newRow("&Name, English") << "E"
                                    << "Data block" << int(Qt::Key_N) << "NameTEdit";
  }

  void labelMnemonicsFocusTheirInputs() {
    QFETCH(QString, language);
    QFETCH(QString, node);
    QFETCH(int, key);
    QFETCH(QString, field);
    FormHarness harness(kExample);
    // English rows press Space on the British flag directly, without giving it the focus first.
    // The node names in those rows are therefore English tree texts.
    if (language == "E")
      QTest::keyClick(harness.Find("Image2"), Qt::Key_Space);
    harness.Select(node);
    // Selecting a node must leave the focus in the tree, so the Alt key starts from the same place
    // in every row.
    QCOMPARE(harness.FocusName(), QStringLiteral("TreeView"));
    Press(static_cast<Qt::Key>(key), Qt::AltModifier);
    QCOMPARE(harness.FocusName(), field);
  }

  // Each listed field needs a label whose buddy it is, and that label's text must hold exactly one
  // '&'. A count of zero means no mnemonic; the field name is the failure message.
  void everyInputHasALabelWithAMnemonic() {
    FormHarness harness(kExample);
    for (const char* field : {"DataBlockEdit", "NameTEdit", "VersionEdit", "maxNocke", "eNumATCams",
                              "EditFirstDir", "ETotzeit", "ENumLogic"}) {
      const QLabel* buddyLabel = nullptr;
      // Scans every label of the form. If several labels share the buddy, the last one found is
      // the one checked.
      for (const QLabel* label : harness.Form().findChildren<QLabel*>()) {
        if (label->buddy() == harness.Find(field))
          buddyLabel = label;
      }
      QVERIFY2(buddyLabel != nullptr, field);
      QVERIFY2(buddyLabel->text().count(QLatin1Char('&')) == 1, field);
    }
  }

  // The two shortcuts are checked as key sequences first. Then Alt+H, pressed while the tree has
  // the focus after Logik is selected, must open the Help menu, found as the application's active
  // popup.
  void menusAndShortcuts() {
    FormHarness harness(kExample);
    QCOMPARE(harness.Find<QMenu>("Hilfe1")->title(), QStringLiteral("&Hilfe"));
    QCOMPARE(harness.Find<QAction>("MenuErzeugen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(harness.Find<QAction>("Hilfe2")->shortcut(), QKeySequence(Qt::Key_F1));
    harness.Select("Logik");
    Press(Qt::Key_H, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->objectName(), QStringLiteral("Hilfe1"));
    // Escape closes the popup so that the Ctrl+S below reaches the form and not the menu.
    QTest::keyClick(menu, Qt::Key_Escape);
    // Ctrl+S from anywhere runs the generate command: the save dialog is asked for.
    harness.ClearShown();
    Press(Qt::Key_S, Qt::ControlModifier);
    // Exactly one recorded file dialog shows that the shortcut reached the generate command.
    QCOMPARE(harness.dialogs.fileDialogs.size(), std::size_t{1});
  }
};

namespace {
// Registers at static initialisation; the factory lambda builds a fresh KeyboardTest each time it
// is called.
TestRegistry::Entry entry("Keyboard", [] { return std::make_unique<KeyboardTest>(); });
}

}  // namespace korvane::test

#include "KeyboardTest.moc"
