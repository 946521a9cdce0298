/*
 * Fuzzes the window with a seeded pseudo-random run of 150 steps. The steps mix typing awkward
 * texts into input fields, tabbing, selecting tree nodes, clicking the two images, and generating
 * into good and bad targets. After every step no output lines may be pending, and afterwards every
 * regular file in the temporary folder must end with the block's closing line. A final generation
 * with valid values must still succeed, showing that no earlier step left the window unusable.
 */
#include <filesystem>
#include <random>

#include <QAction>
#include <QTest>

#include "FormHarness.h"
#include "TestRegistry.h"
#include "support/Files.h"

namespace korvane::test {

// Any text in any field and any order of events: messages, never a crash, and the
// window still generates afterwards.
class RobustnessTest : public QObject {
  Q_OBJECT

 private slots:
  void anyInputInAnyOrder_data() {
    // Four fixed seeds keep each row reproducible: the same seed replays the same sequence of
    // actions.
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 2u, 3u, 4u})
      QTest::addRow("seed %u", seed) << seed;
  }

  void anyInputInAnyOrder() {
    QFETCH(unsigned, seed);
    const QStringList texts = {
        "",      " ",         "0",         "-",           "+",          "$",
        "0x",    "$FFFFFFFF", "$7FFFFFFF", "-2147483648", "2147483648", "99999999999999",
        "1.2.3", "\t",        "ÄÖÜß€",     "日本語",      "a b c",      QString(300, 'x'),
        "65535", "1",         "ABCDEFGH",  "9",           "05",         "..",
    };
    const char* const fields[] = {"DataBlockEdit", "NameTEdit",    "VersionEdit", "maxNocke",
                                  "eNumATCams",    "EditFirstDir", "ETotzeit",    "ENumLogic"};
    TempDir dir;
    FormHarness harness(KORVANE_SOURCE_DIR "/examples/config.ini",
                        {KORVANE_SOURCE_DIR "/examples/cams.csv"});
    std::mt19937 random(seed);
    // pick returns a uniform index from 0 to count minus one; with 6 choices, values 0 and 1 both
    // type text, so typing is twice as likely as each other action.
    auto pick = [&random](std::size_t count) {
      return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    // The targets include a file in a missing subfolder and the folder itself, so generation also
    // meets paths that cannot be written as files.
    const std::filesystem::path targets[] = {dir / "a.awl", dir / "b.awl", dir / "no" / "c.awl",
                                             dir.Path()};
    for (int step = 0; step < 150; ++step) {
      switch (pick(6)) {
        case 0:
        case 1:
          harness.Type(fields[pick(std::size(fields))],
                       texts[static_cast<qsizetype>(pick(static_cast<std::size_t>(texts.size())))]);
          break;
        case 2:
          harness.Tab();
          break;
        case 3: {
          // Whatever the language, by position.
          const QStringList tree = harness.Tree();
          harness.Select(
              tree[static_cast<qsizetype>(pick(static_cast<std::size_t>(tree.size())))].trimmed());
          break;
        }
        case 4:
          QTest::mouseClick(harness.Find(pick(2) == 0 ? "Image1" : "Image2"), Qt::LeftButton);
          break;
        default:
          // Answers are queued per generation and cleared afterwards, so an unused answer never
          // leaks into a later step.
          harness.dialogs.fileAnswers.push_back(targets[pick(std::size(targets))].string());
          harness.dialogs.confirmAnswers.push_back(pick(2) == 0);
          harness.Generate();
          harness.dialogs.fileAnswers.clear();
          harness.dialogs.confirmAnswers.clear();
          break;
      }
      QVERIFY(harness.State().OutputLines.empty());
    }
    // Nothing half-written was left behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      if (entry.is_regular_file())
        QVERIFY(ReadFile(entry.path()).ends_with("END_DATA_BLOCK\r\n"));
    }

    QTest::mouseClick(harness.Find("Image1"), Qt::LeftButton);
    for (const char* field : {"maxNocke", "eNumATCams", "EditFirstDir", "ETotzeit", "ENumLogic"})
      harness.Type(field, "2");
    harness.Type("NameTEdit", "OK");
    harness.Type("VersionEdit", "12");
    harness.Type("DataBlockEdit", "7");
    harness.ClearShown();
    harness.dialogs.fileAnswers.push_back((dir / "final.awl").string());
    harness.Generate();
    QCOMPARE(harness.Errors(), QStringList());
    // The typed block number 7 appears as DB 07 in the header, and the name typed last stands on
    // the second line.
    QVERIFY(ReadFile(dir / "final.awl").starts_with("DATA_BLOCK DB 07\r\nNAME : OK\r\n"));
  }
};

namespace {
TestRegistry::Entry entry("Robustness", [] { return std::make_unique<RobustnessTest>(); });
}

}  // namespace korvane::test

#include "RobustnessTest.moc"
