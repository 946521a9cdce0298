#include "startup/CamFileArguments.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include "model/ConfigurationLoader.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

// One table of each code the attach rule names, and one it does not (9).
const char* kConfig =
    "[Options]\nVersion=1.4\n[Tables]\nO=1\nP=2\nC=3\nD=4\nM=7\nS=8\nX=9\nA=11\nL=12\nN=15\n"
    "[O]\na=WORD\nb=WORD\nc=WORD\n[P]\na=WORD\nb=WORD\nc=WORD\n[C]\na=WORD\nb=WORD\nc=WORD\n"
    "[D]\na=WORD\nb=WORD\nc=WORD\n[M]\na=WORD\nb=WORD\nc=WORD\n[S]\na=WORD\nb=WORD\nc=WORD\n"
    "[X]\na=WORD\nb=WORD\nc=WORD\n[A]\na=WORD\nb=WORD\nc=WORD\n[L]\na=WORD\nb=WORD\nc=WORD\n"
    "[N]\na=WORD\nb=WORD\nc=WORD\n";

class CamFileArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigurationLoader(dialogs_).Load(IniFile::FromText(kConfig), state_.Language, state_.Tables);
    ASSERT_TRUE(dialogs_.shown.empty());
  }
  TableData* Table(const std::string& name) {
    for (TableData* t = state_.Tables.Head(); t != nullptr; t = t->Next) {
      if (t->Name == name)
        return t;
    }
    return nullptr;
  }

  ProgramState state_;
  test::RecordingDialogs dialogs_;
  test::TempDir dir_;
};

TEST_F(CamFileArgumentsTest, ListsAreAttachedByTypeCode) {
  test::WriteFile(dir_ / "a.csv",
                  "ANGLEANGLECAM,0,1,100,200\nANGLEANGLECAM,0,2,300,400\nITC,0,5,12\n"
                  "TurnDirectionInfo,3,negative\nANGLETIMECAM,0,1,5,6\n"
                  "LOGIC,0,1,M,3,E,AND,4,M,OR/,5,S,,6,N,0,falling,1\n");
  ImportCamFileArgument(state_, (dir_ / "a.csv").string(), dialogs_);
  EXPECT_TRUE(dialogs_.shown.empty());
  const CSVImport& import = state_.CamImport;
  EXPECT_EQ(import.CamCount, 2);
  EXPECT_EQ(Table("C")->Values, import.Cams());
  EXPECT_EQ(Table("M")->Values, import.CamsMT());
  EXPECT_EQ(import.Cams(), import.CamsMT());
  EXPECT_EQ(Table("D")->Values, import.DeadTimes());
  EXPECT_EQ(Table("S")->Values, import.TurnDirections());
  EXPECT_EQ(Table("N")->Values, import.TurnDirections());
  EXPECT_EQ(Table("A")->Values, import.AngleTimeCams());
  EXPECT_EQ(Table("L")->Values, import.LogicRecords());
  for (const char* name : {"O", "P", "X"})
    EXPECT_EQ(Table(name)->Values, nullptr) << name;
  EXPECT_EQ(Table("M")->Values->Fields.Lookup("On"), "100");
  EXPECT_EQ(Table("M")->Values->Next->Fields.Lookup("Off"), "400");
}

TEST_F(CamFileArgumentsTest, ListsAndCountersAddUpOverFiles) {
  test::WriteFile(dir_ / "a.csv", "ANGLEANGLECAM,0,1,100,200\nANGLEANGLECAM,0,2,300,400\n");
  test::WriteFile(dir_ / "b.csv", "ITC,0,5,12\n");
  EXPECT_TRUE(ImportCamFileArgument(state_, (dir_ / "a.csv").string(), dialogs_));
  EXPECT_TRUE(ImportCamFileArgument(state_, (dir_ / "b.csv").string(), dialogs_));
  EXPECT_EQ(state_.CamImport.CamCount, 2);
  EXPECT_EQ(state_.CamImport.DeadTimeCount, 1);
  // The rows of both files, in the order given.
  const TableValue* cams = Table("M")->Values;
  ASSERT_NE(cams, nullptr);
  EXPECT_EQ(cams->Fields.Lookup("On"), "100");
  EXPECT_EQ(cams->Next->Fields.Lookup("On"), "300");
  EXPECT_EQ(cams->Next->Next->Fields.PairCount(), 0);
  EXPECT_EQ(Table("D")->Values->Fields.Lookup("IdleT_On"), "12");
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(CamFileArgumentsTest, BoundsComeFromTheMembersThatTheListsFill) {
  const ImportLimits limits = ImportLimitsOf(state_.Tables);
  // The cam list fills table C, the multiturn list table M.
  for (std::size_t list = 0; list < 6; ++list)
    EXPECT_EQ(limits.Max(list, "Unknown"), ImportLimits::kWidest);
}

TEST_F(CamFileArgumentsTest, AFileNamedTwiceIsSaidOnceAndReadOnce) {
  test::WriteFile(dir_ / "a.csv", "ITC,0,5,12\n");
  const std::string path = (dir_ / "a.csv").string();
  EXPECT_TRUE(ImportCamFileArgument(state_, path, dialogs_));
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_TRUE(ImportCamFileArgument(state_, path, dialogs_));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_NE(dialogs_.shown[0].Text.find("a.csv"), std::string::npos);
  // Another spelling of the same file is the same file.
  EXPECT_TRUE(ImportCamFileArgument(state_, (dir_ / "." / "a.csv").string(), dialogs_));
  EXPECT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(state_.CamImport.DeadTimeCount, 1);
}

TEST_F(CamFileArgumentsTest, FailedFileIsReportedAndAddsNothing) {
  test::WriteFile(dir_ / "1.csv", "ANGLEANGLECAM,0,1,100,200\n");
  ASSERT_TRUE(ImportCamFileArgument(state_, (dir_ / "1.csv").string(), dialogs_));
  const TableValue* attached = Table("C")->Values;
#ifdef _WIN32  // no pipes among file names
  for (const std::string& path : {dir_.Path().string()}) {
#else
  const std::string pipe = (dir_ / "pipe.csv").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {dir_.Path().string(), pipe}) {
#endif
    dialogs_.shown.clear();
    EXPECT_FALSE(ImportCamFileArgument(state_, path, dialogs_));
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].Kind, "message");
    EXPECT_NE(dialogs_.shown[0].Text.find("\"" + path + "\""), std::string::npos);
    EXPECT_EQ(Table("C")->Values, attached);
    EXPECT_EQ(attached->Next->Fields.PairCount(), 0);
    EXPECT_EQ(state_.CamImport.CamCount, 1);
  }
}

TEST_F(CamFileArgumentsTest, MissingFileCountsAsEmpty) {
  EXPECT_FALSE(ImportCamFileArgument(state_, (dir_ / "none.csv").string(), dialogs_));
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{
                "Die Nockendatei " + (dir_ / "none.csv").string() +
                " existiert nicht; der Datenbaustein erh\xE4lt keine Zeilen aus ihr."});
  ASSERT_NE(Table("C")->Values, nullptr);
  EXPECT_EQ(Table("C")->Values->Fields.PairCount(), 0);
}

}  // namespace
}  // namespace korvane
