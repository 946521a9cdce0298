/*
 * Runs the built program as a child process in a fresh temporary folder and checks how the S7
 * check's findings drive its exit code, standard error, standard output and the output file. A
 * small configuration, written in SetUp, yields exactly one finding; the shipped example yields
 * none. Run makes the temporary folder the working folder and can switch the language of messages
 * through LC_MESSAGES. Files lists that folder, so each test can prove that /CHECK, or /STRICT
 * with findings, creates or overwrites nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::ProcessOptions;
using test::ProcessResult;
using test::RunProcess;

const std::string kExamples = std::string(KORVANE_SOURCE_DIR) + "/examples";
// The whole argument, key included, so it can be passed to Run as it stands.
const std::string kConfig = "/CONFIG=" + kExamples + "/config.ini";
const std::string kCams = kExamples + "/cams.csv";

// A table of three bytes, which S7 makes four: one finding.
constexpr const char* kOddConfig =
    "[Options]\nLANGUAGE=ENGLISH\nVersion=1.4\n[Tables]\nOffsets=1\nT=5\n"
    "[Offsets]\nKind=WORD\nLength=WORD\nStart=WORD\n"
    "[T]\nKind=WORD\nLength=WORD\nStart=WORD\nCommand=WORD\nProgram=BYTE\n";
// Compared byte for byte with standard error, including the trailing newline, so any change to the
// wording or to the line it names fails the tests that use it.
constexpr const char* kOddWarning =
    "S7 check, line 15, OFFSETS.T.Length: the offset table gives T a length of 3 bytes; S7 makes "
    "it 4 bytes long. Fix: in config.ini, section [T], add a pad BYTE at the end (S7 rounds every "
    "STRUCT up to an even number of bytes).\n";
// Ends in CR LF like a real block, so a rewrite with the same first words would still differ.
constexpr const char* kOldBlock = "old block\r\n";

class S7CheckRunTest : public ::testing::Test {
 protected:
  // TempDir gives each test its own folder, so odd.ini is the only file present when a test
  // starts.
  void SetUp() override { test::WriteFile(dir_ / "odd.ini", kOddConfig); }

  // system: the locale that names the system's language, else IsolatedRun's (German).
  ProcessResult Run(const std::vector<std::string>& arguments, const char* system = nullptr) {
    // IsolatedRun gives the base environment; only the message language and the working folder are
    // changed on top of it.
    ProcessOptions options = test::IsolatedRun(dir_.Path());
    if (system != nullptr)
      options.Environment["LC_MESSAGES"] = system;
    options.WorkingDirectory = dir_.Path().string();
    return RunProcess(KORVANE_BINARY, arguments, options);
  }
  std::string Odd() const { return "/CONFIG=" + (dir_ / "odd.ini").string(); }
  std::string Out(const std::string& name) const { return (dir_ / name).string(); }
  // Sorted so that the comparison with an expected list does not depend on the order in which
  // directory_iterator yields entries.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir dir_;
};

TEST_F(S7CheckRunTest, WarningsGoToStandardErrorAndTheBlockIsWritten) {
  // Without /CHECK or /STRICT a finding is only a warning: the exit code stays 0, and the block is
  // still written with the length of 3 bytes that the offset table gives.
  const ProcessResult result = Run({Odd(), "/O=" + Out("odd.awl")});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, kOddWarning);
  EXPECT_EQ(result.Out, "");
  EXPECT_NE(test::ReadFile(Out("odd.awl")).find("    Length : WORD :=W#16#3;\r\n"),
            std::string::npos);
}

TEST_F(S7CheckRunTest, TheExampleHasNoWarning) {
  const ProcessResult result = Run({kConfig, kCams, "/CHECK"});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  // A clean check says so in one line, in the language in force.
  EXPECT_EQ(result.Out,
            "/CHECK: keine Befunde: der Datenbaustein folgt den Regeln von S7, und jede Zeile der "
            "Nockendateien wurde gelesen.\n");
  // Only SetUp's file remains, so /CHECK without /O wrote no block.
  EXPECT_EQ(Files(), std::vector<std::string>{"odd.ini"});
  // The same clean check under C.UTF-8 reports in English.
  const ProcessResult english = Run({kConfig, kCams, "/CHECK"}, "C.UTF-8");
  EXPECT_EQ(english.ExitCode, 0) << english.Err;
  EXPECT_EQ(english.Out,
            "/CHECK: no findings: the data block follows S7's rules and every cam file line was "
            "read.\n");
}

// /CHECK is the gate the usage promises: a cam file with a skipped row or an unclosed
// comment ends it with 3, and nothing is written.
TEST_F(S7CheckRunTest, CheckEndsWithThreeOnSkippedRowsOrAnUnclosedComment) {
  const std::pair<const char*, const char*> cases[] = {
      {"skipped row", "ANGLEANGLECAM,1,1,10,20\r\nANGLEANGLECAM,1,x,10,20\r\n"},
      {"unclosed comment", "ANGLEANGLECAM,1,1,10,20\r\n<! a comment that never ends\r\n"},
  };
  for (const auto& [name, text] : cases) {
    // Each case overwrites c.csv, so a case never sees the previous case's rows.
    test::WriteFile(dir_ / "c.csv", text);
    const ProcessResult result = Run({kConfig, Out("c.csv"), "/CHECK"});
    EXPECT_EQ(result.ExitCode, 3) << name << ": " << result.Err;
    EXPECT_NE(result.Err.find("/CHECK: Die Nockendateien haben \xC3\xBC"
                              "bersprungene Zeilen oder einen offenen Kommentar.\n"),
              std::string::npos)
        << name << ": " << result.Err;
    EXPECT_EQ(result.Out, "") << name;
    // Only the cam file and SetUp's configuration are present, so the failed check created no
    // output.
    EXPECT_EQ(Files(), (std::vector<std::string>{"c.csv", "odd.ini"})) << name;
  }
}

TEST_F(S7CheckRunTest, CheckWritesNothingAndEndsWithThreeOnFindings) {
  ProcessResult result = Run({Odd(), "/CHECK"});
  EXPECT_EQ(result.ExitCode, 3);
  EXPECT_EQ(result.Err, kOddWarning);
  EXPECT_EQ(Files(), std::vector<std::string>{"odd.ini"});

  // With an output file the check writes nothing either: an existing file stays.
  result = Run({Odd(), "/O=" + Out("new.awl"), "/CHECK"});
  EXPECT_EQ(result.ExitCode, 3);
  test::WriteFile(dir_ / "old.awl", kOldBlock);
  // The key written in lower case with a dash, and placed before the configuration, still acts as
  // /CHECK.
  result = Run({"-check", Odd(), "/O=" + Out("old.awl")});
  EXPECT_EQ(result.ExitCode, 3);
  EXPECT_EQ(test::ReadFile(Out("old.awl")), kOldBlock);
  EXPECT_EQ(Files(), (std::vector<std::string>{"odd.ini", "old.awl"}));

  // A check without findings ends with 0 and still leaves the named output file untouched.
  result = Run({kConfig, kCams, "/O=" + Out("old.awl"), "/CHECK"});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(test::ReadFile(Out("old.awl")), kOldBlock);
}

TEST_F(S7CheckRunTest, StrictKeepsTheOldFileWhenTheBlockHasFindings) {
  test::WriteFile(dir_ / "old.awl", kOldBlock);
  // The odd configuration sets LANGUAGE=ENGLISH, so the extra /STRICT line after the warning is in
  // English.
  ProcessResult result = Run({Odd(), "/STRICT", "/O=" + Out("old.awl")});
  EXPECT_EQ(result.ExitCode, 3);
  EXPECT_EQ(
      result.Err,
      std::string(kOddWarning) +
          "The data block has not been written because of the S7 check's warnings (/STRICT).\n");
  EXPECT_EQ(test::ReadFile(Out("old.awl")), kOldBlock);

  result = Run({Odd(), "/STRICT", "/O=" + Out("new.awl")});
  EXPECT_EQ(result.ExitCode, 3);
  // /STRICT with findings does not create a missing output file either.
  EXPECT_EQ(Files(), (std::vector<std::string>{"odd.ini", "old.awl"}));
}

TEST_F(S7CheckRunTest, StrictWritesABlockWithoutFindings) {
  test::WriteFile(dir_ / "old.awl", kOldBlock);
  // Keys with both prefixes and in mixed letter case are accepted; the result must match the
  // golden block exactly.
  const ProcessResult result = Run({kConfig, "/DB-NR=10", "-name=EXAMPLE", "/Version=1.2", kCams,
                                    "/strict", "/O=" + Out("old.awl")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(Out("old.awl")), "cli/batch-example.awl"));
}

TEST_F(S7CheckRunTest, UsageNamesTheNewKeysAndExitCodeThree) {
  // Under C.UTF-8 the usage text is in English, so the English exit-code line can be searched for.
  const ProcessResult result = Run({"--help"}, "C.UTF-8");
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_NE(result.Out.find("/CHECK"), std::string::npos);
  EXPECT_NE(result.Out.find("/STRICT"), std::string::npos);
  EXPECT_NE(result.Out.find("3 the S7 check found problems"), std::string::npos);
}

}  // namespace
}  // namespace korvane
