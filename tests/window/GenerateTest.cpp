/*
 * Drives the form's generate command and checks, case by case, which message appears, which page,
 * tree node and field end up in front, what file lands on disk, and what the status bar and
 * settings hold afterwards. Each slot builds a fresh FormHarness from the example configuration or
 * from a file written into a TempDir. Before calling Generate, a slot queues the save and confirm
 * answers in dialogs.fileAnswers and dialogs.confirmAnswers, then inspects dialogs.shown, Errors()
 * and the written file. ClearShown comes before Generate wherever dialogs are counted, so earlier
 * messages do not skew the count. The *_data functions feed rows to the slots of the same name,
 * and the registry entry at the end makes the class runnable.
 */
#include <filesystem>

#include <QAbstractSpinBox>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "platform/SettingsStore.h"
#include "support/Files.h"
#include "window/QtText.h"
#include "window/VeskForm.h"

namespace korvane::test {

namespace {
// The path is built by literal concatenation with the source-directory macro, so it points into
// the source tree. Tests that could change or damage the configuration copy it into a TempDir
// first.
const char* const kExample = KORVANE_SOURCE_DIR "/examples/config.ini";

// These texts are compared whole against Errors() or dialog text, so any change of wording in the
// form must be made here too, character for character.
const QString kBadNumber = QStringLiteral(
    "Die DB-Nummer ist nicht korrekt (1..65535). Bitte korrigieren Sie diesen Wert!");
const QString kBlankInName = QStringLiteral("Der DB-Name darf keine Leerzeichen enthalten!");
const QString kLongName = QStringLiteral(
    "Der DB-Name muss 1 bis 8 Zeichen lang sein. Bitte korrigieren Sie diesen Wert!");
const QString kGenerationFailed = QStringLiteral(
    "Es trat ein Fehler während des Erzeugens des Datenbausteins auf. Der Vorgang konnte nicht "
    "beendet werden!");
const QString kDeclined =
    QStringLiteral("Abbruch durch den Benutzer. Die Datei wurde nicht erzeugt!");
// Used as the %3 of NotCorrect for every count field in unreadableCounts, while the block number
// and the version bring their own ranges.
const QString kCountAllowed = QStringLiteral("eine ganze Zahl (0 lässt die Tabelle weg)");

// The expected success text: a fixed lead followed by path.string(), so the separators are those
// std::filesystem gives on the platform.
QString Written(const std::filesystem::path& path) {
  return QStringLiteral("Die Datei wurde erfolgreich erzeugt: ") +
         QString::fromStdString(path.string());
}

// %1 is the input's label, %2 the text as typed, %3 what is allowed. The three-argument arg
// substitutes in one pass, so a % inside the typed text is not expanded again. Example:
// NotCorrect("DB-Nummer", "abc", "1..65535") puts abc between the quotes.
QString NotCorrect(const QString& input, const QString& text, const QString& allowed) {
  return QStringLiteral(
             "Der Wert %1 ist nicht korrekt: \"%2\". Erlaubt ist %3. Bitte korrigieren "
             "Sie diesen Wert!")
      .arg(input, text, allowed);
}

// One error: the generation failed, and why (the failure's own text, which contains part).
bool FailedWithReason(const QStringList& errors, const QString& part) {
  // The error must be exactly one entry that starts with the failure text plus a blank line and
  // has something after it, so a bare failure with no reason is rejected. An empty part always
  // counts as contained, which leaves only this shape checked.
  const QString lead = kGenerationFailed + QStringLiteral("\r\n\r\n");
  if (errors.size() != 1 || !errors[0].startsWith(lead) || errors[0].size() == lead.size() ||
      !errors[0].contains(part)) {
    // Prints the actual list, because the QVERIFY around the call reports only false.
    qWarning() << errors;
    return false;
  }
  return true;
}

// Counts only the direct entries of folder, without recursion. It shows that no temporary or
// partial file was left behind. directory_iterator throws if folder does not exist.
std::size_t EntriesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
    ++count;
  return count;
}
}  // namespace

// The generate command: its checks, the output file and the reports.
class GenerateTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows with an empty message must pass. focus is the objectName expected to hold the focus after
  // a rejection. Some rows break two inputs at once to pin the order of the checks: number first,
  // then the blank in the name, then the name length.
  void checks_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("message");  // empty: the checks pass
    QTest::addColumn<QString>("focus");

    QTest::newRow("0") << "0"
                       << "NAME"
                       << "1.0" << kBadNumber << "DataBlockEdit";
    // One above 65535, so the rows 0, 65536, 1 and 65535 test both bounds from each side.
    QTest::newRow("65536") << "65536"
                           << "NAME"
                           << "1.0" << kBadNumber << "DataBlockEdit";
    QTest::newRow("-1") << "-1"
                        << "NAME"
                        << "1.0" << kBadNumber << "DataBlockEdit";
    QTest::newRow("65535") << "65535"
                           << "NAME"
                           << "1.0"
                           << ""
                           << "";
    QTest::newRow("1") << "1"
                       << "NAME"
                       << "1.0"
                       << ""
                       << "";
    // Both the number 0 and the blank in the name are wrong; the number's message must be the one
    // shown.
    QTest::newRow("number before name") << "0"
                                        << "AB CD"
                                        << "0.5" << kBadNumber << "DataBlockEdit";
    QTest::newRow("blank inside") << "5"
                                  << "AB CD"
                                  << "1.0" << kBlankInName << "NameTEdit";
    // Eleven characters with a blank: the blank message comes before the length message.
    QTest::newRow("blank before length") << "5"
                                         << "ABCDEF GHIJ"
                                         << "1.0" << kBlankInName << "NameTEdit";
    QTest::newRow("nine characters") << "5"
                                     << "ABCDEFGHI"
                                     << "1.0" << kLongName << "NameTEdit";
    QTest::newRow("empty name") << "5"
                                << ""
                                << "1.0" << kLongName << "NameTEdit";
    // Three blanks give the length message, not the blank message, so the name is trimmed before
    // it is checked for blanks.
    QTest::newRow("only blanks") << "5"
                                 << "   "
                                 << "1.0" << kLongName << "NameTEdit";
    // Twelve characters typed, eight after trimming, so it passes.
    QTest::newRow("trimmed eight") << "5"
                                   << "  ABCDEFGH  "
                                   << "1.0"
                                   << ""
                                   << "";
    QTest::newRow("name before version") << "5"
                                         << "ABCDEFGHI"
                                         << "0.5" << kLongName << "NameTEdit";
    // S7 takes 0 to 15 on each side of the point, so 0.x is a version like any other.
    QTest::newRow("0.5") << "5"
                         << "NAME"
                         << "05"
                         << ""
                         << "";
    // The version is typed as digits without a point. The expected texts " . " and "1. " in
    // textsThatDoNotConvert show the field reading back with a point between two positions.
    QTest::newRow("0.0") << "5"
                         << "NAME"
                         << "00"
                         << ""
                         << "";
    QTest::newRow("9.9") << "5"
                         << "NAME"
                         << "99"
                         << ""
                         << "";
    QTest::newRow("1.0") << "5"
                         << "NAME"
                         << "10"
                         << ""
                         << "";
  }

  // One harness, two runs of Generate: first on the page where the fields were typed, then after
  // moving to the Logik page. This way the same verdict is checked for page switching too.
  void checks() {
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    FormHarness harness(kExample);
    harness.Type("NameTEdit", name);
    harness.Type("VersionEdit", version);
    // The number last, with the focus still in its field when the menu is used.
    harness.Type("DataBlockEdit", number);
    // Clears what the harness has recorded so far, so dialogs.shown holds only what this Generate
    // shows.
    harness.ClearShown();
    harness.Generate();
    if (message.isEmpty()) {
      // Passed: the save dialog comes next, and cancelling it ends the command quietly.
      QCOMPARE(harness.dialogs.shown.size(), std::size_t{1});
      QCOMPARE(harness.dialogs.shown[0].Kind, std::string("save"));
    } else {
      QCOMPARE(harness.Errors(), QStringList{message});
      // The one dialog is the error itself, so no save dialog follows a rejection.
      QCOMPARE(harness.dialogs.shown.size(), std::size_t{1});
      QCOMPARE(harness.FocusName(), focus);
    }

    // Once more from another page: a rejection brings the general page back, and the
    // tree and the status bar name it.
    harness.Select("Logik");
    harness.ClearShown();
    harness.Generate();
    if (message.isEmpty()) {
      QCOMPARE(harness.dialogs.shown.size(), std::size_t{1});
      // No file answer is queued, so the save dialog ends the command and the Logik page stays in
      // front.
      QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShLogic"));
    } else {
      QCOMPARE(harness.Errors(), QStringList{message});
      QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShAllgem"));
      QCOMPARE(harness.SelectedNodes(), QStringList{"Datenbaustein"});
      QCOMPARE(harness.Status(), QStringLiteral("Datenbaustein"));
      QCOMPARE(harness.FocusName(), focus);
      // The node of the page left behind works again at once.
      harness.Select("Logik");
      QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShLogic"));
    }
  }

  // The texts here cannot be read as values at all, as opposed to the out-of-range values in
  // checks. "5 " shows that a trailing blank is not trimmed from the number, although the name is
  // trimmed.
  void textsThatDoNotConvert_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("focus");
    const QString number = QStringLiteral("DB-Nummer");
    QTest::newRow("empty number") << ""
                                  << "10" << NotCorrect(number, "", "1..65535") << "DataBlockEdit";
    QTest::newRow("letters") << "abc"
                             << "10" << NotCorrect(number, "abc", "1..65535") << "DataBlockEdit";
    QTest::newRow("trailing blank")
        << "5 "
        << "10" << NotCorrect(number, "5 ", "1..65535") << "DataBlockEdit";
    QTest::newRow("blank version")
        << "5"
        << "" << NotCorrect("Version", " . ", "0.0 .. 9.9") << "VersionEdit";
    QTest::newRow("minor missing")
        << "5"
        << "1" << NotCorrect("Version", "1. ", "0.0 .. 9.9") << "VersionEdit";
  }

  // Only one file answer is queued. The first Generate stops before the save dialog, so that
  // answer is still unused and is taken by the second Generate after the fields are corrected.
  void textsThatDoNotConvert() {
    QFETCH(QString, number);
    QFETCH(QString, version);
    QFETCH(QString, failure);
    QFETCH(QString, focus);
    TempDir dir;
    FormHarness harness(kExample);
    harness.dialogs.fileAnswers.push_back((dir / "out.awl").string());
    harness.Type("VersionEdit", version);
    harness.Type("DataBlockEdit", number);
    harness.Select("Logik");
    harness.ClearShown();
    harness.Generate();
    // One message that names the input, its text and what it may hold; nothing generated.
    QCOMPARE(harness.Errors(), QStringList{failure});
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{1});
    // The folder stays empty, so not even a partial out.awl exists after the rejection.
    QCOMPARE(EntriesIn(dir.Path()), std::size_t{0});
    QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShAllgem"));
    QCOMPARE(harness.SelectedNodes(), QStringList{"Datenbaustein"});
    QCOMPARE(harness.FocusName(), focus);
    // The window goes on working.
    harness.Type("DataBlockEdit", "5");
    harness.Type("VersionEdit", "10");
    harness.ClearShown();
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    QVERIFY(std::filesystem::exists(dir / "out.awl"));
  }

  // Each row gives the field's objectName, the text typed, the label used in the message, and the
  // tree node and page that own the field. The texts cover letters, empty, a trailing blank, a
  // decimal and negative numbers.
  void unreadableCounts_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("page");
    QTest::newRow("cams") << "maxNocke"
                          << "abc"
                          << "Anzahl Nocken"
                          << "Winkel-Winkel-Nocken"
                          << "TaShNocke";
    QTest::newRow("angle-time cams") << "eNumATCams"
                                     << ""
                                     << "Anzahl Winkel-Zeit-Nocken"
                                     << "Winkel-Zeit-Nocken"
                                     << "TaShATCam";
    QTest::newRow("direction outputs") << "EditFirstDir"
                                       << "x"
                                       << "Richtungsnocken"
                                       << "Richtungsnocken"
                                       << "TaShNockRich";
    QTest::newRow("dead times") << "ETotzeit"
                                << "5 "
                                << "Anzahl Totzeiten"
                                << "Totzeiten"
                                << "TaShTotz";
    QTest::newRow("logic") << "ENumLogic"
                           << "1.5"
                           << "Anzahl Logik-Datensätze"
                           << "Logik"
                           << "TaShLogic";

    // A negative count is no count either (it gave an empty table).
    QTest::newRow("negative cams") << "maxNocke"
                                   << "-5"
                                   << "Anzahl Nocken"
                                   << "Winkel-Winkel-Nocken"
                                   << "TaShNocke";
    QTest::newRow("negative logic") << "ENumLogic"
                                    << "-1"
                                    << "Anzahl Logik-Datensätze"
                                    << "Logik"
                                    << "TaShLogic";
  }

  // The form is expected to switch from the Datenbaustein node to the page of the bad count and
  // put the focus in that field.
  void unreadableCounts() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, input);
    QFETCH(QString, node);
    QFETCH(QString, page);
    FormHarness harness(kExample);
    // Type takes a char pointer. The temporary QByteArray lives until the end of the full
    // expression, so the pointer stays valid for the call.
    harness.Type(field.toLatin1().constData(), text);
    // Moves away from the field's page first, so the switch back to it is observable.
    harness.Select("Datenbaustein");
    harness.ClearShown();
    harness.Generate();
    // Before the save dialog: which input, which text, what is allowed, with its page.
    QCOMPARE(harness.Errors(), QStringList{NotCorrect(input, text, kCountAllowed)});
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{1});
    QCOMPARE(harness.CurrentPage(), page);
    QCOMPARE(harness.SelectedNodes(), QStringList{node});
    QCOMPARE(harness.Status(), node);
    QCOMPARE(harness.FocusName(), field);
  }

  // The configuration comes from ConfigText with this list. With it, five count texts of "abc" are
  // expected to be ignored: there is no error and the file is written to its end.
  void countsOfTablesNotDefinedAreNotChecked() {
    TempDir dir;
    WriteFile(dir / "config.ini", FormHarness::ConfigText({2, 5, 6, 13}));
    FormHarness harness((dir / "config.ini").string());
    CountTexts counts;
    // A chained assignment gives the same text to all five counts in one statement.
    counts.Cams = counts.AngleTimeCams = counts.DirectionOutputs = counts.Logic = counts.DeadTimes =
        "abc";
    harness.Form().WriteCountTexts(counts);
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back((dir / "out.awl").string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    // The CRLF-terminated last line shows the file was written completely, not cut off.
    QVERIFY(ReadFile(dir / "out.awl").ends_with("END_DATA_BLOCK\r\n"));
  }

  // The block number accepts a sign, leading blanks and hex with $ or 0x. Leaving the field
  // rewrites the text in decimal with at least two digits: "$1A" becomes 26, "5" becomes 05.
  void blockNumberAsLeavingTheFieldWritesIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("5") << "5"
                       << "05";
    QTest::newRow("+5") << "+5"
                        << "05";
    QTest::newRow("$1A") << "$1A"
                         << "26";
    QTest::newRow("0x10") << "0x10"
                          << "16";
    QTest::newRow("leading blank") << " 7"
                                   << "07";
    QTest::newRow("42") << "42"
                        << "42";
    QTest::newRow("65535") << "65535"
                           << "65535";
  }

  // Runs twice with a fresh harness each time. Run 0 generates with the focus still in the field;
  // run 1 presses Tab first and checks the rewritten text. Both files must be identical.
  void blockNumberAsLeavingTheFieldWritesIt() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    TempDir dir;
    std::string files[2];
    for (int leave = 0; leave < 2; ++leave) {
      FormHarness harness(kExample);
      harness.Type("DataBlockEdit", typed);
      if (leave == 1) {
        harness.Tab();
        QCOMPARE(harness.Find<QAbstractSpinBox>("DataBlockEdit")->text(), written);
      }
      // Separate names 0.awl and 1.awl, so the second run creates a new file and no overwrite
      // question is asked.
      const auto path = dir / (std::to_string(leave) + ".awl");
      harness.dialogs.fileAnswers.push_back(path.string());
      harness.Generate();
      QCOMPARE(harness.Errors(), QStringList());
      files[leave] = ReadFile(path);
    }
    // The same value gives the same file, whether or not the focus left the field.
    QVERIFY(files[0].starts_with("DATA_BLOCK DB " + written.toStdString() + "\r\n"));
    QCOMPARE(files[0], files[1]);
  }

  // No file answer is queued, so the options passed to the save dialog are recorded in fileDialogs
  // and the command then ends.
  void saveDialogSettings() {
    FormHarness harness(kExample);
    harness.Generate();
    QCOMPARE(harness.dialogs.fileDialogs.size(), std::size_t{1});
    const FileDialogOptions& options = harness.dialogs.fileDialogs[0];
    QCOMPARE(options.Title, std::string("Datenbaustein erzeugen"));
    // Description and pattern separated by a pipe, as in one filter string.
    QCOMPARE(options.Filter, std::string("Datenbausteine (*.awl)|*.awl"));
    // Lower case: "batch1" becomes the "batch1.awl" that the overwrite question knows.
    QCOMPARE(options.DefaultExtension, std::string("awl"));
    QCOMPARE(options.FileName, std::string("*.awl"));
    // Nothing remembered: the user's folder (Documents on Windows), never the current one.
    QCOMPARE(options.Folder, PathFromQString(QDir::toNativeSeparators(TVeskFrm::StartFolder())));
    QVERIFY(!TVeskFrm::StartFolder().isEmpty());
    QVERIFY(QFileInfo(TVeskFrm::StartFolder()).isDir());
  }

  // Three harnesses with separate settings: the first writes, the second reads the same settings
  // file as a restart, and the third gets a fresh file and cancels.
  void saveDialogOpensWhereTheLastFileWent() {
    TempDir settings;
    TempDir out;
    const std::string settingsFile = (settings / "settings.ini").string();
    {
      // The third argument is the settings file; the empty braces pass no extra input files, where
      // camRows passes cams.csv.
      FormHarness harness(kExample, {}, settingsFile);
      harness.dialogs.fileAnswers.push_back((out / "first.awl").string());
      harness.Generate();
      QCOMPARE(harness.Errors(), QStringList());
      // In the same run: the folder and the name of the last file.
      harness.Generate();
      const FileDialogOptions& again = harness.dialogs.fileDialogs.at(1);
      QCOMPARE(again.Folder, out.Path().string());
      QCOMPARE(again.FileName, std::string("first.awl"));
    }
    // After a restart: the folder, remembered in the settings file.
    FormHarness restarted(kExample, {}, settingsFile);
    restarted.Generate();
    const FileDialogOptions& options = restarted.dialogs.fileDialogs.at(0);
    QCOMPARE(options.Folder, out.Path().string());
    // After the restart only the folder is remembered; the name falls back to the pattern.
    QCOMPARE(options.FileName, std::string("*.awl"));
    QCOMPARE(TestSettings(settingsFile).Read(TVeskFrm::kOutputFolderValue), out.Path().string());
    // A cancelled or rejected generation remembers nothing.
    TempDir other;
    FormHarness third(kExample, {}, (other / "settings.ini").string());
    // Cancelled, because no answer is queued: the fresh settings file must have no output-folder
    // value, as has_value shows.
    third.Generate();
    QVERIFY(!TestSettings((other / "settings.ini").string())
                 .Read(TVeskFrm::kOutputFolderValue)
                 .has_value());
  }

  // A successful run sets the status tip to the success text. A later rejection must replace it
  // with the name of the page the error brings forward.
  void rejectedInputEndsTheStatusOfTheLastGeneration() {
    TempDir dir;
    FormHarness harness(kExample);
    harness.dialogs.fileAnswers.push_back((dir / "a.awl").string());
    harness.Generate();
    // The panel may shorten the text to its width; the tip holds all of it.
    QVERIFY(
        harness.StatusToolTip().startsWith(QStringLiteral("Die Datei wurde erfolgreich erzeugt")));
    harness.Type("NameTEdit", "AB CD");
    harness.Generate();
    // The same text as kBlankInName, written out.
    QCOMPARE(harness.Errors(), QStringList{"Der DB-Name darf keine Leerzeichen enthalten!"});
    QCOMPARE(harness.Status(), QStringLiteral("Datenbaustein"));
  }

  // The number is not typed, so the configuration's value is written as 01. The name is written
  // untrimmed: "NAME : " followed by the typed "  ABCDEFGH  " gives three blanks before the name.
  // Version 25 becomes 2.5.
  void newFile() {
    TempDir dir;
    const auto path = dir / "neu.awl";
    FormHarness harness(kExample);
    harness.Type("NameTEdit", "  ABCDEFGH  ");
    harness.Type("VersionEdit", "25");
    harness.Type("maxNocke", "3");
    harness.Select("Logik");
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    const std::string text = ReadFile(path);
    QVERIFY(
        text.starts_with("DATA_BLOCK DB 01\r\nNAME :   ABCDEFGH  \r\nVERSION : 2.5\r\n\r\n\r\n"));
    QVERIFY(text.ends_with("END_DATA_BLOCK\r\n"));
    // The state keeps the path written to, but no output lines once the file is written.
    QCOMPARE(harness.State().OutputFileName, path.string());
    QVERIFY(harness.State().OutputLines.empty());
    // The tree stays on the user's page; the status bar names the file written.
    QCOMPARE(harness.SelectedNodes(), QStringList{"Logik"});
    QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShLogic"));
    QCOMPARE(harness.StatusToolTip(), Written(path));
    QVERIFY(harness.Status().endsWith("neu.awl"));
    // The selection is not reset by a generation.
    QCOMPARE(harness.Included(7), std::vector<bool>{true});

    // Again: the success text stays, the file is the same.
    harness.dialogs.fileAnswers.push_back(path.string());
    // The file now exists, so a yes is queued for the overwrite question. The identical content
    // shows the output depends only on the inputs.
    harness.dialogs.confirmAnswers.push_back(true);
    harness.Generate();
    QCOMPARE(harness.StatusToolTip(), Written(path));
    QCOMPARE(ReadFile(path), text);
  }

  void existingFile_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }

  // shown.at(0) is the save dialog and shown.at(1) the overwrite question, whose text holds the
  // full path.
  void existingFile() {
    QFETCH(bool, replace);
    TempDir dir;
    const auto path = dir / "alt.awl";
    WriteFile(path, "old content");
    FormHarness harness(kExample);
    harness.Select("Logik");
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.dialogs.confirmAnswers.push_back(replace);
    harness.Generate();
    QCOMPARE(harness.dialogs.shown.at(1).Kind, std::string("confirm"));
    QCOMPARE(ToQString(harness.dialogs.shown.at(1).Text),
             QStringLiteral("Möchten Sie die vorhandene Datei ") +
                 QString::fromStdString(path.string()) + QStringLiteral(" ersetzen?"));
    if (replace) {
      QCOMPARE(harness.Errors(), QStringList());
      QVERIFY(ReadFile(path).starts_with("DATA_BLOCK DB 01\r\n"));
      QCOMPARE(harness.StatusToolTip(), Written(path));
    } else {
      // The user's own answer: an information, not an error.
      QCOMPARE(harness.Errors(), QStringList());
      // Declining ends with an information box. The old content stays, and the status returns to
      // the name of the page in front.
      QCOMPARE(harness.dialogs.shown.back().Kind, std::string("information"));
      QCOMPARE(ToQString(harness.dialogs.shown.back().Text), kDeclined);
      QCOMPARE(ReadFile(path), std::string("old content"));
      QCOMPARE(harness.Status(), QStringLiteral("Logik"));
      QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShLogic"));
    }
    // In both cases exactly one entry exists: replaced in place or left alone, with no temporary
    // or backup file beside it.
    QCOMPARE(EntriesIn(dir.Path()), std::size_t{1});
  }

  // A block file chosen where an input is would destroy it: refused before anything is
  // asked or written, also through a link.
  void inputsAreNeverOverwritten_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("input");
    QTest::newRow("configuration") << "config.ini"
                                   << "config.ini";
    QTest::newRow("cam file") << "cams.csv"
                              << "cams.csv";
#ifndef _WIN32  // links need rights that Windows gives few users
    // link.awl points to the copied config.ini. The expected message names the link as chosen and
    // config.ini as the input, so links are followed before the comparison.
    QTest::newRow("link to the configuration") << "link.awl"
                                               << "config.ini";
#endif
  }

  // The example config and cams are copied into the TempDir, so the refused write could never
  // reach the source tree.
  void inputsAreNeverOverwritten() {
    QFETCH(QString, chosen);
    QFETCH(QString, input);
    TempDir dir;
    const std::string config = ReadFile(kExample);
    const std::string cams = ReadFile(KORVANE_SOURCE_DIR "/examples/cams.csv");
    WriteFile(dir / "config.ini", config);
    WriteFile(dir / "cams.csv", cams);
#ifndef _WIN32
    // On Windows link.awl is a plain empty file with no row that uses it; it only keeps the entry
    // count at three on both platforms.
    std::filesystem::create_symlink(dir / "config.ini", dir / "link.awl");
#else
    WriteFile(dir / "link.awl", "");
#endif
    // The second constructor argument lists cam files read as inputs, so cams.csv counts as an
    // input too.
    FormHarness harness((dir / "config.ini").string(), {(dir / "cams.csv").string()});
    harness.ClearShown();
    const auto path = dir / chosen.toStdString();
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.Generate();
    QCOMPARE(harness.Errors(),
             QStringList{QStringLiteral("Die Datei \"%1\" ist die Eingabedatei \"%2\" und wird "
                                        "nicht überschrieben. Bitte wählen Sie eine andere Datei!")
                             .arg(QString::fromStdString(path.string()),
                                  QString::fromStdString((dir / input.toStdString()).string()))});
    // Only two dialogs: no overwrite question is asked, although the chosen file exists.
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{2});  // the save dialog, the error
    QCOMPARE(ReadFile(dir / "config.ini"), config);
    QCOMPARE(ReadFile(dir / "cams.csv"), cams);
    // config.ini, cams.csv and link.awl, with nothing added.
    QCOMPARE(EntriesIn(dir.Path()), std::size_t{3});
  }

  void failedGenerationLosesNothing_data() {
    QTest::addColumn<bool>("existing");
    QTest::newRow("new file") << false;
    QTest::newRow("existing file") << true;
  }

  // Generation fails after the save dialog. An existing file must keep its content, a new one must
  // not appear, and the window must be ready for a corrected run.
  void failedGenerationLosesNothing() {
    QFETCH(bool, existing);
    TempDir dir;
    const auto path = dir / "out.awl";
    if (existing)
      WriteFile(path, "old content");
    FormHarness harness(kExample);
    harness.Select("Logik");
    // Reads as a number, but the cam table would pass 32 bits.
    harness.Type("maxNocke", "2000000000");
    harness.Type("ENumLogic", "2");
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back(path.string());
    // The yes is used only when the file exists. In the new-file case no question is asked, and
    // the file still does not exist when the second run starts.
    harness.dialogs.confirmAnswers.push_back(true);
    harness.Generate();
    // An empty part checks only that the failure carries a reason of its own.
    QVERIFY(FailedWithReason(harness.Errors(), QString()));
    QCOMPARE(harness.Status(), QStringLiteral("Logik"));
    QVERIFY(harness.State().OutputLines.empty());
    if (existing) {
      QCOMPARE(ReadFile(path), std::string("old content"));
      QCOMPARE(EntriesIn(dir.Path()), std::size_t{1});
    } else {
      QCOMPARE(EntriesIn(dir.Path()), std::size_t{0});
    }
    // The tables were reset: a corrected count generates at once.
    harness.Form().WriteCountTexts(harness.State().Counts());
    harness.Type("maxNocke", "2");
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.dialogs.confirmAnswers.push_back(true);
    harness.Generate();
    // ClearShown is not called again, so the first failure is still listed. A size of one means
    // the second run added no error.
    QCOMPARE(harness.Errors().size(), 1);
    QVERIFY(ReadFile(path).ends_with("END_DATA_BLOCK\r\n"));
  }

  void warningsOfTheS7CheckAfterTheFileIsWritten() {
    TempDir dir;
    const auto config = dir / "odd.ini";
    const auto path = dir / "odd.awl";
    // Control is three bytes long; S7 makes it four.
    WriteFile(config,
              "[Options]\r\nLANGUAGE=DEUTSCH\r\nVersion=1.4\r\n[Tables]\r\nOffsets=1\r\n"
              "Control=5\r\n[Offsets]\r\nKind=WORD\r\nLength=WORD\r\nStart=WORD\r\n"
              "[Control]\r\nKind=WORD\r\nLength=WORD\r\nStart=WORD\r\nCommand=WORD\r\n"
              "Program=BYTE\r\n");
    // The configuration written above is the only input; no cam file is given.
    FormHarness harness(config.string());
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    QVERIFY(ReadFile(path).ends_with("END_DATA_BLOCK\r\n"));
    // The save dialog, then a warning after the file is already complete on disk.
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{2});
    QCOMPARE(harness.dialogs.shown[1].Kind, std::string("warning"));
    // The warning is a fixed lead, a blank line and the finding; the status tip counts the
    // findings, here one.
    QCOMPARE(
        ToQString(harness.dialogs.shown[1].Text),
        QStringLiteral("Der Datenbaustein wurde geschrieben. Die S7-Prüfung warnt:\r\n\r\n"
                       "S7-Prüfung, Zeile 15, OFFSETS.Control.Length: die Offset-Tabelle gibt "
                       "Control eine Länge von 3 Bytes, S7 legt es mit 4 Bytes an. Abhilfe: in "
                       "der config.ini im Abschnitt [Control] am Ende ein Füll-BYTE ergänzen "
                       "(S7 rundet jede STRUCT auf eine gerade Bytezahl auf)."));
    // The status bar names the file written also with warnings.
    QCOMPARE(harness.StatusToolTip(), QStringLiteral("Die Datei wurde mit 1 Warnung erzeugt: ") +
                                          QString::fromStdString(path.string()));
    // The text stays through a language switch, in the language switched to.
    QTest::mouseClick(harness.Find("Image2"), Qt::LeftButton);
    // After the Image2 click, the same tip must appear in English with the same count and path.
    QCOMPARE(harness.StatusToolTip(), QStringLiteral("File created with 1 warning: ") +
                                          QString::fromStdString(path.string()));
  }

  void camRowsBeyondALoweredCountAreNamed() {
    TempDir dir;
    const auto path = dir / "lowered.awl";
    // cams.csv supplies three angle-angle cam rows.
    FormHarness harness(kExample, {KORVANE_SOURCE_DIR "/examples/cams.csv"});
    harness.ClearShown();
    // Three cam rows read; the user keeps room for two.
    harness.Form().WriteCountTexts(harness.State().Counts());
    harness.Type("maxNocke", "2");
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    QVERIFY(ReadFile(path).ends_with("END_DATA_BLOCK\r\n"));
    // Not an error: the file is written, and a warning follows naming the row left out, row 5 of
    // cams.csv.
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{2});  // the save dialog, the warning
    QCOMPARE(harness.dialogs.shown[1].Kind, std::string("warning"));
    QCOMPARE(
        ToQString(harness.dialogs.shown[1].Text),
        QStringLiteral("Der Datenbaustein wurde ohne diese Nockenzeilen geschrieben:\r\n\r\n") +
            KORVANE_SOURCE_DIR
            "/examples/cams.csv: 1 ANGLEANGLECAM-Zeile steht nicht im "
            "Datenbaustein (Zeile 5); er hat nur Platz für 2 davon.");
    // The tip counts the rows left out, here one.
    QCOMPARE(harness.StatusToolTip(),
             QStringLiteral("Die Datei wurde ohne 1 Nockenzeile erzeugt: ") +
                 QString::fromStdString(path.string()));
  }

  void camValuesWithoutAMemberAreNamed() {
    TempDir dir;
    const auto path = dir / "renamed.awl";
    const auto config = dir / "config.ini";
    std::string text = ReadFile(kExample);
    const std::string members = "On=DWORD\r\nOff=DWORD";
    // find returns npos if the example lacks these two lines, and replace then throws
    // out_of_range, so the example must keep them exactly so.
    text.replace(text.find(members), members.size(), "Ein=DWORD\r\nAus=DWORD");
    WriteFile(config, text);
    FormHarness harness(config.string(), {KORVANE_SOURCE_DIR "/examples/cams.csv"});
    harness.ClearShown();
    harness.Form().WriteCountTexts(harness.State().Counts());
    harness.dialogs.fileAnswers.push_back(path.string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    QVERIFY(ReadFile(path).ends_with("END_DATA_BLOCK\r\n"));
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{2});  // the save dialog, the warning
    QCOMPARE(harness.dialogs.shown[1].Kind, std::string("warning"));
    const QString file = QStringLiteral(KORVANE_SOURCE_DIR "/examples/cams.csv");
    // One paragraph per missing member, separated by a blank line. Each names the file, the three
    // rows 3, 4 and 5, and the table lacking the member.
    QCOMPARE(ToQString(harness.dialogs.shown[1].Text),
             QStringLiteral("Der Datenbaustein wurde ohne diese Nockenwerte geschrieben:\r\n\r\n") +
                 file +
                 QStringLiteral(": Die On-Werte von 3 ANGLEANGLECAM-Zeilen stehen nicht im "
                                "Datenbaustein (Zeilen 3, 4, 5): Die Tabelle CamsMT hat kein "
                                "Element On.\r\n\r\n") +
                 file +
                 QStringLiteral(": Die Off-Werte von 3 ANGLEANGLECAM-Zeilen stehen nicht im "
                                "Datenbaustein (Zeilen 3, 4, 5): Die Tabelle CamsMT hat kein "
                                "Element Off."));
    QCOMPARE(harness.StatusToolTip(),
             QStringLiteral("Die Datei wurde ohne einige Nockenwerte erzeugt: ") +
                 QString::fromStdString(path.string()));
  }

  // The chosen file lies in a folder that does not exist. The failure must name the file, and the
  // folder must not be created.
  void folderThatCannotBeWritten() {
    TempDir dir;
    FormHarness harness(kExample);
    harness.dialogs.fileAnswers.push_back((dir / "missing" / "out.awl").string());
    harness.Generate();
    // The reason names the file, as the batch run's does.
    QVERIFY(FailedWithReason(harness.Errors(),
                             QString::fromStdString((dir / "missing" / "out.awl").string())));
    QVERIFY(!std::filesystem::exists(dir / "missing"));
  }

  // The exit action hides the form without showing any dialog.
  void exitClosesTheWindow() {
    FormHarness harness(kExample);
    harness.Find<QAction>("MenuBeenden")->trigger();
    QVERIFY(!harness.Form().isVisible());
    QCOMPARE(harness.dialogs.shown.size(), std::size_t{0});
  }
};

namespace {
// Registered at static initialisation under "Generate" with a factory. The anonymous namespace
// keeps this entry apart from the one of the same name in other test files.
TestRegistry::Entry entry("Generate", [] { return std::make_unique<GenerateTest>(); });
}

}  // namespace korvane::test

#include "GenerateTest.moc"
