/*
 * Checks the rules that tie the general page's fields to the tables' Included flags, using a
 * FormHarness built on one shared configuration with one table per code in kAllCodes. Each test
 * builds a fresh harness, types into a field by key strokes, and reads back the field text, the
 * flags per code and the recorded dialogs. Each data function feeds rows to the test of the same
 * name, so one function covers many inputs. Further tests cover the name, block number and version
 * fields, and start-up counts written through WriteCountTexts.
 */
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "support/Files.h"

namespace korvane::test {

namespace {
// Eleven codes, each becoming one table in the shared configuration; the count rules and the
// direction rule all act on codes from this list.
const std::vector<int> kAllCodes = {2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15};
}

// The count fields switch the tables of their codes; the general page's fields.
class ChangeRulesTest : public QObject {
  Q_OBJECT

 private:
  // Lives as long as the test object, so the configuration written once stays on disk for every
  // test function.
  TempDir dir_;
  std::string config_;

 private slots:
  // QTest runs this once before the first test, so all tests read the same config_ file.
  void initTestCase() {
    config_ = (dir_ / "config.ini").string();
    WriteFile(config_, FormHarness::ConfigText(kAllCodes));
  }

  void fixedSelectionAtCreation() {
    FormHarness harness(config_);
    // The head of the table list is the offset table, which starts included.
    QVERIFY(harness.State().Tables.Head()->Included);
    for (int code : kAllCodes) {
      // At creation only codes 5 and 6 are switched on; every other code reads false.
      const bool on = code == 5 || code == 6;
      QCOMPARE(harness.Included(code), std::vector<bool>{on});
    }
  }

  void countRule_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("included");
    // Each count field is paired with the one code whose tables it switches.
    const struct {
      const char* Field;
      int Code;
    } fields[] = {{"maxNocke", 7}, {"eNumATCams", 11}, {"ETotzeit", 4}, {"ENumLogic", 12}};
    // Expected result per text: leading blanks, a plus sign and the "$" or "0x" hex prefixes are
    // accepted; zero, empty, negative, trailing blanks, letters and values too large such as
    // "$FFFFFFFF" or "99999999999" leave the code out.
    const struct {
      const char* Text;
      bool Included;
    } texts[] = {{"12", true},          {"1", true},   {"0", false},   {"", false},
                 {"abc", false},        {"-4", false}, {"5 ", false},  {" 5", true},
                 {"+5", true},          {"$1A", true}, {"0x1A", true}, {"$FFFFFFFF", false},
                 {"99999999999", false}};
    // The rows are the cross product, four fields times thirteen texts giving 52 rows named like
    // "maxNocke '12'".
    for (const auto& field : fields) {
      for (const auto& text : texts) {
        QTest::addRow("%s '%s'", field.Field, text.Text)
            << field.Field << field.Code << text.Text << text.Included;
      }
    }
  }

  void countRule() {
    QFETCH(QString, field);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, included);
    FormHarness harness(config_);
    // Start from the opposite state, so that the rule has to set it.
    harness.Type(field.toLatin1().constData(), included ? "0" : "7");
    // The text stays exactly as typed and no dialog appears, even for refused input; only the flag
    // changes.
    harness.Type(field.toLatin1().constData(), text);
    QCOMPARE(harness.Find<QLineEdit>(field.toLatin1().constData())->text(), text);
    QCOMPARE(harness.Included(code), std::vector<bool>{included});
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{0});
  }

  void camCountAlwaysClearsSingleturnCams_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("12") << "12";
    QTest::newRow("0") << "0";
    QTest::newRow("abc") << "abc";
  }

  void camCountAlwaysClearsSingleturnCams() {
    QFETCH(QString, text);
    FormHarness harness(config_);
    // The flag is set without any rule, so only the maxNocke rule can clear it.
    harness.SetIncludedDirectly(3, true);
    harness.Type("maxNocke", text);
    // Whatever is typed, valid or not, code 3 ends up false.
    QCOMPARE(harness.Included(3), std::vector<bool>{false});
  }

  void directionOutputs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("included");
    // Unlike the count fields, only the exact text "0" leaves code 15 out; "00", " 0", empty text
    // and letters all switch it on.
    QTest::newRow("0") << "0" << false;
    QTest::newRow("00") << "00" << true;
    QTest::newRow("blank 0") << " 0" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("x") << "x" << true;
    QTest::newRow("7") << "7" << true;
    QTest::newRow("-1") << "-1" << true;
  }

  void directionOutputs() {
    QFETCH(QString, text);
    QFETCH(bool, included);
    FormHarness harness(config_);
    // "1" first switches code 15 on so that the row's text must switch it off, and "0" does the
    // opposite.
    harness.Type("EditFirstDir", included ? "0" : "1");
    harness.Type("EditFirstDir", text);
    QCOMPARE(harness.Included(15), std::vector<bool>{included});
    // Code 8 is never switched on.
    QCOMPARE(harness.Included(8), std::vector<bool>{false});
  }

  void everyTableOfTheCode() {
    TempDir dir;
    // Two tables carry code 12, and code 4 appears once between them.
    WriteFile(dir / "config.ini", FormHarness::ConfigText({5, 6, 12, 4, 12}));
    FormHarness harness((dir / "config.ini").string());
    harness.Type("ENumLogic", "3");
    // Both code 12 tables follow the field, in list order; code 4 keeps its start-up false because
    // ETotzeit was not typed into.
    QCOMPARE(harness.Included(12), (std::vector<bool>{true, true}));
    QCOMPARE(harness.Included(4), std::vector<bool>{false});
  }

  void startUpCountsRunTheRules() {
    FormHarness harness(config_);
    CountTexts counts;
    counts.Cams = "4";
    counts.AngleTimeCams = "0";
    counts.DirectionOutputs = "7";
    counts.Logic = "0";
    counts.DeadTimes = "2";
    // Writing the counts fills the fields and runs the same rules as typing: "4", "7" and "2"
    // switch codes 7, 15 and 4 on, while the "0" counts leave 11 and 12 off.
    harness.Form().WriteCountTexts(counts);
    QCOMPARE(harness.Find<QLineEdit>("maxNocke")->text(), QStringLiteral("4"));
    QCOMPARE(harness.Find<QLineEdit>("EditFirstDir")->text(), QStringLiteral("7"));
    QCOMPARE(harness.Find<QLineEdit>("ETotzeit")->text(), QStringLiteral("2"));
    QCOMPARE(harness.Included(7), std::vector<bool>{true});
    QCOMPARE(harness.Included(15), std::vector<bool>{true});
    QCOMPARE(harness.Included(4), std::vector<bool>{true});
    QCOMPARE(harness.Included(11), std::vector<bool>{false});
    QCOMPARE(harness.Included(12), std::vector<bool>{false});
  }

  void unchangedTextRunsNoRule() {
    FormHarness harness(config_);
    // Set behind the window's back: writing the same "0" again must not touch it.
    harness.SetIncludedDirectly(7, true);
    // Code 3 is set too, since the maxNocke rule would clear it if that rule ran.
    harness.SetIncludedDirectly(3, true);
    harness.Form().WriteCountTexts(CountTexts{});
    QCOMPARE(harness.Included(7), std::vector<bool>{true});
    QCOMPARE(harness.Included(3), std::vector<bool>{true});
  }

  void nameFollowsTheField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("dbName");
    QTest::newRow("TEST") << "TEST" << QByteArray("TEST");
    QTest::newRow("blanks kept") << "  AB  " << QByteArray("  AB  ");
    // The name keeps one byte per character, so "ü" becomes a single byte.
    QTest::newRow("umlaut as one byte") << QString::fromUtf8("Müll") << QByteArray("M\xFCll");
    QTest::newRow("empty") << "" << QByteArray();
  }

  void nameFollowsTheField() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, dbName);
    FormHarness harness(config_);
    // The name before anything is typed.
    QCOMPARE(harness.State().DBName, std::string("OhneName"));
    harness.Type("NameTEdit", typed);
    // The text is taken as typed, blanks included; an empty field gives an empty name.
    QCOMPARE(QByteArray::fromStdString(harness.State().DBName), dbName);
  }

  void blockNumberOnLeaving_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // On leaving, single digits gain a leading zero after any sign ("5" to "05", "-5" to "-05"),
    // "$" hex shows as decimal ("$1A" to "26"), longer numbers stay, and text that is no number
    // stays untouched.
    QTest::newRow("5") << "5"
                       << "05";
    QTest::newRow("7") << "7"
                       << "07";
    QTest::newRow("42") << "42"
                        << "42";
    QTest::newRow("123") << "123"
                         << "123";
    QTest::newRow("-5") << "-5"
                        << "-05";
    QTest::newRow("0") << "0"
                       << "00";
    QTest::newRow("65536") << "65536"
                           << "65536";
    QTest::newRow("hex") << "$1A"
                         << "26";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letters") << "abc"
                             << "abc";
    QTest::newRow("trailing blank") << "5 "
                                    << "5 ";
  }

  void blockNumberOnLeaving() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    FormHarness harness(config_);
    harness.Type("DataBlockEdit", typed);
    auto* field = harness.Find<QAbstractSpinBox>("DataBlockEdit");
    // Before leaving, the field shows the text exactly as typed.
    QCOMPARE(field->text(), typed);
    // Tab moves the focus on to NameTEdit, and leaving is what triggers the reformatting.
    harness.Tab();
    QCOMPARE(harness.FocusName(), QStringLiteral("NameTEdit"));
    QCOMPARE(field->text(), shown);
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{0});
  }

  void openingAMenuIsNoExit() {
    FormHarness harness(config_);
    harness.Type("DataBlockEdit", "5");
    auto* field = harness.Find<QAbstractSpinBox>("DataBlockEdit");
    // A focus-out caused by a popup does not count as leaving, so "5" is not padded to "05".
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(field, &popup);
    QCOMPARE(field->text(), QStringLiteral("5"));
  }

  void spinArrowsStepWithinLimits_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");
    // The arrows step between 1 and 65535: "05" steps to "6" without padding, the ends stay put,
    // and "70000" with Down lands on 65535.
    QTest::newRow("up") << "05" << int(Qt::Key_Up) << "6";
    QTest::newRow("down") << "05" << int(Qt::Key_Down) << "4";
    QTest::newRow("top") << "65535" << int(Qt::Key_Up) << "65535";
    QTest::newRow("bottom") << "1" << int(Qt::Key_Down) << "1";
    QTest::newRow("above range") << "70000" << int(Qt::Key_Down) << "65535";
  }

  void spinArrowsStepWithinLimits() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, result);
    FormHarness harness(config_);
    harness.Type("DataBlockEdit", start);
    QTest::keyClick(harness.Find("DataBlockEdit"), static_cast<Qt::Key>(key));
    QCOMPARE(harness.Find<QAbstractSpinBox>("DataBlockEdit")->text(), result);
  }

  void versionField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // The field shows two digit slots around a point, with blanks for empty slots: "25" gives
    // "2.5", "3" gives "3. ", letters are refused and a third digit is dropped.
    QTest::newRow("two digits") << "25"
                                << "2.5";
    QTest::newRow("with point") << "2.5"
                                << "2.5";
    QTest::newRow("one digit") << "3"
                               << "3. ";
    QTest::newRow("nothing") << ""
                             << " . ";
    QTest::newRow("letters refused") << "ab"
                                     << " . ";
    QTest::newRow("at most three") << "987"
                                   << "9.8";
  }

  void versionField() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    FormHarness harness(config_);
    harness.Type("VersionEdit", typed);
    // displayText rather than text, so that the blanks of empty slots take part in the comparison.
    QCOMPARE(harness.Find<QLineEdit>("VersionEdit")->displayText(), text);
  }

  void versionFromTheCommandLine_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    // With no key the field shows "1.0"; a /VERSION key fills the same slots, so "12.5" shows only
    // "1" and non-digits leave " . ".
    QTest::newRow("default") << ""
                             << "1.0";
    QTest::newRow("2.1") << "/VERSION=2.1"
                         << "2.1";
    QTest::newRow("no digits") << "/VERSION=x.y"
                               << " . ";
    QTest::newRow("short") << "/VERSION=7"
                           << "7. ";
    QTest::newRow("two digit major") << "/VERSION=12.5"
                                     << "1. ";
  }

  void versionFromTheCommandLine() {
    QFETCH(QString, key);
    QFETCH(QString, shown);
    std::vector<std::string> arguments;
    if (!key.isEmpty())
      arguments.push_back(key.toStdString());
    // The arguments pass through command-line processing inside the harness before the window is
    // created.
    FormHarness harness(config_, arguments);
    QCOMPARE(harness.Find<QLineEdit>("VersionEdit")->displayText(), shown);
  }
};

namespace {
// Registers the test class under "ChangeRules" with a factory that builds a fresh instance.
TestRegistry::Entry entry("ChangeRules", [] { return std::make_unique<ChangeRulesTest>(); });
}

}  // namespace korvane::test

#include "ChangeRulesTest.moc"
