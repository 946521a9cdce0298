#include "startup/CommandLine.h"

#include <gtest/gtest.h>

#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

using Texts = std::vector<std::string>;

TEST(CommandLineTest, SplitSkipsThePrefixAndUpperCasesTheKey) {
  struct Case {
    const char* argument;
    bool hasValue;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"/O=out.awl", true, "O", "out.awl"},
      {"-o=x", true, "O", "x"},
      {"xName=A=B", true, "NAME", "A=B"},
      {"/db-nr=5", true, "DB-NR", "5"},
      {"O=file", true, "", "file"},
      {"=x", true, "", "x"},
      {"/NAME=", true, "NAME", ""},
      {"/Version= 1.0 ", true, "VERSION", " 1.0 "},
      {"cams.csv", false, "", ""},
      {"C:\\a=b\\cams.csv", true, ":\\A", "b\\cams.csv"},
      {"", false, "", ""},
      // A prefix character outside ASCII: one byte in Windows-1252, two or three in UTF-8.
      {"\xA7NAME=x", true, "NAME", "x"},
      {"\xC2\xA7NAME=x", true, "NAME", "x"},
      {"\xE2\x82\xACO=y", true, "O", "y"},
  };
  for (const Case& c : cases) {
    const CommandLine::Parameter p = CommandLine::Split(c.argument);
    EXPECT_EQ(p.HasValue, c.hasValue) << c.argument;
    EXPECT_EQ(p.Key, c.key) << c.argument;
    EXPECT_EQ(p.Value, c.value) << c.argument;
  }
}

TEST(CommandLineTest, PreScanFindsBatchConfigHelpAndVersion) {
  const auto scan = CommandLine::Scan({"/config=a.ini", "/O=", "/CONFIG=b.ini", "--version"});
  EXPECT_TRUE(scan.Batch);
  EXPECT_EQ(scan.ConfigFile, "b.ini");
  EXPECT_TRUE(scan.Version);
  EXPECT_FALSE(scan.Help);
  EXPECT_TRUE(CommandLine::Scan({"/?"}).Help);
  EXPECT_FALSE(CommandLine::Scan({"O=x.awl", "out.awl"}).Batch);
}

TEST(CommandLineTest, KeysPresetTheBlockAndTheLastValueWins) {
  ProgramState state;
  test::RecordingDialogs dialogs;
  const auto outcome = CommandLine::ProcessCommandLine(
      state,
      {"/VERSION=2.1", "/name=A=B", "-DB-NR=5", "/db-nr=6", "/X=1", "O=ignored", "/CAMS=12",
       "/deadtimes=", "/ATCAMS=x", "/LOGIC=3", "/DirOutputs=00", "/CONFIG=c.ini"},
      dialogs);
  EXPECT_EQ(outcome, CommandLine::Outcome::Continue);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(state.BatchMode);
  EXPECT_EQ(state.DBVersion, "2.1");
  EXPECT_EQ(state.DBName, "A=B");
  EXPECT_EQ(state.DBNumber, "6");
  const CountTexts counts = state.Counts();
  EXPECT_EQ(counts.Cams, "12");
  EXPECT_EQ(counts.DeadTimes, "");
  EXPECT_EQ(counts.AngleTimeCams, "x");
  EXPECT_EQ(counts.Logic, "3");
  EXPECT_EQ(counts.DirectionOutputs, "00");
}

TEST(CommandLineTest, OutputKeySelectsTheBatchRunAndAnEmptyOneEndsTheProgram) {
  ProgramState state;
  test::RecordingDialogs dialogs;
  EXPECT_EQ(CommandLine::ProcessCommandLine(state, {"/o=out.awl"}, dialogs),
            CommandLine::Outcome::Continue);
  EXPECT_TRUE(state.BatchMode);
  EXPECT_EQ(state.OutputFileName, "out.awl");

  ProgramState bare;
  bare.Language = LangRessource("ENGLISH");
  EXPECT_EQ(CommandLine::ProcessCommandLine(bare, {"/O=", "stray"}, dialogs),
            CommandLine::Outcome::EndProgram);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Kind, "information");
  EXPECT_EQ(dialogs.shown[0].Text, "Output-Filename is missing! Example: /O=output.awl");
}

TEST(CommandLineTest, ArgumentsWithoutKeyAreCamFilesOrReported) {
  ProgramState state;
  state.Language = LangRessource("DEUTSCH");
  test::RecordingDialogs dialogs;
  CommandLine::ProcessCommandLine(state, {"/X", "C:\\Data\\missing.CSV.bak", "plain"}, dialogs);
  const Texts expected = {"Es wurden ung\xFCltige Kommandozeilen-Parameter angegeben!",
                          "Datei C:\\Data\\missing.CSV.bak existiert nicht",
                          "Es wurden ung\xFCltige Kommandozeilen-Parameter angegeben!"};
  EXPECT_EQ(dialogs.Texts(), expected);
  EXPECT_EQ(dialogs.shown[1].Kind, "message");
}

TEST(CommandLineTest, CheckAndStrictAreFlagsAndCheckIsABatchRun) {
  EXPECT_TRUE(CommandLine::Scan({"/CHECK"}).Batch);
  EXPECT_TRUE(CommandLine::Scan({"-check"}).Batch);
  EXPECT_FALSE(CommandLine::Scan({"/STRICT"}).Batch);
  EXPECT_FALSE(CommandLine::Scan({"/CHECK=1", "CHECK", "/CHECKS"}).Batch);

  ProgramState state;
  test::RecordingDialogs dialogs;
  CommandLine::ProcessCommandLine(state, {"/Check", "-strict"}, dialogs);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(state.CheckOnly);
  EXPECT_TRUE(state.BatchMode);
  EXPECT_TRUE(state.Strict);

  ProgramState strictOnly;
  CommandLine::ProcessCommandLine(strictOnly, {"/STRICT", "/O=out.awl"}, dialogs);
  EXPECT_FALSE(strictOnly.CheckOnly);
  EXPECT_TRUE(strictOnly.Strict);
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace korvane
