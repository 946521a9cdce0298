// config.ini through the real program: a file with a line the profile reader would drop
// or read other than written ends a batch run with 2, naming the file, the line and its
// text; nothing is written. One row per class of line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;

const std::string kOptions = "[Options]\r\nLANGUAGE=ENGLISH\r\nVersion=1.4\r\n";
// Every key in [Tables] names a section that the file must also contain, here [Offsets] and [P].
const std::string kTables = "[Tables]\r\nOffsets=1\r\nP=2\r\n";
const std::string kOffsets = "[Offsets]\r\nKind=WORD\r\nLength=WORD\r\nStart=WORD\r\n";
const std::string kProcess = "[P]\r\nKind=WORD\r\nLength=WORD\r\nStart=WORD\r\nOpNo1=BYTE\r\n";

// One row of the table: Name becomes the test's name suffix, Text is the whole config.ini and Said
// is the expected remainder of the stderr message.
struct LineCase {
  const char* Name;
  std::string Text;
  // What stderr says after "<file>, line ".
  std::string Said;
};

class ConfigurationRunTest : public ::testing::TestWithParam<LineCase> {
 protected:
  // Writes the row's text to c.ini in a fresh temporary folder and runs the program in that folder
  // as a batch run, with /CONFIG pointing at the file and /O at out.awl beside it.
  ProcessResult Run(const std::string& config) {
    test::WriteFile(dir_ / "c.ini", config);
    test::ProcessOptions options = test::IsolatedRun(dir_.Path());
    options.WorkingDirectory = dir_.Path().string();
    return test::RunProcess(KORVANE_BINARY, {"/CONFIG=" + (dir_ / "c.ini").string(), "/O=" + Out()},
                            options);
  }
  // The output path is checked after the run to prove that a refused configuration writes nothing.
  std::string Out() const { return (dir_ / "out.awl").string(); }

  test::TempDir dir_;
};

// Each row must end the run with exit code 2 and exactly one stderr line, built as the path, ",
// line ", the row's Said and a fixed closing sentence.
TEST_P(ConfigurationRunTest, AFaultyLineEndsTheRunWithTwo) {
  const LineCase& c = GetParam();
  const ProcessResult result = Run(c.Text);
  EXPECT_EQ(result.ExitCode, 2) << result.Err;
  EXPECT_EQ(result.Err, (dir_ / "c.ini").string() + ", line " + c.Said +
                            " The configuration was not loaded.\n");
  // The output file must not even be created, so the run has to stop before it opens the output.
  EXPECT_FALSE(fs::exists(Out()));
}

// Rows 1 to 6 break the syntax of a line; the last rows are well-formed lines whose meaning the
// program refuses (a table without its section, a version below 1.4).
INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigurationRunTest,
    ::testing::Values(
        // Once a member silently lost, every offset after it moved, exit code 0.
        LineCase{"no_equals",
                 kOptions + kTables + kOffsets + kProcess + "OpNo2 BYTE\r\nOpNo3=BYTE\r\n",
                 "16: \"OpNo2 BYTE\" is neither a section header, key=value, a comment nor blank."},
        LineCase{"outside_a_section", "Version=1.4\r\n" + kOptions + kTables + kOffsets + kProcess,
                 "1: \"Version=1.4\" stands before the first section header, so no section "
                 "holds it."},
        LineCase{"no_key", kOptions + kTables + kOffsets + kProcess + "=BYTE\r\n",
                 "16: \"=BYTE\" has no key before the \"=\"."},
        LineCase{"bad_header", kOptions + kTables + kOffsets + "[P\r\nKind=WORD\r\n",
                 "11: \"[P\" is no section header; that is a name in [ ] and nothing after the ]."},
        LineCase{"section_twice", kOptions + kTables + kOffsets + kProcess + "[p]\r\nX=BYTE\r\n",
                 "16: the section [p] is given a second time (first in line 11); none of its "
                 "lines would be read."},
        LineCase{"key_twice", kOptions + kTables + kOffsets + kProcess + "opno1=WORD\r\n",
                 "16: the key opno1 is given a second time in the section [P] (first in line "
                 "15); this line would not be read."},
        LineCase{
            "value_too_long",
            kOptions + kTables + kOffsets + kProcess + "Long=" + std::string(3000, 'B') + "\r\n",
            "16: the value of the key Long has 3000 characters; only the first 2047 would be "
            "read."},
        LineCase{"table_listed_and_missing",
                 kOptions + kTables + "Gone=3\r\n" + kOffsets + kProcess,
                 "7: the key Gone in the section [Tables] names the section [Gone], which the "
                 "file does not have."},
        LineCase{"old_version",
                 "[Options]\r\nVersion=1.3\r\nLANGUAGE=ENGLISH\r\n" + kTables + kOffsets + kProcess,
                 "2: Version=1.3: this program reads configuration format versions 1.4 and later "
                 "(compared as text: 1.4, 1.5 and 2.0 are read, 1.3 and 1.10 are not)."}),
    [](const ::testing::TestParamInfo<LineCase>& row) { return std::string(row.param.Name); });

// Counterpart to the rows above: the shipped example and the worked-example fixture must both pass
// /CHECK with exit code 0 and an empty stderr.
TEST(ConfigurationFileTest, TheShippedExampleAndFixturesLoad) {
  test::TempDir dir;
  // Each file is checked in its own run, so a failure names the file that caused it.
  for (const std::string& config : {std::string(KORVANE_SOURCE_DIR) + "/examples/config.ini",
                                    std::string(KORVANE_TEST_DATA) + "/model/worked-example.ini"}) {
    test::ProcessOptions options = test::IsolatedRun(dir.Path());
    const ProcessResult result =
        test::RunProcess(KORVANE_BINARY, {"/CONFIG=" + config, "/CHECK"}, options);
    EXPECT_EQ(result.ExitCode, 0) << config << ": " << result.Err;
    EXPECT_EQ(result.Err, "") << config;
  }
}

}  // namespace
}  // namespace korvane
