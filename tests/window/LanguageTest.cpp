/*
 * Checks what the two flags change and what they keep. The changes cover menu, label and hint
 * texts, the navigation tree, the frame shadows around the flags, later error and status messages,
 * and the language remembered for the next start. Each slot builds its own FormHarness, either on
 * the example configuration or on one written into a TempDir by FormHarness::ConfigText, whose
 * optional second argument names the configuration's LANGUAGE. The harness records the dialogs it
 * shows and answers file dialogs from a queue. For that reason each message check follows
 * ClearShown, and each generation that must reach the file is preceded by a pushed answer.
 */
#include <QAbstractSpinBox>
#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "support/Files.h"
#include "window/AboutDialog.h"
#include "window/FlagImage.h"
#include "window/QtText.h"
#include "window/VeskForm.h"

namespace korvane::test {

namespace {
// Expected tree text, one string per node, indented two spaces per level. Both lists have the same
// shape, so a switch can be checked as a change of texts alone.
const QStringList kEnglishTree = {
    "Data block",   "  Cams",  "    Angle-angle cams", "    Angle-time cams", "    Direction cams",
    "  Dead times", "  Logic", "  Cam files",
};
const QStringList kGermanTree = {
    "Datenbaustein",
    "  Nocken",
    "    Winkel-Winkel-Nocken",
    "    Winkel-Zeit-Nocken",
    "    Richtungsnocken",
    "  Totzeiten",
    "  Logik",
    "  Nockendateien",
};

// Switches the language the way a user does, with a left click on the named flag widget.
void Click(FormHarness& harness, const char* flag) {
  QTest::mouseClick(harness.Find(flag), Qt::LeftButton);
}
}  // namespace

// The flags switch every catalogue text, rebuild the tree and change later messages.
class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // Page, selection and two field values are set before the switch, so the checks after it can
  // show that the switch keeps them.
  void englishFlag() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    harness.Select("Logik");
    harness.Type("ENumLogic", "3");
    harness.Type("NameTEdit", "TEST");
    Click(harness, "Image2");

    QCOMPARE(harness.State().Language.LangCode, 'E');
    // The window title stays the configuration path in native separators; the switch does not
    // touch it.
    QCOMPARE(harness.Form().windowTitle(),
             QDir::toNativeSeparators(QStringLiteral(KORVANE_SOURCE_DIR "/examples/config.ini")));
    QCOMPARE(harness.Find<QAction>("MenuOeffnen")->text(), QStringLiteral("&Open configuration…"));
    QCOMPARE(harness.Find<QAction>("MenuImport")->text(), QStringLiteral("&Import cam files…"));
    QCOMPARE(harness.Find<QAction>("MenuNeuLaden")->text(), QStringLiteral("Re&load"));
    QCOMPARE(harness.Find<QMenu>("MenuZuletzt")->title(), QStringLiteral("&Recent configurations"));
    QCOMPARE(harness.Find<QMenu>("MenuDatei")->title(), QStringLiteral("&File"));
    QCOMPARE(harness.Find<QAction>("MenuErzeugen")->text(), QStringLiteral("&Create DB"));
    QCOMPARE(harness.Find<QAction>("MenuBeenden")->text(), QStringLiteral("E&xit"));
    QCOMPARE(harness.Find<QMenu>("Hilfe1")->title(), QStringLiteral("&Help"));
    QCOMPARE(harness.Find<QAction>("Hilfe2")->text(), QStringLiteral("&Help"));
    QCOMPARE(harness.Find<QAction>("MenuDokumentation")->text(),
             QStringLiteral("&Documentation (PDF)"));
    // The hints follow the language too.
    QCOMPARE(harness.Find<QAction>("MenuErzeugen")->toolTip(),
             QStringLiteral("Create the data block"));
    // Label object names paired with the English texts they must carry, as UTF-8 literals
    // converted at the comparison.
    const struct {
      const char* Label;
      const char* Text;
    } labels[] = {
        {"DataBlockLbl", "D&B number"},
        {"Label1", "&Number of cams"},
        {"Label3", "&Number of dead times"},
        {"lNumLogic", "&Number of logic records"},
        {"lNumATCams", "&Number of angle-time cams"},
        {"lFirstDir", "&Last output with direction cams"},
        {"Label10", "Enter how much memory is to be reserved for cams."},
    };
    for (const auto& [label, text] : labels)
      QCOMPARE(harness.Find<QLabel>(label)->text(), QString::fromUtf8(text));
    QCOMPARE(harness.Tree(), kEnglishTree);
    QVERIFY(harness.TreeFullyExpanded());
    // English is in force, so the British flag's frame is lowered and the German flag's frame is
    // raised.
    QCOMPARE(harness.Find<QFrame>("Bevel1")->frameShadow(), QFrame::Raised);
    QCOMPARE(harness.Find<QFrame>("Bevel2")->frameShadow(), QFrame::Sunken);

    // Page, fields and selection are left as they were; node and status bar speak English.
    QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShLogic"));
    QCOMPARE(harness.SelectedNodes(), QStringList{"Logic"});
    QCOMPARE(harness.Status(), QStringLiteral("Logic"));
    QCOMPARE(harness.Find<QLineEdit>("ENumLogic")->text(), QStringLiteral("3"));
    QCOMPARE(harness.Find<QLineEdit>("NameTEdit")->text(), QStringLiteral("TEST"));
    QCOMPARE(harness.Included(12), std::vector<bool>{true});

    // Navigation compares with the English texts now.
    harness.Select("Dead times");
    // Selecting by the English text reaches the dead-time page, so the node lookup follows the
    // current language.
    QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShTotz"));
    QCOMPARE(harness.Status(), QStringLiteral("Dead times"));

    // Later messages speak English, the save dialog keeps its German title.
    harness.ClearShown();
    // A blank inside the name stops the generation with the English message.
    harness.Type("NameTEdit", "AB CD");
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList{"The DB name must not contain blanks!"});

    harness.ClearShown();
    TempDir dir;
    harness.Type("NameTEdit", "TEST");
    // A non-numeric count stops the generation with a message that quotes the English field label
    // and the rejected text.
    harness.Type("maxNocke", "abc");
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList{"The value Number of cams is not correct: \"abc\". "
                                           "Allowed is a whole number (0 leaves the table out). "
                                           "Please correct this value!"});

    harness.ClearShown();
    // A count whose table passes 32 bits fails inside the generation.
    harness.Type("maxNocke", "2000000000");
    // The queued answer is what the save dialog returns, so the generation gets past the dialog to
    // the table check.
    harness.dialogs.fileAnswers.push_back((dir / "x.awl").string());
    harness.Generate();
    // The recorded save dialog carries this title and a filter in description|pattern form.
    QCOMPARE(harness.dialogs.fileDialogs.at(0).Title, std::string("Create the data block"));
    QCOMPARE(harness.dialogs.fileDialogs.at(0).Filter, std::string("Data blocks (*.awl)|*.awl"));
    // The table error is wrapped in the general failure text, separated from it by two CRLF pairs.
    QCOMPARE(harness.Errors(),
             QStringList{"An error occurred while the data block was being created. The operation "
                         "could not be completed!\r\n\r\nTable Cams: 2000000000 records of 6 "
                         "bytes exceed the size a data block can address."});

    harness.ClearShown();
    // With a small count the generation succeeds, and the status panel's tooltip names the created
    // file.
    harness.Type("maxNocke", "2");
    harness.dialogs.fileAnswers.push_back((dir / "x.awl").string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    QCOMPARE(harness.StatusToolTip(),
             QStringLiteral("File created: ") + QString::fromStdString((dir / "x.awl").string()));
    // A file that holds this very block is not asked about; one that holds no block is.
    WriteFile(dir / "x.awl", "old content");
    harness.dialogs.fileAnswers.push_back((dir / "x.awl").string());
    harness.Generate();
    // The confirmation is the second-to-last dialog shown; the last is the information shown after
    // it.
    const auto& confirm = harness.dialogs.shown.at(harness.dialogs.shown.size() - 2);
    QCOMPARE(confirm.Kind, std::string("confirm"));
    QCOMPARE(ToQString(confirm.Text), QStringLiteral("Replace the existing file ") +
                                          QString::fromStdString((dir / "x.awl").string()) +
                                          QStringLiteral("?"));
    // The run ends as a cancel: no error, only the information that nothing was created.
    QCOMPARE(harness.Errors(), QStringList());
    QCOMPARE(harness.dialogs.shown.back().Kind, std::string("information"));
    QCOMPARE(ToQString(harness.dialogs.shown.back().Text),
             QStringLiteral("Cancelled by the user. The file has not been created!"));
  }

  // The written configuration names ENGLISH, so the window opens in English. The German flag must
  // then restore the German tree and texts and swap the frame shadows.
  void germanFlagSwitchesBack() {
    TempDir dir;
    WriteFile(dir / "config.ini",
              FormHarness::ConfigText({2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15}, "ENGLISH"));
    FormHarness harness((dir / "config.ini").string());
    QCOMPARE(harness.Tree(), kEnglishTree);
    QCOMPARE(harness.Find<QFrame>("Bevel1")->frameShadow(), QFrame::Raised);
    Click(harness, "Image1");
    QCOMPARE(harness.State().Language.LangCode, 'D');
    QCOMPARE(harness.Tree(), kGermanTree);
    QCOMPARE(harness.Find<QMenu>("MenuDatei")->title(), QStringLiteral("&Datei"));
    QCOMPARE(harness.Find<QLabel>("lNumLogic")->text(), QStringLiteral("&Anzahl Logik-Datensätze"));
    QCOMPARE(harness.Find<QFrame>("Bevel1")->frameShadow(), QFrame::Sunken);
    QCOMPARE(harness.Find<QFrame>("Bevel2")->frameShadow(), QFrame::Raised);
  }

  // The language chosen with the flags is the user's: the next start opens in it, over the
  // configuration's (the example names none: the system's, German here). Choosing the
  // configuration's language again drops the choice.
  void flagChoiceKeptForTheNextStart() {
    // The settings file lives in its own TempDir. Each harness in a block is destroyed at the
    // closing brace before the next one reads the file.
    TempDir settings;
    const std::string settingsFile = (settings / "settings.ini").string();
    {
      FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini", {}, settingsFile);
      QCOMPARE(harness.State().Language.LangCode, 'D');
      Click(harness, "Image2");
    }
    {
      FormHarness restarted(KORVANE_SOURCE_DIR "/examples/config.ini", {}, settingsFile);
      // The second start takes the flag choice from the settings file over the system's German.
      QCOMPARE(restarted.State().Language.LangCode, 'E');
      QCOMPARE(restarted.Find<QMenu>("MenuDatei")->title(), QStringLiteral("&File"));
      // Choosing German, which the system gives anyway, removes the stored choice.
      Click(restarted, "Image1");
    }
    FormHarness again(KORVANE_SOURCE_DIR "/examples/config.ini", {}, settingsFile);
    QCOMPARE(again.State().Language.LangCode, 'D');
    // After the third start the source is the system again, and the settings file holds no
    // language value at all.
    QCOMPARE(again.State().Languages.Why(), LanguageRule::Source::kSystem);
    QVERIFY(!TestSettings(settingsFile).Read(TVeskFrm::kLanguageValue).has_value());
  }

  // Help > About says which language is in force and why: the system's, the
  // configuration's LANGUAGE=, or the user's flag.
  void aboutSaysWhichLanguageAndWhy() {
    TempDir dir;
    WriteFile(dir / "english.ini",
              FormHarness::ConfigText({2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15}, "ENGLISH"));
    // Triggers the About action, reads the heading label and closes the dialog. It returns an
    // empty string when no About dialog is found, so the checks below fail with that text.
    const auto heading = [](FormHarness& harness) {
      harness.Find<QAction>("MenuInfo")->trigger();
      auto* about = harness.Form().findChild<AboutDialog*>(QStringLiteral("AboutDialog"));
      const QString text = about == nullptr
                               ? QString()
                               : about->findChild<QLabel*>(QStringLiteral("AboutHeading"))->text();
      if (about != nullptr)
        about->close();
      return text;
    };
    {
      // LC_ALL is changed only around the construction, so the system language read at startup is
      // English. The previous value is put back right after.
      const QByteArray system = qgetenv("LC_ALL");
      qputenv("LC_ALL", "C.UTF-8");
      FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
      qputenv("LC_ALL", system);
      QCOMPARE(harness.Tree(), kEnglishTree);
      const QString text = heading(harness);
      QVERIFY2(text.contains(QStringLiteral("Copyright (C) Tessaro. All rights reserved.")),
               qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("Language: English, the system's language (")),
               qPrintable(text));
    }
    {
      const std::string settingsFile = (dir / "settings.ini").string();
      // english.ini names ENGLISH, so the heading must credit the configuration's LANGUAGE=.
      FormHarness harness((dir / "english.ini").string(), {}, settingsFile);
      const QString text = heading(harness);
      QVERIFY2(text.contains(QStringLiteral("Language: English, as LANGUAGE= in ") +
                             QString::fromStdString((dir / "english.ini").string()) +
                             QStringLiteral(" names it.")),
               qPrintable(text));
      // Picking German against the configuration's English counts as the user's choice. It reaches
      // the settings file at once, since `again` is built while the first harness still exists.
      Click(harness, "Image1");
      QCOMPARE(harness.State().Languages.Why(), LanguageRule::Source::kUser);
      FormHarness again((dir / "english.ini").string(), {}, settingsFile);
      const QString chosen = heading(again);
      QVERIFY2(chosen.contains(QStringLiteral("Sprache: Deutsch, mit der Flagge gew\u00E4hlt")),
               qPrintable(chosen));
      // The heading is German throughout, down to the licence wording.
      QVERIFY2(chosen.contains(QStringLiteral("Lizenzen")), qPrintable(chosen));
    }
  }

  // The configuration lacks the definitions for the direction cams. Opening shows one message
  // about them, in German, the window's language.
  void sectionMessagesOnceInTheLanguageOfTheWindow() {
    TempDir dir;
    WriteFile(dir / "config.ini", FormHarness::ConfigText({2, 3, 4, 5, 6, 7, 8, 11, 12, 13}));
    FormHarness harness((dir / "config.ini").string());
    QCOMPARE(harness.Errors(),
             QStringList{"Für den Abschnitt Richtungsnocken ist eine oder sind mehrere "
                         "Definitionen in der Konfigurationsdatei nicht gefunden worden!"});
    // The configuration has not changed: a switch rebuilds the same tree without a word.
    for (const char* flag : {"Image2", "Image2", "Image1"}) {
      // The second Image2 clicks the flag already in force; that too must show no dialog.
      harness.ClearShown();
      Click(harness, flag);
      QCOMPARE(harness.dialogs.shown.size(), std::size_t{0});
      // Seven nodes, one fewer than the full tree, after every switch.
      QCOMPARE(harness.Tree().size(), 7);
    }

    WriteFile(dir / "english.ini",
              FormHarness::ConfigText({2, 3, 4, 5, 6, 7, 8, 11, 12, 13}, "ENGLISH"));
    // A window that opens in English reports the same gap once, in English.
    FormHarness english((dir / "english.ini").string());
    QCOMPARE(english.Errors(),
             QStringList{"For the section Direction cams, one or more definitions have not been "
                         "found in the configuration file!"});
  }

  void statusBarFollowsTheSwitch() {
    TempDir dir;
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    harness.Select("Totzeiten");
    // The switch keeps the selected node and renames it in both the status bar and the tree.
    Click(harness, "Image2");
    QCOMPARE(harness.Status(), QStringLiteral("Dead times"));
    QCOMPARE(harness.SelectedNodes(), QStringList{"Dead times"});
    Click(harness, "Image1");
    QCOMPARE(harness.Status(), QStringLiteral("Totzeiten"));

    const QString path = QString::fromStdString((dir / "x.awl").string());
    harness.dialogs.fileAnswers.push_back(path.toStdString());
    harness.Generate();
    // The tooltip carries the German success text. The switch below must retranslate this existing
    // tooltip, not only later ones.
    QCOMPARE(harness.StatusToolTip(), "Die Datei wurde erfolgreich erzeugt: " + path);
    Click(harness, "Image2");
    QCOMPARE(harness.StatusToolTip(), "File created: " + path);
    // The generation left the tree on the user's page.
    QCOMPARE(harness.SelectedNodes(), QStringList{"Dead times"});
    QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShTotz"));
    // Before any selection the tree stays without one.
    FormHarness fresh(KORVANE_SOURCE_DIR "/examples/config.ini");
    // A switch on a fresh form selects nothing and leaves the status text empty.
    Click(fresh, "Image2");
    QVERIFY(fresh.SelectedNodes().isEmpty());
    QCOMPARE(fresh.Status(), QString());
  }
};

namespace {
// Registers the language tests under the name Language.
TestRegistry::Entry entry("Language", [] { return std::make_unique<LanguageTest>(); });
}

}  // namespace korvane::test

#include "LanguageTest.moc"
