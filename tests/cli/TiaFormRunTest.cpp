/*
 * Runs the built program on a copy of examples/ and checks the TIA form of the data block: its
 * byte-exact golden output, the choice of form by /FORMAT= or by the output's file ending, and the
 * exit code 2 for an unknown or contradictory form. SetUp copies config.ini and cams.csv into the
 * temporary folder, and Run makes that folder the working folder, so arguments can use relative
 * paths such as examples/config.ini. Exists and Read look at files relative to the same folder, so
 * each test can confirm that refused runs create no output.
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
using test::IsolatedRun;
using test::ProcessOptions;
using test::ProcessResult;
using test::RunProcess;

const fs::path kExamples = fs::path(KORVANE_SOURCE_DIR) / "examples";

// Runs in a folder that holds a copy of examples/, as a fresh clone does.
class TiaFormRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copying the files, rather than pointing at the source tree, lets a test change the
    // configuration without touching the shipped example.
    fs::create_directories(dir_ / "examples");
    for (const char* name : {"config.ini", "cams.csv"})
      fs::copy_file(kExamples / name, dir_ / "examples" / name);
  }
  ProcessResult Run(const std::vector<std::string>& arguments) {
    ProcessOptions options = IsolatedRun(dir_.Path());
    options.WorkingDirectory = dir_.Path().string();
    return RunProcess(KORVANE_BINARY, arguments, options);
  }
  bool Exists(const char* name) const { return fs::exists(dir_ / name); }
  std::string Read(const char* name) const { return test::ReadFile(dir_ / name); }

  test::TempDir dir_;
};

TEST_F(TiaFormRunTest, ExampleWritesTheGoldenFileByteForByte) {
  const ProcessResult result =
      Run({"/CONFIG=examples/config.ini", "examples/cams.csv", "/FORMAT=TIA", "/O=cams.db"});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  // The output must equal both the shipped cams.db and the golden file, so these two cannot drift
  // apart.
  EXPECT_EQ(Read("cams.db"), test::ReadFile(kExamples / "cams.db"));
  EXPECT_TRUE(test::MatchesGolden(Read("cams.db"), "cli/batch-example.db"));
}

TEST_F(TiaFormRunTest, FileEndingChoosesTheFormWithoutFormatKey) {
  EXPECT_EQ(Run({"/CONFIG=examples/config.ini", "examples/cams.csv", "/O=cams.db"}).ExitCode, 0);
  EXPECT_EQ(Read("cams.db"), test::ReadFile(kExamples / "cams.db"));
  EXPECT_EQ(Run({"/CONFIG=examples/config.ini", "examples/cams.csv", "/O=cams.AWL"}).ExitCode, 0);
  // rfind(prefix, 0) == 0 is a starts-with test: a file ending in .AWL, in upper case, still
  // selects the STL form.
  EXPECT_EQ(Read("cams.AWL").rfind("DATA_BLOCK DB 01\r\n", 0), 0u);
  // Another ending keeps the default form, and /FORMAT= chooses for it.
  EXPECT_EQ(Run({"/CONFIG=examples/config.ini", "/O=block.txt"}).ExitCode, 0);
  EXPECT_EQ(Read("block.txt").rfind("DATA_BLOCK DB 01\r\n", 0), 0u);
  EXPECT_EQ(Run({"/CONFIG=examples/config.ini", "-format=tia", "/O=block.txt"}).ExitCode, 0);
  // A lower-case key with a dash selects TIA for a .txt ending, and the block then starts with the
  // quoted default name instead of a DB number.
  EXPECT_EQ(Read("block.txt").rfind("DATA_BLOCK \"OhneName\"\r\n", 0), 0u);
}

TEST_F(TiaFormRunTest, ContradictionEndsWithExitTwoNamingBoth) {
  // Each run names both the form and an output ending that selects the other form; the message
  // must name both, and no file is written.
  const ProcessResult result = Run({"/CONFIG=examples/config.ini", "/FORMAT=STL", "/O=cams.db"});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_NE(result.Err.find("/FORMAT=STL"), std::string::npos) << result.Err;
  EXPECT_NE(result.Err.find("cams.db"), std::string::npos) << result.Err;
  EXPECT_FALSE(Exists("cams.db"));
  const ProcessResult other = Run({"/CONFIG=examples/config.ini", "/FORMAT=TIA", "/O=x.awl"});
  EXPECT_EQ(other.ExitCode, 2);
  EXPECT_NE(other.Err.find("/FORMAT=TIA"), std::string::npos) << other.Err;
  EXPECT_NE(other.Err.find("x.awl"), std::string::npos) << other.Err;
  EXPECT_FALSE(Exists("x.awl"));
}

TEST_F(TiaFormRunTest, UnknownFormatEndsWithExitTwo) {
  // An unknown form is refused before any output is created.
  const ProcessResult result = Run({"/CONFIG=examples/config.ini", "/FORMAT=SCL", "/O=x.db"});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_NE(result.Err.find("/FORMAT=SCL"), std::string::npos) << result.Err;
  EXPECT_FALSE(Exists("x.db"));
}

// /CHECK and /STRICT read the TIA form as they read the STL form.
TEST_F(TiaFormRunTest, CheckAndStrictWorkTheSame) {
  const ProcessResult clean =
      Run({"/CONFIG=examples/config.ini", "examples/cams.csv", "/CHECK", "/FORMAT=TIA"});
  EXPECT_EQ(clean.ExitCode, 0) << clean.Err;
  // A 30-character name is no finding for TIA Portal, a name of 129 is.
  std::string config = test::ReadFile(dir_ / "examples/config.ini");
  const std::string from = "Hysteresis=BYTE";
  // std::string::replace throws if find fails, so a renamed Hysteresis entry in the example would
  // end the test with an exception.
  config.replace(config.find(from), from.size(), std::string(129, 'H') + "=BYTE");
  test::WriteFile(dir_ / "examples/config.ini", config);
  const ProcessResult strict =
      Run({"/CONFIG=examples/config.ini", "examples/cams.csv", "/STRICT", "/O=cams.db"});
  EXPECT_EQ(strict.ExitCode, 3);
  EXPECT_NE(strict.Err.find("TIA Portal"), std::string::npos) << strict.Err;
  EXPECT_FALSE(Exists("cams.db"));
  const ProcessResult check =
      Run({"/CONFIG=examples/config.ini", "examples/cams.csv", "/CHECK", "/O=cams.db"});
  EXPECT_EQ(check.ExitCode, 3);
  EXPECT_FALSE(Exists("cams.db"));
}

}  // namespace
}  // namespace korvane
