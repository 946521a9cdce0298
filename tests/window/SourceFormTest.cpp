#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "support/Files.h"

namespace korvane::test {

namespace {
const char* const kExample = KORVANE_SOURCE_DIR "/examples/config.ini";
const char* const kCams = KORVANE_SOURCE_DIR "/examples/cams.csv";

QStringList Informations(const FormHarness& harness) {
  QStringList texts;
  for (const RecordingDialogs::Shown& shown : harness.dialogs.shown) {
    if (shown.Kind == "information")
      texts << QString::fromLatin1(shown.Text.c_str());
  }
  return texts;
}
}  // namespace

// The general page's choice of the source form: STEP 7 (.awl) or TIA Portal (.db).
class SourceFormTest : public QObject {
  Q_OBJECT

 private slots:
  // The window writes the example's TIA form byte for byte as the batch run does.
  void windowWritesTheGoldenTiaFile() {
    TempDir dir;
    const auto window = dir / "window.db";
    FormHarness harness(kExample, {kCams, "/VERSION=1.00"});
    auto* box = harness.Find<QComboBox>("FormBox");
    QVERIFY(box != nullptr);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->itemText(0), QStringLiteral("STEP 7 / S7-300/400 (.awl)"));
    QCOMPARE(box->itemText(1), QStringLiteral("TIA Portal / S7-1200/1500 (.db)"));
    box->setCurrentIndex(1);
    harness.Form().WriteCountTexts(harness.State().Counts());
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back(window.string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    // The save dialog offers the TIA file type.
    QCOMPARE(harness.dialogs.fileDialogs.back().DefaultExtension, std::string("db"));
    QCOMPARE(harness.dialogs.fileDialogs.back().FileName, std::string("*.db"));
    QVERIFY(harness.dialogs.fileDialogs.back().Filter.find("*.db") != std::string::npos);
    // The window writes the version in its masked form, 1.0.
    std::string expected = ReadFile(std::string(KORVANE_SOURCE_DIR) + "/examples/cams.db");
    const std::string from = "VERSION : 1.00\r\n";
    expected.replace(expected.find(from), from.size(), "VERSION : 1.0\r\n");
    QCOMPARE(ReadFile(window), expected);
    // Where the block number goes is said after writing.
    const QStringList informations = Informations(harness);
    QCOMPARE(informations.size(), qsizetype{1});
    QVERIFY2(informations[0].contains(QStringLiteral("DB 01")), qPrintable(informations[0]));
  }

  // The choice is remembered in the settings; the next start shows it.
  void choiceIsRemembered() {
    TempDir dir;
    const std::string settings = (dir / "settings.ini").string();
    {
      FormHarness harness(kExample, {}, settings);
      harness.Find<QComboBox>("FormBox")->setCurrentIndex(1);
    }
    FormHarness again(kExample, {}, settings);
    QCOMPARE(again.Find<QComboBox>("FormBox")->currentIndex(), 1);
    again.Find<QComboBox>("FormBox")->setCurrentIndex(0);
    FormHarness third(kExample, {}, settings);
    QCOMPARE(third.Find<QComboBox>("FormBox")->currentIndex(), 0);
    // The command line's choice wins over the remembered one.
    FormHarness fourth(kExample, {"/FORMAT=TIA"}, settings);
    QCOMPARE(fourth.Find<QComboBox>("FormBox")->currentIndex(), 1);
  }

  // The suggested name follows the form: a file written as .awl is offered as .db.
  void suggestedNameFollowsTheForm() {
    TempDir dir;
    FormHarness harness(kExample);
    harness.Form().WriteCountTexts(harness.State().Counts());
    harness.dialogs.fileAnswers.push_back((dir / "block.awl").string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    harness.Find<QComboBox>("FormBox")->setCurrentIndex(1);
    harness.Generate();  // cancelled
    QCOMPARE(harness.dialogs.fileDialogs.back().FileName, std::string("block.db"));
    QVERIFY(harness.dialogs.fileDialogs.back().Filter.find("*.db") != std::string::npos);
    harness.Find<QComboBox>("FormBox")->setCurrentIndex(0);
    harness.Generate();  // cancelled
    QCOMPARE(harness.dialogs.fileDialogs.back().FileName, std::string("block.awl"));
    QCOMPARE(harness.dialogs.fileDialogs.back().DefaultExtension, std::string("awl"));
  }

  // TIA Portal's quoted block name takes blanks and more than eight characters.
  void tiaBlockNameRules() {
    TempDir dir;
    FormHarness harness(kExample);
    harness.Form().WriteCountTexts(harness.State().Counts());
    harness.Type("NameTEdit", QStringLiteral("Nocken Presse 1"));
    harness.ClearShown();
    harness.Generate();  // STL: refused before the dialog
    QCOMPARE(harness.Errors().size(), qsizetype{1});
    QVERIFY(harness.dialogs.fileDialogs.empty());
    harness.Find<QComboBox>("FormBox")->setCurrentIndex(1);
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back((dir / "x.db").string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    QVERIFY(ReadFile(dir / "x.db").rfind("DATA_BLOCK \"Nocken Presse 1\"\r\n", 0) == 0);
  }

  void labelNamesTheChoice() {
    FormHarness harness(kExample);
    QCOMPARE(harness.Find<QLabel>("FormLbl")->text().remove('&'), QStringLiteral("Quelle für"));
  }
};

namespace {
TestRegistry::Entry entry("SourceForm", [] { return std::make_unique<SourceFormTest>(); });
}

}  // namespace korvane::test

#include "SourceFormTest.moc"
