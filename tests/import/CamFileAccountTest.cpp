/*
 * Checks how CamFileAccount tallies the lines of an imported file and turns the tally into text.
 * Each test counts lines by class with Count, may attach reasons to reported lines with Report,
 * then renders the result with Summary or Message in the language picked by LangRessource. The
 * summary lists at most twenty reported line numbers and folds the rest into "and N more". Message
 * puts the summary first, then the unclosed-comment note, then the reasons, and an account without
 * reported lines is Clean and gives an empty message.
 */
#include "import/CamFileAccount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvane {
namespace {

using LineClass = CamFileAccount::LineClass;

// One expected outcome: the reported line numbers, and the summary each language must produce for
// them.
struct SummaryCase {
  std::vector<std::int64_t> reported;
  std::string english;
  std::string german;
};

TEST(CamFileAccountTest, SummaryNamesFileCountsAndLines) {
  // Twenty-five lines go past the twenty numbers the summary prints, so the case expects "and 5
  // more" (25 − 20).
  std::vector<std::int64_t> many;
  for (std::int64_t line = 1; line <= 25; ++line)
    many.push_back(line);
  const SummaryCase cases[] = {
      {{17},
       "c.csv: 3 rows imported, 1 row skipped (line 17)",
       "c.csv: 3 Zeilen importiert, 1 Zeile \xFC"
       "bersprungen (Zeile 17)"},
      {{17, 940},
       "c.csv: 3 rows imported, 2 rows skipped (lines 17, 940)",
       "c.csv: 3 Zeilen importiert, 2 Zeilen \xFC"
       "bersprungen (Zeilen 17, 940)"},
      {many,
       "c.csv: 3 rows imported, 25 rows skipped (lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, "
       "14, 15, 16, 17, 18, 19, 20 and 5 more)",
       "c.csv: 3 Zeilen importiert, 25 Zeilen \xFC"
       "bersprungen (Zeilen 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, "
       "20 und 5 weitere)"},
      // Files of more than 2^31 lines: line numbers stay positive.
      {{2147483648, 4294967297},
       "c.csv: 3 rows imported, 2 rows skipped (lines 2147483648, 4294967297)",
       "c.csv: 3 Zeilen importiert, 2 Zeilen \xFC"
       "bersprungen (Zeilen 2147483648, 4294967297)"},
  };
  for (const SummaryCase& c : cases) {
    CamFileAccount account("c.csv");
    // Three imported rows yield "3 rows imported" in every case; their line argument of 0 never
    // shows up in the summary.
    for (int i = 0; i < 3; ++i)
      account.Count(LineClass::kImported, 0);
    for (std::int64_t line : c.reported)
      account.Count(LineClass::kReported, line);
    // Any reported line makes the account not Clean.
    EXPECT_FALSE(account.Clean());
    EXPECT_EQ(account.Summary(LangRessource("ENGLISH")), c.english);
    EXPECT_EQ(account.Summary(LangRessource("DEUTSCH")), c.german);
  }
}

TEST(CamFileAccountTest, MessageAddsTheCommentAndTheReasons) {
  CamFileAccount account("c.csv");
  // Four lines are declared and four are counted, one in each class, so Balanced holds.
  account.SetLines(4);
  account.Count(LineClass::kImported, 1);
  account.Count(LineClass::kReported, 2);
  account.Report(2, CamFileAccount::Reason::kOutOfRange, {"Off", "70000", "0", "65535"});
  account.Count(LineClass::kBlank, 3);
  account.Count(LineClass::kComment, 4);
  account.UnclosedComment(4);
  EXPECT_TRUE(account.Balanced());
  // The parts are joined by CRLF with no trailing break, and the reason text fills in its four
  // arguments in order.
  EXPECT_EQ(account.Message(LangRessource("ENGLISH")),
            "c.csv: 1 row imported, 1 row skipped (line 2)\r\n"
            "c.csv, line 4: the comment is not closed; the rest of the file was not read.\r\n"
            "c.csv, line 2: field Off: 70000 is outside 0..65535; the row was skipped.");
  // An account with only imported rows has nothing to say, so its Message is empty.
  CamFileAccount clean("c.csv");
  clean.Count(LineClass::kImported, 1);
  EXPECT_TRUE(clean.Clean());
  EXPECT_EQ(clean.Message(LangRessource("ENGLISH")), "");
}

TEST(CamFileAccountTest, KeepsEveryReportedLineButFewReasons) {
  CamFileAccount account("big.csv");
  for (std::int64_t line = 1; line <= 3'000'000; ++line) {
    account.Count(LineClass::kReported, line);
    account.Report(line, CamFileAccount::Reason::kCutShort);
  }
  // SetLines may come after the counting and still balances against three million reported lines.
  account.SetLines(3'000'000);
  EXPECT_TRUE(account.Balanced());
  // All reported lines are kept, even though the message prints only twenty of them.
  EXPECT_EQ(account.ReportedLines().size(), 3'000'000u);
  const std::string message = account.Message(LangRessource("ENGLISH"));
  // 3,000,000 reported minus the 20 listed gives the 2,999,980 folded away.
  EXPECT_NE(message.find("20 and 2999980 more)"), std::string::npos);
  // The summary and twenty reasons.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 20);
}

}  // namespace
}  // namespace korvane
