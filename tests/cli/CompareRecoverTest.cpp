/*
 * Tests the command-line program's /COMPARE= and /RECOVER= modes end to end, each in its own
 * temporary folder. SetUp writes the example block from the shipped config and cam file and keeps
 * its bytes in block_. Tests then edit copies of the block, the cam file or the config and check
 * the exit code together with the German messages: 0 when the blocks are equal, 4 when values
 * differ, 1 when a block cannot be read or does not match, and 2 when the options conflict.
 * Recovery is checked to give back a cam file that regenerates the same bytes.
 */
#include <gtest/gtest.h>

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

// Paths into the source tree's examples folder; kHeader is the block header that generation needs
// and recovery does not.
const std::string kExamples = std::string(KORVANE_SOURCE_DIR) + "/examples";
const std::string kConfig = "/CONFIG=" + kExamples + "/config.ini";
const std::string kCams = kExamples + "/cams.csv";
const std::vector<std::string> kHeader = {"/DB-NR=10", "/NAME=EXAMPLE", "/VERSION=1.2"};

// A missing pattern is recorded as a test failure but the text is returned unchanged, so the test
// goes on and reports its own expectations as well.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos)
    text.replace(at, from.size(), to);
  return text;
}

// The search restarts one past each hit, so overlapping hits count too: "aa" occurs twice in
// "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

class CompareRecoverTest : public ::testing::Test {
 protected:
  // Every test starts from a freshly generated example block; if generation fails, the test stops
  // here.
  void SetUp() override {
    const ProcessResult written = Run(With({kConfig, kCams, "/O=" + Out("example.awl")}));
    ASSERT_EQ(written.ExitCode, 0) << written.Err;
    block_ = test::ReadFile(Out("example.awl"));
  }

  ProcessResult Run(const std::vector<std::string>& arguments) {
    // The program runs with its working folder set to the test's folder, so relative outputs land
    // there.
    ProcessOptions options = test::IsolatedRun(dir_.Path());
    options.WorkingDirectory = dir_.Path().string();
    return RunProcess(KORVANE_BINARY, arguments, options);
  }
  // The header options go first, ahead of the test's own arguments.
  static std::vector<std::string> With(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kHeader.begin(), kHeader.end());
    return arguments;
  }
  std::string Out(const std::string& name) const { return (dir_ / name).string(); }

  test::TempDir dir_;
  std::string block_;
};

TEST_F(CompareRecoverTest, TheExampleComparedWithItselfIsEqual) {
  const ProcessResult result = Run(With({kConfig, kCams, "/COMPARE=" + Out("example.awl")}));
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Out, Out("example.awl") + " enthält denselben Baustein (equal).\n");
  // Nothing is written without /O=.
  EXPECT_EQ(test::ReadFile(Out("example.awl")), block_);
  // Only example.awl is in the folder, so comparing wrote no file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()), 1);
}

TEST_F(CompareRecoverTest, OneChangedCamIsNamedWithItsMemberAndEndsWithFour) {
  test::WriteFile(dir_ / "changed.csv", Replaced(test::ReadFile(kCams), "ANGLEANGLECAM,0,2,300,400",
                                                 "ANGLEANGLECAM,0,2,310,400"));
  const ProcessResult result =
      Run(With({kConfig, Out("changed.csv"), "/COMPARE=" + Out("example.awl")}));
  // A single changed On value (300 to 310) is reported with program and output and counted as one
  // change.
  EXPECT_EQ(result.ExitCode, 4) << result.Err;
  EXPECT_EQ(result.Out, "CamsMT, Nocke 2 (Programm 0, Ausgang 2): On 300 -> 310\n" +
                            Out("example.awl") +
                            " unterscheidet sich vom neuen Baustein: 1 Wert ändert sich.\n");
}

TEST_F(CompareRecoverTest, ValuesAreComparedByValueNotBySpelling) {
  // The same values written in other hexadecimal forms still compare equal, with exit 0.
  std::string spelled = Replaced(block_, "On := DW#16#64;", "On := DW#16#00000064;");
  spelled = Replaced(spelled, "Length := W#16#", "Length := 16#0");
  test::WriteFile(dir_ / "spelled.awl", spelled);
  const ProcessResult result = Run(With({kConfig, kCams, "/COMPARE=" + Out("spelled.awl")}));
  EXPECT_EQ(result.ExitCode, 0) << result.Out << result.Err;
}

TEST_F(CompareRecoverTest, RecordsAddedAndTheOffsetTableAreNamed) {
  // Five cams against the three in the cam file add records 4 and 5 and change the offset table's
  // length.
  const ProcessResult result =
      Run(With({kConfig, kCams, "/CAMS=5", "/COMPARE=" + Out("example.awl")}));
  EXPECT_EQ(result.ExitCode, 4) << result.Err;
  EXPECT_NE(result.Out.find("CamsMT, Nocke 4 bis 5: hinzugefügt\n"), std::string::npos)
      << result.Out;
  EXPECT_NE(result.Out.find("Offset-Tabelle, CamsMT: Length "), std::string::npos) << result.Out;
  // More records are records added, not a member retyped; of the records only the members
  // that hold a value count (BOOLs keep their declared value).
  EXPECT_EQ(result.Out.find("Deklaration:"), std::string::npos) << result.Out;
  EXPECT_NE(result.Out.find(": 14 Werte"), std::string::npos) << result.Out;
}

TEST_F(CompareRecoverTest, CompareWithOutputWritesTheNewBlock) {
  // With /O= the new block is written even though the comparison ends with 4.
  const ProcessResult result = Run(
      With({kConfig, kCams, "/CAMS=4", "/COMPARE=" + Out("example.awl"), "/O=" + Out("new.awl")}));
  EXPECT_EQ(result.ExitCode, 4) << result.Err;
  EXPECT_TRUE(fs::exists(dir_ / "new.awl"));
}

TEST_F(CompareRecoverTest, CheckWithCompareWritesNothing) {
  // /CHECK suppresses writing even when /O= is given.
  const ProcessResult result =
      Run(With({kConfig, kCams, "/CAMS=4", "/CHECK", "/COMPARE=" + Out("example.awl"),
                "/O=" + Out("new.awl")}));
  EXPECT_EQ(result.ExitCode, 4) << result.Err;
  EXPECT_FALSE(fs::exists(dir_ / "new.awl"));
}

TEST_F(CompareRecoverTest, ABlockThatCannotBeReadNamesFileLineAndReason) {
  // The block is cut just before BEGIN, so the parser fails after the declaration and names the
  // file and line.
  test::WriteFile(dir_ / "cut.awl", block_.substr(0, block_.find("BEGIN")));
  ProcessResult result = Run(With({kConfig, kCams, "/COMPARE=" + Out("cut.awl")}));
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Err.find(Out("cut.awl") + ", Zeile "), std::string::npos) << result.Err;
  EXPECT_NE(result.Err.find("BEGIN fehlt nach der Deklaration"), std::string::npos) << result.Err;

  // A misspelled member name refers to nothing declared, so recovery ends with 1.
  test::WriteFile(dir_ / "undeclared.awl",
                  Replaced(block_, "CamsMT.Cam[1].On :=", "CamsMT.Cam[1].Onn :="));
  result = Run(With({kConfig, kCams, "/RECOVER=" + Out("undeclared.awl")}));
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Err.find("CamsMT.Cam[1].Onn ist nicht deklariert"), std::string::npos)
      << result.Err;

  // A file that does not exist is named in the error.
  result = Run(With({kConfig, kCams, "/COMPARE=" + Out("missing.awl")}));
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Err.find(Out("missing.awl")), std::string::npos) << result.Err;
}

TEST_F(CompareRecoverTest, RecoveringTheExampleGivesTheSameBytesBack) {
  // The trailing slash makes /O= a folder, and the cam file is named after the block.
  fs::create_directory(dir_ / "out");
  const ProcessResult recovered =
      Run({kConfig, "/RECOVER=" + Out("example.awl"), "/O=" + Out("out") + "/"});
  ASSERT_EQ(recovered.ExitCode, 0) << recovered.Err;
  const std::string csv = test::ReadFile(dir_ / "out" / "example.csv");
  // The header rows of the example file, the rows in record order, CR LF.
  EXPECT_NE(csv.find("ANGLEANGLECAM,ProgNo,Output,On,Off\r\nANGLEANGLECAM,0,1,100,200\r\n"
                     "ANGLEANGLECAM,0,2,300,400\r\nANGLEANGLECAM,1,3,50,1200\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("ITC,TYPE,ITC\r\nITC,0,5,12,15\r\nITC,1,6,20,20\r\n"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("TurnDirectionInfo,1,positive\r\nTurnDirectionInfo,2,negative\r\n"
                     "TurnDirectionInfo,7,positive\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("LOGIC,0,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1\r\n"), std::string::npos)
      << csv;
  // The message names the counts to give it back with.
  const std::string counts = "/CAMS=3 /DEADTIMES=2 /ATCAMS=2 /LOGIC=2 /DIROUTPUTS=12";
  EXPECT_NE(recovered.Out.find(counts), std::string::npos) << recovered.Out;

  std::vector<std::string> again =
      With({kConfig, Out("out/example.csv"), "/O=" + Out("again.awl")});
  // Splits the counts on spaces: at 0 the first space ends "/CAMS=3"; for the last token find
  // gives npos, min turns it into the length, and at then passes the end.
  for (std::size_t at = 0; at < counts.size();) {
    const std::size_t end = std::min(counts.find(' ', at), counts.size());
    again.push_back(counts.substr(at, end - at));
    at = end + 1;
  }
  const ProcessResult regenerated = Run(again);
  ASSERT_EQ(regenerated.ExitCode, 0) << regenerated.Err;
  // Regenerating with the recovered counts must reproduce the original block byte for byte.
  EXPECT_EQ(test::ReadFile(Out("again.awl")), block_);
}

TEST_F(CompareRecoverTest, RecoverWritesBesideTheBlockAndLeavesEmptyRecordsOut) {
  // Six cams generate three real records and three empty ones.
  const ProcessResult written = Run(With({kConfig, kCams, "/CAMS=6", "/O=" + Out("six.awl")}));
  ASSERT_EQ(written.ExitCode, 0) << written.Err;
  // Without /O= the cam file is written beside the block, as six.csv.
  const ProcessResult recovered = Run({kConfig, "/RECOVER=" + Out("six.awl")});
  ASSERT_EQ(recovered.ExitCode, 0) << recovered.Err;
  const std::string csv = test::ReadFile(dir_ / "six.csv");
  EXPECT_EQ(Count(csv, "\r\nANGLEANGLECAM,"), 4u) << csv;  // the header and three rows
  EXPECT_NE(recovered.Out.find("/CAMS=6 "), std::string::npos) << recovered.Out;
}

TEST_F(CompareRecoverTest, ABlockOfAnotherLayoutIsRefusedNamingTheFirstDifference) {
  // A config that declares Hysteresis as WORD no longer matches the BYTE in the block, so recovery
  // stops before writing anything.
  test::WriteFile(dir_ / "other.ini", Replaced(test::ReadFile(kExamples + "/config.ini"),
                                               "Hysteresis=BYTE", "Hysteresis=WORD"));
  const ProcessResult result =
      Run({"/CONFIG=" + Out("other.ini"), "/RECOVER=" + Out("example.awl")});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(
      result.Err.find("CamsMT.Cam.Hysteresis ist im Baustein BYTE, in der Konfiguration WORD"),
      std::string::npos)
      << result.Err;
  EXPECT_FALSE(fs::exists(dir_ / "example.csv"));
}

TEST_F(CompareRecoverTest, RecoverNeverWritesOverTheBlock) {
  // Asking recovery to write over its own input fails and leaves the block unchanged.
  const ProcessResult result =
      Run({kConfig, "/RECOVER=" + Out("example.awl"), "/O=" + Out("example.awl")});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(test::ReadFile(Out("example.awl")), block_);
}

TEST_F(CompareRecoverTest, CompareAndRecoverAreNotGivenTogether) {
  const ProcessResult result = Run(
      With({kConfig, kCams, "/COMPARE=" + Out("example.awl"), "/RECOVER=" + Out("example.awl")}));
  // Conflicting options end with 2, before any file is written.
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Err, "/COMPARE= und /RECOVER= können nicht zusammen angegeben werden.\n");
  EXPECT_FALSE(fs::exists(dir_ / "example.csv"));
}

// A value no cam file gives back: a direction code outside the cam file's words.
TEST_F(CompareRecoverTest, AValueNoCamFileGivesBackIsNamedAndEndsWithFour) {
  // Direction code 3 has no word in the cam file, so recovery writes the file but reports the
  // value as 0 and ends with 4.
  test::WriteFile(dir_ / "odd.awl", Replaced(block_, "Direction_Cam_N[1] := B#16#1;",
                                             "Direction_Cam_N[1] := B#16#3;"));
  const ProcessResult result = Run({kConfig, "/RECOVER=" + Out("odd.awl")});
  EXPECT_EQ(result.ExitCode, 4) << result.Err;
  EXPECT_NE(result.Err.find("(Baustein -> Nockendatei): Direction_Cam_N_Table: "
                            "Direction_Cam_N[1] 3 -> 0"),
            std::string::npos)
      << result.Err;
  EXPECT_TRUE(fs::exists(dir_ / "odd.csv"));
}

}  // namespace
}  // namespace korvane
