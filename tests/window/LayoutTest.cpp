/*
 * Checks the window as it first appears and after resizes. It covers the fixed geometry of the
 * form, tree, page stack and status panels, the initial field values, the German menu and label
 * texts, the spacing between labels and fields in both languages, and the flag frames with their
 * painted colours. Each slot opens its own FormHarness on the example configuration and compares
 * found widgets against literal sizes, positions and colours. Any change in the form's layout code
 * shows up here as a changed number.
 */
#include <QAbstractSpinBox>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "window/FlagImage.h"

namespace korvane::test {

// The window as it opens: size, controls, texts, status panels and flags.
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void windowAndControls() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    TVeskFrm& form = harness.Form();
    QVERIFY(form.isVisible());
    // The maximum exceeds the size and minimum by one pixel each way, so 551×351 is the largest
    // size a resize can reach.
    QCOMPARE(form.size(), QSize(550, 350));
    QCOMPARE(form.minimumSize(), QSize(550, 350));
    QCOMPARE(form.maximumSize(), QSize(551, 351));
    // The title names the configuration in use; the platform adds the program's name.
    QVERIFY(form.windowTitle().endsWith(QStringLiteral("config.ini")));

    // The tree sits at the left edge, 193 wide. The page stack starts at x 193 and fills the rest
    // of the central widget at the same height.
    auto* tree = harness.Find<QTreeWidget>("TreeView");
    QCOMPARE(tree->width(), 193);
    QCOMPARE(tree->x(), 0);
    QCOMPARE(tree->indentation(), 15);
    QCOMPARE(tree->palette().color(QPalette::Base), QColor(252, 255, 187));
    // With no edit triggers, node texts cannot be edited in place.
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);

    auto* pages = harness.Find<QStackedWidget>("Pagecontrol");
    QCOMPARE(pages->x(), 193);
    QCOMPARE(pages->x() + pages->width(), form.centralWidget()->width());
    QCOMPARE(pages->height(), tree->height());
    QCOMPARE(harness.CurrentPage(), QStringLiteral("TaShAllgem"));
    // Every page exists as a named widget, EmptyPage included, although only TaShAllgem is current
    // at start.
    for (const char* page : {"TaShAllgem", "EmptyPage", "TaShNocke", "TaShATCam", "TaShNockRich",
                             "TaShTotz", "TaShLogic"}) {
      QVERIFY2(harness.Find(page) != nullptr, page);
    }

    QCOMPARE(form.statusBar()->height(), 17);
    // The panels sit side by side, 412 + 50 = 462 wide, both as high as the 17-pixel bar. At 550
    // wide the first panel takes 550 * 75 / 100 = 412 in integer division.
    QCOMPARE(harness.Find<QLabel>("StatusPanel0")->geometry(), QRect(0, 0, 412, 17));
    QCOMPARE(harness.Find<QLabel>("StatusPanel1")->geometry(), QRect(412, 0, 50, 17));
    // The resize after the first display replaces the creation's width.
    QCOMPARE(harness.Find<QLabel>("StatusPanel0")->width(), 412);
    QCOMPARE(harness.Find<QLabel>("StatusPanel1")->width(), 50);
    QCOMPARE(harness.Find<QLabel>("StatusPanel1")->text(), QStringLiteral("V 1.0.0"));
    QCOMPARE(harness.Find<QLabel>("StatusPanel1")->alignment() & Qt::AlignHCenter,
             Qt::AlignHCenter);

    // The three general fields share one width, the page stack's width minus 114.
    const int fieldWidth = pages->width() - 114;
    for (const char* field : {"DataBlockEdit", "NameTEdit", "VersionEdit"})
      QCOMPARE(harness.Find(field)->width(), fieldWidth);

    // The spin box text shows the data block number with two digits.
    QCOMPARE(harness.Find<QAbstractSpinBox>("DataBlockEdit")->text(), QStringLiteral("01"));
    QCOMPARE(harness.Find<QLineEdit>("NameTEdit")->text(), QStringLiteral("OhneName"));
    QCOMPARE(harness.Find<QLineEdit>("NameTEdit")->maxLength(), 32);
    QCOMPARE(harness.Find<QLineEdit>("VersionEdit")->displayText(), QStringLiteral("1.0"));
    for (const char* field : {"maxNocke", "eNumATCams", "EditFirstDir", "ETotzeit", "ENumLogic"})
      QCOMPARE(harness.Find<QLineEdit>(field)->text(), QStringLiteral("0"));
  }

  void resizeRecomputesWidths() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    harness.Form().resize(551, 351);
    // After the resize panel 0 again takes 75 percent of the window width: 551 * 75 / 100 = 41325
    // / 100 = 413 in integer division.
    QCOMPARE(harness.Find<QLabel>("StatusPanel0")->width(), 551 * 75 / 100);
    const int fieldWidth = harness.Find<QStackedWidget>("Pagecontrol")->width() - 114;
    QCOMPARE(harness.Find("NameTEdit")->width(), fieldWidth);
    // The constraints hold.
    harness.Form().resize(900, 700);
    // A request for 900×700 is clamped to the 551×351 maximum.
    QCOMPARE(harness.Form().size(), QSize(551, 351));
  }

  void menusAndHints() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    // The example names no language and these texts are German, so the window opens in German.
    QCOMPARE(harness.Find<QMenu>("MenuDatei")->title(), QStringLiteral("&Datei"));
    QCOMPARE(harness.Find<QAction>("MenuErzeugen")->text(), QStringLiteral("&DB erzeugen"));
    QCOMPARE(harness.Find<QAction>("MenuErzeugen")->toolTip(),
             QStringLiteral("Datenbaustein erzeugen"));
    QCOMPARE(harness.Find<QAction>("MenuBeenden")->text(), QStringLiteral("B&eenden"));
    QCOMPARE(harness.Find<QAction>("MenuBeenden")->toolTip(),
             QStringLiteral("Beendet das Programm"));
    QCOMPARE(harness.Find<QMenu>("Hilfe1")->title(), QStringLiteral("&Hilfe"));
    QCOMPARE(harness.Find<QAction>("Hilfe2")->text(), QStringLiteral("&Hilfe"));
    QCOMPARE(harness.Find<QAction>("MenuDokumentation")->text(),
             QStringLiteral("&Dokumentation (PDF)"));
  }

  void pageTexts() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    const struct {
      const char* Label;
      const char* Text;
    } expected[] = {
        {"DataBlockLbl", "D&B-Nummer"},
        {"NameLbl", "&Name"},
        {"VersionLbl", "&Version"},
        {"Label1", "&Anzahl Nocken"},
        {"Label3", "&Anzahl Totzeiten"},
        {"lNumATCams", "&Anzahl Winkel-Zeit-Nocken"},
        {"lNumLogic", "&Anzahl Logik-Datensätze"},
        {"Label10", "Bestimmen Sie, wie viele Speicherplätze für Nocken reserviert werden sollen."},
        {"Label12",
         "Bestimmen Sie, ob richtungsabhängige Nocken verwendet werden sollen.\nTragen Sie die "
         "Nummer des letzten Ausgangs mit Richtungsnocken ein."},
        {"lFirstDir", "&Letzter Ausgang mit Richtungsnocken"},
    };
    for (const auto& [label, text] : expected)
      QCOMPARE(harness.Find<QLabel>(label)->text(), QString::fromUtf8(text));
    // Only the start of Label2's long text is compared; it must wrap instead of running off the
    // page.
    QVERIFY(harness.Find<QLabel>("Label2")->wordWrap());
    QVERIFY(harness.Find<QLabel>("Label2")->text().startsWith("Geben Sie hier die Nummer"));
  }

  // Two rows, so the spacing checks run once per language.
  void labelsKeepTheirDistance_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "D";
    QTest::newRow("English") << "E";
  }

  void labelsKeepTheirDistance() {
    QFETCH(QString, language);
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    // The English texts differ in length, so the distance checks run again after the switch.
    if (language == "E")
      QTest::mouseClick(harness.Find("Image2"), Qt::LeftButton);
    for (const char* page : {"TaShAllgem", "TaShNocke", "TaShATCam", "TaShTotz", "TaShLogic"}) {
      // Only labels with a buddy are checked; a text label with no field has nothing to keep away
      // from.
      for (const QLabel* label : harness.Find(page)->findChildren<QLabel*>()) {
        if (label->buddy() == nullptr)
          continue;
        // The text as drawn, not the label's box.
        const int textRight =
            label->x() + label->fontMetrics().horizontalAdvance(label->text().remove('&'));
        const QRect field = label->buddy()->geometry();
        // The gap from the text end to the field is at least 4 pixels, the label box ends left of
        // the field, and the field ends inside the page stack.
        QVERIFY2(field.left() - textRight >= 4, qPrintable(label->text()));
        QVERIFY2(label->geometry().right() < field.left(), qPrintable(label->text()));
        QVERIFY2(field.right() < harness.Find("Pagecontrol")->width(), qPrintable(label->text()));
      }
    }
  }

  void flagsInTheirFrames() {
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini");
    auto* bevel1 = harness.Find<QFrame>("Bevel1");
    auto* bevel2 = harness.Find<QFrame>("Bevel2");
    auto* image1 = harness.Find<FlagImage>("Image1");
    auto* image2 = harness.Find<FlagImage>("Image2");
    QCOMPARE(image1->Shown(), FlagImage::Flag::kGerman);
    QCOMPARE(image2->Shown(), FlagImage::Flag::kBritish);
    QCOMPARE(image1->size(), QSize(50, 25));
    QCOMPARE(bevel1->size(), QSize(65, 35));
    QVERIFY(bevel1->geometry().contains(image1->geometry()));
    QVERIFY(bevel2->geometry().contains(image2->geometry()));
    // Anchored to the page's right and bottom edges.
    QWidget* page = harness.Find("TaShAllgem");
    // QRect's right() and bottom() are x + width - 1 and y + height - 1, hence the -1. The
    // required gaps are 349 - (275 + 65 - 1) = 10 pixels on the right and 287 - (168 + 35 - 1) =
    // 85 pixels at the bottom.
    QCOMPARE(page->width() - bevel1->geometry().right(), 349 - (275 + 65 - 1));
    QCOMPARE(page->height() - bevel2->geometry().bottom(), 287 - (168 + 35 - 1));
    // German in force: the German flag's frame is lowered.
    QCOMPARE(bevel1->frameShadow(), QFrame::Sunken);
    QCOMPARE(bevel2->frameShadow(), QFrame::Raised);
    // The drawn flags: black over red over gold; blue ground, red cross in the middle.
    const QImage german = image1->grab().toImage();
    QCOMPARE(german.pixelColor(25, 3), QColor(0, 0, 0));
    QCOMPARE(german.pixelColor(25, 12), QColor(221, 0, 0));
    QCOMPARE(german.pixelColor(25, 21), QColor(255, 206, 0));
    const QImage british = image2->grab().toImage();
    QCOMPARE(british.pixelColor(25, 12), QColor(200, 16, 46));
    // Point (16, 2) lies on the blue ground, away from the cross.
    QCOMPARE(british.pixelColor(16, 2), QColor(1, 33, 105));
  }
};

namespace {
// Registers the layout tests under the name Layout.
TestRegistry::Entry entry("Layout", [] { return std::make_unique<LayoutTest>(); });
}

}  // namespace korvane::test

#include "LayoutTest.moc"
