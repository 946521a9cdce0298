/*
 * Exercises the Qt dialog layer on real modal boxes and file dialogs. Each test queues a
 * zero-delay timer call, which runs inside the dialog's own event loop, records what the dialog
 * shows and closes it; the test then checks the value that the blocking call returned. Message
 * boxes go through WatchBox, which captures icon, text, font and sorted button texts. Button texts
 * that depend on the language are switched with QtTranslation, and some tests take dialog options
 * or the font from a FormHarness on the example configuration.
 */
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "support/Files.h"
#include "window/QtDialogs.h"
#include "window/QtTranslation.h"

namespace korvane::test {

namespace {

// What a message box showed, and the button that closed it.
struct SeenBox {
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QString Text;
  QStringList Buttons;
  QFont Font;
};

// Runs show while a queued call inspects the modal box and closes it with the button
// of the given role (or Escape when none is given).
SeenBox WatchBox(const std::function<void()>& show,
                 std::optional<QMessageBox::StandardButton> press) {
  SeenBox seen;
  // The zero timer fires only after show() has entered the modal loop, and show() blocks until the
  // box closes, so the captured references stay valid.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      qWarning("no message box");
      return;
    }
    seen.Icon = box->icon();
    seen.Text = box->text();
    seen.Font = box->font();
    for (QAbstractButton* button : box->buttons())
      seen.Buttons << button->text();
    // Sorted, mnemonic ampersands included, so the check does not depend on the order in which the
    // platform lays the buttons out.
    seen.Buttons.sort();
    // A given role clicks that button; otherwise Escape closes the box, which exercises the cancel
    // path.
    if (press)
      box->button(*press)->click();
    else
      QTest::keyClick(box, Qt::Key_Escape);
  });
  show();
  return seen;
}

}  // namespace

// The Qt message boxes and file dialogs of the window road.
class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls this after every test function, putting English back so a German row cannot carry
  // over into the next test.
  void cleanup() { QtTranslation::Apply('E'); }

  void boxes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("icon");
    QTest::newRow("error") << "error" << int(QMessageBox::Critical);
    QTest::newRow("information") << "information" << int(QMessageBox::Information);
    QTest::newRow("warning") << "warning" << int(QMessageBox::Warning);
    QTest::newRow("message") << "message" << int(QMessageBox::NoIcon);
  }

  void boxes() {
    QFETCH(QString, kind);
    QFETCH(int, icon);
    QtDialogs dialogs;
    // Windows-1252 in, Unicode shown, CR LF as a line break.
    const std::string text =
        "M\xF6"
        "chten\r\nSie?";
    const SeenBox seen = WatchBox(
        [&] {
          if (kind == "error")
            dialogs.Error(text);
          else if (kind == "information")
            dialogs.Information(text);
          else if (kind == "warning")
            dialogs.Warning(text);
          else
            dialogs.Message(text);
        },
        QMessageBox::Ok);
    // Each kind maps to its own icon, and every kind offers a single OK button.
    QCOMPARE(int(seen.Icon), icon);
    QCOMPARE(seen.Text, QStringLiteral("Möchten\nSie?"));
    QCOMPARE(seen.Buttons, QStringList{"OK"});
  }

  void confirmation_data() {
    QTest::addColumn<char>("language");
    QTest::addColumn<int>("press");  // 0: Escape
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("buttons");
    const QStringList english = {"&No", "&Yes"};
    const QStringList german = {"&Ja", "&Nein"};
    QTest::newRow("yes") << 'E' << int(QMessageBox::Yes) << true << english;
    QTest::newRow("no") << 'E' << int(QMessageBox::No) << false << english;
    QTest::newRow("closed") << 'E' << 0 << false << english;
    QTest::newRow("ja") << 'D' << int(QMessageBox::Yes) << true << german;
    QTest::newRow("nein") << 'D' << int(QMessageBox::No) << false << german;
  }

  void confirmation() {
    QFETCH(char, language);
    QFETCH(int, press);
    QFETCH(bool, answer);
    QFETCH(QStringList, buttons);
    QtTranslation::Apply(language);
    QtDialogs dialogs;
    // Starts at the opposite of the expected answer, so the check proves that Confirm set it.
    bool result = !answer;
    // A press of 0 becomes Escape, which must answer false just like No.
    const SeenBox seen = WatchBox(
        [&] { result = dialogs.Confirm("Replace current file?"); },
        press == 0 ? std::nullopt : std::optional(static_cast<QMessageBox::StandardButton>(press)));
    QCOMPARE(result, answer);
    // Confirmation boxes carry the question icon.
    QCOMPARE(seen.Icon, QMessageBox::Question);
    QCOMPARE(seen.Buttons, buttons);
  }

  void buttonsFollowTheLanguageSwitch() {
    // With the example configuration the window starts in German.
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    QtDialogs dialogs;
    auto buttons = [&dialogs] {
      return WatchBox([&] { dialogs.Confirm("?"); }, QMessageBox::No).Buttons;
    };
    QCOMPARE(buttons(), (QStringList{"&Ja", "&Nein"}));
    // The Image2 and Image1 clicks switch the window's language, and boxes shown afterwards follow
    // it without a new QtDialogs.
    QTest::mouseClick(harness.Find("Image2"), Qt::LeftButton);
    QCOMPARE(buttons(), (QStringList{"&No", "&Yes"}));
    QTest::mouseClick(harness.Find("Image1"), Qt::LeftButton);
    QCOMPARE(buttons(), (QStringList{"&Ja", "&Nein"}));
  }

  void boxesTakeTheWindowsFont() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    QtDialogs dialogs;
    const SeenBox seen = WatchBox([&] { dialogs.Error("x"); }, QMessageBox::Ok);
    // Boxes take the pixel size and font families of the main window.
    QCOMPARE(seen.Font.pixelSize(), harness.Form().font().pixelSize());
    QCOMPARE(seen.Font.families(), harness.Form().font().families());
  }

  void saveDialog_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
  }

  void saveDialog() {
    QFETCH(bool, accept);
    TempDir dir;
    // A file of the name that the default extension gives, which the overwrite question
    // must find.
    WriteFile(dir / "block.awl", "old");
    QtDialogs dialogs;
    FileDialogOptions options;
    {
      // The options exactly as the window hands them over.
      FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
      harness.Generate();
      // The first file dialog that Generate asked the recording dialogs for.
      options = harness.dialogs.fileDialogs.at(0);
    }
    // The harness and its window were destroyed at the end of the scope, so only the recorded
    // options reach the real dialog.
    QString title;
    QStringList filters;
    QString suffix;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        qWarning("no file dialog");
        return;
      }
      title = dialog->windowTitle();
      filters = dialog->nameFilters();
      suffix = dialog->defaultSuffix();
      if (accept) {
        // Chooses the temporary folder and the bare name "block"; the default suffix must add
        // ".awl".
        dialog->setDirectory(QString::fromStdString(dir.Path().string()));
        dialog->selectFile(QStringLiteral("block"));
        static_cast<QDialog*>(dialog)->accept();
      } else {
        dialog->reject();
      }
    });
    const auto chosen = dialogs.SaveFile(options);
    // The "label|pattern" filter shows as the label alone, and the default suffix comes from the
    // pattern.
    QCOMPARE(title, QStringLiteral("Datenbaustein erzeugen"));
    QCOMPARE(filters, QStringList{"Datenbausteine (*.awl)"});
    QCOMPARE(suffix, QStringLiteral("awl"));
    if (accept) {
      QVERIFY(chosen.has_value());
      // The accepted name comes back as a full path with the suffix added; cancelling gives no
      // value.
      QCOMPARE(*chosen, (dir / "block.awl").string());
    } else {
      QVERIFY(!chosen.has_value());
    }
  }

  void fileDialogStartsInTheGivenFolder() {
    TempDir dir;
    QtDialogs dialogs;
    FileDialogOptions options;
    options.Title = "Datenbaustein erzeugen";
    options.Filter = "Datenbausteine (*.awl)|*.awl";
    options.FileName = "last.awl";
    options.Folder = dir.Path().string();
    QString folder;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        qWarning("no file dialog");
        return;
      }
      // Read before accepting, while the dialog still shows its start folder.
      folder = dialog->directory().absolutePath();
      static_cast<QDialog*>(dialog)->accept();
    });
    // Accepting without choosing a name returns FileName inside Folder.
    const auto chosen = dialogs.SaveFile(options);
    // absolutePath uses forward slashes, so the expected path is brought into the same form.
    QCOMPARE(folder, QDir::fromNativeSeparators(QString::fromStdString(dir.Path().string())));
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, (dir / "last.awl").string());
  }

  void filtersShownOnce_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("shown");
    // A "label|pattern" filter must appear as a single entry, its label only.
    QTest::newRow("configuration") << "Initializationfile (*.ini)|*.ini"
                                   << "Initializationfile (*.ini)";
    QTest::newRow("data blocks") << "Datenbausteine (*.awl)|*.awl"
                                 << "Datenbausteine (*.awl)";
  }

  void filtersShownOnce() {
    QFETCH(QString, filter);
    QFETCH(QString, shown);
    QtDialogs dialogs;
    FileDialogOptions options;
    options.Filter = filter.toStdString();
    QStringList filters;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        qWarning("no file dialog");
        return;
      }
      filters = dialog->nameFilters();
      dialog->reject();
    });
    dialogs.OpenFile(options);
    QCOMPARE(filters, QStringList{shown});
  }
};

namespace {
// Registers the test class under "Dialogs" with a factory that builds a fresh instance.
TestRegistry::Entry entry("Dialogs", [] { return std::make_unique<DialogsTest>(); });
}

}  // namespace korvane::test

#include "DialogsTest.moc"
