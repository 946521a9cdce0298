/*
 * Tests BadRowReport, which collects skipped rows' lines through Add and an unclosed comment's
 * line through UnclosedComment. Text renders them as one sentence per fact, in English or German
 * chosen by 'E' or 'D'. RowCount counts every Add, while the text names each line once, lists at
 * most 20 lines and counts the rest. Line numbers beyond 32 bits are kept whole.
 */
#include "import/BadRowReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

// A zero unclosedComment means the case has none, since lines count from 1; an empty english text
// means the report must stay Empty.
struct ReportCase {
  std::vector<std::int64_t> lines;
  std::int64_t unclosedComment;
  std::string english;
  std::string german;
};

TEST(BadRowReportTest, NamesFileLinesAndCount) {
  // Twenty-five lines give 20 listed and 25 - 20 = 5 counted as more.
  std::vector<std::int64_t> many;
  for (std::int64_t line = 1; line <= 25; ++line)
    many.push_back(line);
  const ReportCase cases[] = {
      {{}, 0, "", ""},
      {{7},
       0,
       "File c.csv: The row on line 7 could not be read and was skipped.",
       "Datei c.csv: Der Datensatz in Zeile 7 konnte nicht gelesen werden und wurde "
       "\xFC"
       "bersprungen."},
      {{3, 9},
       0,
       "File c.csv: 2 rows could not be read and were skipped, on lines 3, 9.",
       "Datei c.csv: 2 Datens\xE4tze konnten nicht gelesen werden und wurden \xFC"
       "bersprungen, in den Zeilen 3, 9."},
      // Rows sharing a line count as rows, the line stands once.
      {{4, 4, 4},
       0,
       "File c.csv: 3 rows could not be read and were skipped, on line 4.",
       "Datei c.csv: 3 Datens\xE4tze konnten nicht gelesen werden und wurden \xFC"
       "bersprungen, in Zeile 4."},
      {many, 0,
       "File c.csv: 25 rows could not be read and were skipped, on lines 1, 2, 3, 4, 5, 6, 7, "
       "8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 and 5 more.",
       "Datei c.csv: 25 Datens\xE4tze konnten nicht gelesen werden und wurden \xFC"
       "bersprungen, in den Zeilen 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, "
       "18, 19, 20 und 5 weiteren."},
      {{},
       12,
       "File c.csv: The comment opened on line 12 is not closed; the rest of the file was not "
       "read.",
       "Datei c.csv: Der Kommentar ab Zeile 12 ist nicht geschlossen; der Rest der Datei wurde "
       "nicht gelesen."},
      // Files of more than 2^31 lines: line numbers stay positive.
      {{2147483648, 4294967297},
       6442450944,
       "File c.csv: 2 rows could not be read and were skipped, on lines 2147483648, 4294967297. "
       "The comment opened on line 6442450944 is not closed; the rest of the file was not read.",
       "Datei c.csv: 2 Datens\xE4tze konnten nicht gelesen werden und wurden \xFC"
       "bersprungen, in den Zeilen 2147483648, 4294967297. Der Kommentar ab Zeile 6442450944 "
       "ist nicht geschlossen; der Rest der Datei wurde nicht gelesen."},
  };
  for (const ReportCase& c : cases) {
    BadRowReport report;
    for (std::int64_t line : c.lines)
      report.Add(line);
    if (c.unclosedComment != 0)
      report.UnclosedComment(c.unclosedComment);
    EXPECT_EQ(report.Empty(), c.english.empty());
    EXPECT_EQ(report.RowCount(), c.lines.size());
    if (!report.Empty()) {
      EXPECT_EQ(report.Text("c.csv", 'E'), c.english);
      EXPECT_EQ(report.Text("c.csv", 'D'), c.german);
    }
  }
}

TEST(BadRowReportTest, ListsTheFirstLinesAndCountsTheRest) {
  BadRowReport report;
  // Three million rows: the text lists 20 and counts 3,000,000 - 20 = 2,999,980 more, written
  // without thousands separators.
  for (std::int32_t line = 1; line <= 3'000'000; ++line)
    report.Add(line);
  EXPECT_EQ(report.RowCount(), 3'000'000u);
  EXPECT_NE(report.Text("big.csv", 'E').find("20 and 2999980 more."), std::string::npos);
}

}  // namespace
}  // namespace korvane
