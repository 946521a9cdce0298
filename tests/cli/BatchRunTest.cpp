/*
 * Runs the real program as a child process in batch mode and checks its exit code, its standard
 * error text and the block file it writes. Each test gets a fresh TempDir through the fixture, and
 * every run is started through IsolatedRun on that folder, so settings are looked up inside it.
 * Expected texts come from the example configuration, which is German. Exit codes show the split
 * the tests rely on: 0 for success, 2 for command-line and configuration faults and 1 for file and
 * size faults. Failing runs must leave any existing output as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ProcessRunner.h"
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::IsolatedRun;
using test::ProcessOptions;
using test::ProcessResult;
using test::RunProcess;

// Built from the KORVANE_SOURCE_DIR macro, so the tests read the example configuration and cam
// file from the source tree rather than from a copy.
const std::string kExamples = std::string(KORVANE_SOURCE_DIR) + "/examples";
// The whole /CONFIG= argument, ready to pass. Later arguments in a run can still add a different
// /CONFIG=.
const std::string kConfig = "/CONFIG=" + kExamples + "/config.ini";
const std::string kCams = kExamples + "/cams.csv";

// A batch run never touches the user's settings and never sees a display.
class BatchRunTest : public ::testing::Test {
 protected:
  // Every run of the fixture uses the same isolated options, so no test reads or writes settings
  // outside dir_.
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return RunProcess(KORVANE_BINARY, arguments, Options());
  }
  // The settings path checked later, dir_/config/korvane, shows that IsolatedRun points the
  // program's settings lookup into this folder.
  ProcessOptions Options() const { return IsolatedRun(dir_.Path()); }
  // Builds an absolute path inside the test folder as a string, ready to place after "/O=" or to
  // pass as a cam file.
  std::string Out(const std::string& name) const { return (dir_ / name).string(); }

  // gtest builds a new fixture for each TEST_F, so each test starts with its own empty folder.
  test::TempDir dir_;
};

// With only a configuration and an output, the program must print nothing on either stream. The
// block must match the stored golden file byte for byte.
TEST_F(BatchRunTest, WithoutCamFilesWritesTheTablesChosenAtStart) {
  const ProcessResult result = Run({kConfig, "/O=" + Out("block.awl")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Out, "");
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(Out("block.awl")), "cli/batch-no-cams.awl"));
}

TEST_F(BatchRunTest, ExampleCamFileReachesTheBlock) {
  const ProcessResult result =
      Run({kConfig, "/DB-NR=10", "-name=EXAMPLE", "/Version=1.2", kCams, "/O=" + Out("x.awl")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(Out("x.awl")), "cli/batch-example.awl"));
}

TEST_F(BatchRunTest, RecordsOfAllCamFilesReachTheBlockInOrder) {
  // The name does not end in .csv, yet the exit code of 0 and the records found in the block show
  // that the run takes it as a cam file. The second file adds one cam and one ITC row to those of
  // cams.csv.
  test::WriteFile(dir_ / "second.CSV.bak", "ANGLEANGLECAM,7,8,900,950\r\nITC,3,4,5\r\n");
  const ProcessResult result = Run({kConfig, kCams, Out("second.CSV.bak"), "/O=" + Out("two.awl")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  const std::string block = test::ReadFile(Out("two.awl"));
  // Four cams over both files, each slot with its own record.
  EXPECT_NE(block.find("   Cam : ARRAY [ 1 .. 4 ] OF STRUCT\r\n"), std::string::npos);
  EXPECT_NE(block.find("   CamsMT.Cam[1].On := DW#16#64;\r\n"), std::string::npos);
  EXPECT_NE(block.find("   CamsMT.Cam[3].On := DW#16#32;\r\n"), std::string::npos);
  // Cam 4 is the second file's row: On 900 is DW#16#384 and Off 950 is DW#16#3B6. This shows that
  // the files are read in argument order.
  EXPECT_NE(block.find("   CamsMT.Cam[4].On := DW#16#384;\r\n"), std::string::npos);
  EXPECT_NE(block.find("   CamsMT.Cam[4].Off := DW#16#3B6;\r\n"), std::string::npos);
  EXPECT_NE(block.find("   DeadTimes.DeadTime[1].IdleT_On := W#16#C;\r\n"), std::string::npos);
  EXPECT_NE(block.find("   DeadTimes.DeadTime[3].IdleT_Off := W#16#5;\r\n"), std::string::npos);
  // The logic rows of the first file stay.
  EXPECT_NE(block.find("   Record : ARRAY [ 1 .. 2 ] OF STRUCT\r\n"), std::string::npos);
  EXPECT_NE(block.find("   Logic.Record[2].ProgNo := B#16#1;\r\n"), std::string::npos);
}

TEST_F(BatchRunTest, DirectionRowWithoutOutputNumberIsSkippedAlone) {
  test::WriteFile(dir_ / "c.csv", "ANGLEANGLECAM,0,1,100,200\r\nTurnDirectionInfo\r\n");
  const ProcessResult result = Run({kConfig, Out("c.csv"), "/O=" + Out("c.awl")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  // The example configuration speaks German.
  EXPECT_EQ(result.Err, Out("c.csv") +
                            ": 1 Zeile importiert, 1 Zeile \xC3\xBC"
                            "bersprungen (Zeile 2)\n" +
                            Out("c.csv") +
                            ", Zeile 2: Die Datei endet vor dem letzten Feld der Zeile; die Zeile "
                            "wurde \xC3\xBC"
                            "bersprungen.\n");
  const std::string block = test::ReadFile(Out("c.awl"));
  EXPECT_NE(block.find("   Cam : ARRAY [ 1 .. 1 ] OF STRUCT\r\n"), std::string::npos);
  // The kept row ANGLEANGLECAM,0,1,100,200 gives Output 1, On 100 = DW#16#64 and Off 200 =
  // DW#16#C8.
  EXPECT_NE(block.find("   CamsMT.Cam[1].Output := B#16#1;\r\n"), std::string::npos);
  EXPECT_NE(block.find("   CamsMT.Cam[1].On := DW#16#64;\r\n"), std::string::npos);
  EXPECT_NE(block.find("   CamsMT.Cam[1].Off := DW#16#C8;\r\n"), std::string::npos);
}

TEST_F(BatchRunTest, CountKeysReplaceTheImportCounters) {
  // Each count key sets the size of its table regardless of how many rows the cam file holds, both
  // below it (/CAMS=1) and above it (/ATCAMS=3).
  const ProcessResult result = Run({kConfig, kCams, "/CAMS=1", "/DEADTIMES=0", "/ATCAMS=3",
                                    "/LOGIC=1", "/DIROUTPUTS=0", "/O=" + Out("k.awl")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  const std::string block = test::ReadFile(Out("k.awl"));
  EXPECT_NE(block.find("   Cam : ARRAY [ 1 .. 1 ] OF STRUCT\r\n"), std::string::npos);
  EXPECT_NE(block.find("   ATCam : ARRAY [ 1 .. 3 ] OF STRUCT\r\n"), std::string::npos);
  EXPECT_NE(block.find("   Record : ARRAY [ 1 .. 1 ] OF STRUCT\r\n"), std::string::npos);
  // Count 0 and direction text "0" leave those tables out.
  EXPECT_EQ(block.find("DeadTimes : STRUCT"), std::string::npos);
  EXPECT_EQ(block.find("Direction_Cam_N_Table : STRUCT"), std::string::npos);
}

TEST_F(BatchRunTest, CountKeyThatIsNotANumberFailsTheGeneration) {
  // Pre-existing content proves that a failed run does not truncate or replace the output file.
  test::WriteFile(Out("old.awl"), "old content");
  const ProcessResult result = Run({kConfig, "/CAMS=abc", "/O=" + Out("old.awl")});
  EXPECT_EQ(result.ExitCode, 2);
  // The message must quote the bad value, so a user can find the faulty key.
  EXPECT_NE(result.Err.find("abc"), std::string::npos) << result.Err;
  EXPECT_EQ(test::ReadFile(Out("old.awl")), "old content");
}

TEST_F(BatchRunTest, MessagesOfTheCommandLine) {
  // The example configuration is German.
  // Arguments that are neither a known key nor a cam file fail a batch run, each named.
  const ProcessResult bad = Run({kConfig, "stray", "/X=1", "O=ignored.awl", "/O=" + Out("b.awl")});
  EXPECT_EQ(bad.ExitCode, 2);
  EXPECT_EQ(bad.Err,
            "Kommandozeile: \"stray\" ist weder ein bekannter Schl\xC3\xBCssel noch eine "
            "Nockendatei (.csv).\nKommandozeile: \"/X=1\" ist weder ein bekannter "
            "Schl\xC3\xBCssel noch eine Nockendatei (.csv).\nKommandozeile: \"O=ignored.awl\" "
            "ist weder ein bekannter Schl\xC3\xBCssel noch eine Nockendatei (.csv).\n");
  // Because of the rejected arguments, the valid /O= output is not written either.
  EXPECT_FALSE(fs::exists(Out("b.awl")));
  // "O=ignored.awl" has no leading slash, so it must not be taken as an output name.
  EXPECT_FALSE(fs::exists(dir_ / "ignored.awl"));

  // An empty /O= value is a command-line fault with its own message and exit code 2.
  const ProcessResult bare = Run({kConfig, "/O="});
  EXPECT_EQ(bare.ExitCode, 2);
  EXPECT_EQ(bare.Err,
            "Der Parameter /O kann nur in Verbindung mit einem Ausgabedateinamen angegeben werden! "
            "Beispiel: /O=output.awl\n");
}

TEST_F(BatchRunTest, LastValueOfAKeyWinsAndValuesKeepEverythingAfterTheFirstEquals) {
  const ProcessResult result =
      Run({kConfig, "/NAME=first", "/name=A=B C", "/DB-NR=7", "/db-nr=5", "/O=" + Out("n.awl")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  const std::string block = test::ReadFile(Out("n.awl"));
  // The header ends at the first triple CRLF, so this substring is exactly the DB, NAME and
  // VERSION lines.
  EXPECT_EQ(block.substr(0, block.find("\r\n\r\n\r\n")),
            "DATA_BLOCK DB 5\r\nNAME : A=B C\r\nVERSION : 1.00");
}

// Build scripts compare their checked-in blocks byte for byte: the batch run writes the
// header texts as given, and its defaults are "01" and "1.00".
TEST_F(BatchRunTest, HeaderTextsAreWrittenAsGiven) {
  struct Case {
    std::vector<std::string> keys;
    std::string header;
  };
  // The third case shows that values are not normalised: "0010" and "1.0" pass through unchanged
  // instead of becoming "10" or "1.00".
  const Case cases[] = {
      {{}, "DATA_BLOCK DB 01\r\nNAME : OhneName\r\nVERSION : 1.00"},
      {{"/DB-NR=5"}, "DATA_BLOCK DB 5\r\nNAME : OhneName\r\nVERSION : 1.00"},
      {{"/DB-NR=0010", "/VERSION=1.0"}, "DATA_BLOCK DB 0010\r\nNAME : OhneName\r\nVERSION : 1.0"},
      {{"/VERSION=2.15", "/NAME=X"}, "DATA_BLOCK DB 01\r\nNAME : X\r\nVERSION : 2.15"},
  };
  // Every case writes to the same h.awl. Each run replaces the previous block, so the header read
  // back belongs to that case.
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.keys;
    arguments.push_back(kConfig);
    arguments.push_back("/O=" + Out("h.awl"));
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    const std::string block = test::ReadFile(Out("h.awl"));
    EXPECT_EQ(block.substr(0, block.find("\r\n\r\n\r\n")), c.header) << c.header;
  }
}

TEST_F(BatchRunTest, ConfigurationFaultsEndWithExitCodeTwo) {
  // A /CONFIG= path that does not exist stops the run with exit code 2 before any output is
  // created.
  const ProcessResult missing = Run({"/CONFIG=" + Out("none.ini"), "/O=" + Out("m.awl")});
  EXPECT_EQ(missing.ExitCode, 2);
  // Before the configuration is loaded: the system's language, German here.
  EXPECT_EQ(missing.Err, "Die Konfigurationsdatei \"" + Out("none.ini") +
                             "\" (/CONFIG=) konnte nicht geladen werden: die Datei oder der Ordner "
                             "existiert nicht. Das Programm wird beendet.\n");
  EXPECT_FALSE(fs::exists(Out("m.awl")));

  // A minimal configuration that declares format version 1.3 on its second line. The message must
  // cite that line and explain that versions are compared as text.
  test::WriteFile(Out("old.ini"),
                  "[Options]\nVersion=1.3\n[Tables]\nT=1\n[T]\nA=WORD\nB=WORD\nC=WORD\n");
  const ProcessResult old = Run({"/CONFIG=" + Out("old.ini"), "/O=" + Out("m.awl")});
  EXPECT_EQ(old.ExitCode, 2);
  // A configuration without LANGUAGE follows the system. The message names the file, the
  // line, the key, the value found and the versions read.
  EXPECT_EQ(old.Err, Out("old.ini") +
                         ", Zeile 2: Version=1.3: dieses Programm liest Konfigurationen ab der "
                         "Formatversion 1.4 (als Text verglichen: 1.4, 1.5 und 2.0 werden gelesen, "
                         "1.3 und 1.10 nicht). Die Konfiguration wurde nicht geladen.\n");
  EXPECT_FALSE(fs::exists(Out("m.awl")));

  // A folder given as the configuration also fails with exit code 2 and no output. Only the exit
  // code is checked, not the text.
  const ProcessResult folder = Run({"/CONFIG=" + dir_.Path().string(), "/O=" + Out("m.awl")});
  EXPECT_EQ(folder.ExitCode, 2);
  EXPECT_FALSE(fs::exists(Out("m.awl")));
}

#ifndef _WIN32  // the settings file; the registry: WindowsBatchTest
TEST_F(BatchRunTest, WithoutConfigurationBesideTheProgramOrInTheSettings) {
  // The console cannot ask for a file: the message says where it was looked for.
  const std::string beside = fs::path(KORVANE_BINARY).parent_path().string() + "/config.ini";
  const ProcessResult result = Run({"/O=" + Out("m.awl")});
  EXPECT_EQ(result.ExitCode, 2);
  const std::string own = (dir_ / "config/korvane/config.ini").string();
  const std::string example = (fs::weakly_canonical(fs::path(KORVANE_BINARY).parent_path() / "..") /
                               "share/doc/korvane/examples/config.ini")
                                  .string();
  EXPECT_EQ(result.Err, "Die Konfigurationsdatei konnte nicht geladen werden, gesucht wurde: \"" +
                            beside + "\", \"" + own + "\", \"" + example +
                            "\". Geben Sie eine mit /CONFIG= an. Das Programm wird beendet.\n");

  // A remembered file that is missing is named with the settings file.
  const std::string settings = (dir_ / "config/korvane/settings.ini").string();
  fs::create_directories(dir_ / "config/korvane");
  // The settings file names a configuration that does not exist. The message then lists that path,
  // with the settings file in brackets, between the binary's folder and the own folder.
  test::WriteFile(settings, "[Korvane]\nKonfigurationsdatei=" + Out("gone.ini") + "\n");
  const ProcessResult gone = Run({"/O=" + Out("m.awl")});
  EXPECT_EQ(gone.ExitCode, 2);
  EXPECT_EQ(gone.Err, "Die Konfigurationsdatei konnte nicht geladen werden, gesucht wurde: \"" +
                          beside + "\", \"" + Out("gone.ini") + "\" (genannt in \"" + settings +
                          "\"), \"" + own + "\", \"" + example +
                          "\". Geben Sie eine mit /CONFIG= an. Das Programm wird beendet.\n");
  EXPECT_FALSE(fs::exists(Out("m.awl")));

  // A configuration remembered in the settings is used.
  fs::create_directories(dir_ / "config/korvane");
  test::WriteFile(dir_ / "config/korvane/settings.ini",
                  "[Korvane]\nKonfigurationsdatei=" + kExamples + "/config.ini\n");
  // With no /CONFIG=, the remembered example configuration yields the same golden block as the
  // explicit run in the first test.
  const ProcessResult stored = Run({"/O=" + Out("s.awl")});
  EXPECT_EQ(stored.ExitCode, 0) << stored.Err;
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(Out("s.awl")), "cli/batch-no-cams.awl"));
}
#endif

TEST_F(BatchRunTest, OutputThatCannotBeWritten) {
  test::WriteFile(Out("old.awl"), "old");
#ifdef _WIN32
  const std::string targets[] = {Out("missing/x.awl"), dir_.Path().string()};
#else
  // Three unwritable targets: a file inside a missing folder, the test folder itself, and a name
  // under /proc.
  const std::string targets[] = {Out("missing/x.awl"), dir_.Path().string(), "/proc/korvane.awl"};
#endif
  for (const std::string& target : targets) {
    const ProcessResult result = Run({kConfig, "/O=" + target});
    // Write failures give exit code 1, not 2, and the message must contain the target path as
    // given.
    EXPECT_EQ(result.ExitCode, 1) << target;
    EXPECT_NE(result.Err, "") << target;
    EXPECT_NE(result.Err.find(target), std::string::npos) << result.Err;
  }
  // The program must not create missing parent folders for the output.
  EXPECT_FALSE(fs::exists(Out("missing")));
  // Nothing else appeared in the folder.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // Only the file written before the loop may remain, so no failed write leaves a temporary or
  // partial file behind.
  EXPECT_EQ(names, std::vector<std::string>{"old.awl"});
}

TEST_F(BatchRunTest, CamFileThatCannotBeReadEndsTheRunWithoutOutput) {
  // A folder whose name ends in .csv, so it passes as a cam file argument but cannot be opened.
  fs::create_directories(dir_ / "folder.csv");
  test::WriteFile(dir_ / "good.csv", "ANGLEANGLECAM,0,1,100,200\r\n");
  const std::string kCannotOpen = "Die Datei \"";
  const std::string kIsAFolder =
      "\" kann nicht ge\xC3\xB6"
      "ffnet werden: es ist ein Ordner.\n";
  const std::string kNotRegular =
      "\" kann nicht ge\xC3\xB6"
      "ffnet werden: es ist keine gew\xC3\xB6hnliche Datei.\n";
#ifdef _WIN32  // no pipes or devices among file names
  const std::pair<std::string, std::string> cases[] = {
      {"absent.csv",
       "Die Nockendatei " + Out("absent.csv") +
           " existiert nicht; der Datenbaustein erh\xC3\xA4lt keine Zeilen aus ihr.\n"},
      {"folder.csv", kCannotOpen + Out("folder.csv") + kIsAFolder}};
#else
  // ASSERT rather than EXPECT, because the case table below needs the FIFO to exist. The program
  // must refuse it as not a regular file.
  ASSERT_EQ(::mkfifo(Out("pipe.csv").c_str(), 0600), 0);
  // A .csv link to a device, which must be refused just like the FIFO.
  fs::create_symlink("/dev/zero", dir_ / "zero.csv");
  const std::pair<std::string, std::string> cases[] = {
      {"absent.csv",
       "Die Nockendatei " + Out("absent.csv") +
           " existiert nicht; der Datenbaustein erh\xC3\xA4lt keine Zeilen aus ihr.\n"},
      {"folder.csv", kCannotOpen + Out("folder.csv") + kIsAFolder},
      {"pipe.csv", kCannotOpen + Out("pipe.csv") + kNotRegular},
      {"zero.csv", kCannotOpen + Out("zero.csv") + kNotRegular}};
#endif
  for (const auto& [name, message] : cases) {
    // good.csv comes first, so the refusal of the second file must stop the run even though one
    // file was readable.
    const ProcessResult result = Run({kConfig, Out("good.csv"), Out(name), "/O=" + Out("c.awl")});
    EXPECT_EQ(result.ExitCode, 1) << name;
    EXPECT_EQ(result.Err, message);
    EXPECT_FALSE(fs::exists(Out("c.awl"))) << name;
  }
  // Every failing file is named; an existing output stays as it was.
  test::WriteFile(dir_ / "c.awl", "old block");
  // Both bad files must be reported in argument order, not only the first. The old block shows
  // that nothing was overwritten.
  const ProcessResult both =
      Run({kConfig, Out("absent.csv"), Out("folder.csv"), "/O=" + Out("c.awl")});
  EXPECT_EQ(both.ExitCode, 1);
  EXPECT_EQ(both.Err,
            "Die Nockendatei " + Out("absent.csv") +
                " existiert nicht; der Datenbaustein erh\xC3\xA4lt keine Zeilen aus ihr.\n" +
                kCannotOpen + Out("folder.csv") + kIsAFolder);
  EXPECT_EQ(test::ReadFile(Out("c.awl")), "old block");
}

TEST_F(BatchRunTest, OutputThatIsAnInputIsRefused) {
  const std::string config = Out("config.ini");
  fs::copy_file(kExamples + "/config.ini", config);
  test::WriteFile(dir_ / "c.csv", "ANGLEANGLECAM,0,1,100,200\r\n");
  // A hard link under an output-like name is the same file as the configuration. The refusal must
  // follow file identity, not the name or its suffix.
  fs::create_hard_link(config, dir_ / "hard.awl");
  const std::string configText = test::ReadFile(config);
  std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"c.csv", Out("c.csv"), Out("c.csv")},
      {"config.ini", config, config},
      {"hard.awl", Out("hard.awl"), config},
      {"dotted", dir_.Path().string() + "/./c.csv", Out("c.csv")}};
#ifdef _WIN32
  // Another spelling of the same file: the file system ignores case.
  cases.emplace_back("other case", Out("C.CSV"), Out("c.csv"));
#else  // symbolic links need privileges on Windows
  fs::create_symlink(dir_ / "c.csv", dir_ / "link.awl");
  cases.emplace_back("link.awl", Out("link.awl"), Out("c.csv"));
#endif
  for (const auto& [name, output, input] : cases) {
    // Each case writes to an input through a different spelling. The message quotes the output as
    // given and the input under the name it was opened by.
    const ProcessResult result = Run({"/CONFIG=" + config, Out("c.csv"), "/O=" + output});
    EXPECT_EQ(result.ExitCode, 1) << name;
    EXPECT_EQ(result.Err, "Die Datei \"" + output + "\" wird nicht geschrieben: sie ist die " +
                              "Eingabedatei \"" + input + "\".\n")
        << name;
  }
  // Both inputs are read back to prove that the refused runs did not touch them.
  EXPECT_EQ(test::ReadFile(Out("c.csv")), "ANGLEANGLECAM,0,1,100,200\r\n");
  EXPECT_EQ(test::ReadFile(config), configText);
}

TEST_F(BatchRunTest, BlockBeyondTheBoundsOfAPlcIsRefusedBeforeWork) {
  std::string config = test::ReadFile(kExamples + "/config.ini");
  // The length 20 covers exactly "Invert=BOOL:=false\r\n", which is kept and followed by an array
  // of 0..2147483647, that is 2147483648 elements.
  config.replace(config.find("Invert=BOOL:=false\r\n"), 20,
                 "Invert=BOOL:=false\r\nArr=ARRAY[0..2147483647] OF INT\r\n");
  test::WriteFile(dir_ / "array.ini", config);
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{kConfig, "/CAMS=200000000"},
       "Tabelle CamsMT: 200000000 Datens\xC3\xA4tze zu 12 Bytes \xC3\xBC"
       "bersteigen die Gr\xC3\xB6\xC3\x9F"
       "e, die ein Datenbaustein adressieren kann."},
      {{"/CONFIG=" + Out("array.ini")},
       "Der Datenbaustein h\xC3\xA4tte 2147483674 Wertzeilen (Tabelle Control mit 2147483648 "
       "Array-Elementen); ein Datenbaustein hat h\xC3\xB6"
       "chstens 20000000 Zeilen."},
      {{kConfig, "/CAMS=5000001"},
       "Der Datenbaustein h\xC3\xA4tte 25000040 Wertzeilen (Tabelle CamsMT mit 5000001 "
       "Datens\xC3\xA4tzen); ein Datenbaustein hat h\xC3\xB6"
       "chstens 20000000 Zeilen."}};
  for (const auto& [arguments, message] : cases) {
    std::vector<std::string> run = arguments;
    run.push_back("/O=" + Out("big.awl"));
    const ProcessResult result = Run(run);
    // The last argument of each case labels a failure, so the reader can tell which case broke.
    EXPECT_EQ(result.ExitCode, 1) << arguments.back();
    EXPECT_EQ(result.Err, message + "\n");
    EXPECT_FALSE(fs::exists(Out("big.awl")));
  }
}

TEST_F(BatchRunTest, HugeAndOddArgumentsDoNotCrash) {
#ifdef _WIN32
  // A Windows command line holds at most 32767 characters; its texts are characters,
  // which reach the block in Windows-1252.
  const std::size_t strays = 1000;  // "/LOGIC=0 " each: 9,000 characters
  const std::size_t nameLength = 15000;
  const std::string version = "\xC3\xBF\xC3\xBE\xC3\xA4";
#else
  const std::size_t strays = 10000;
  const std::size_t nameLength = 100000;
  const std::string version = "\xFF\xFE\xE4";
#endif
  // Thousands of repeats of one key must be accepted, with the last one winning as elsewhere.
  std::vector<std::string> many(strays, "/LOGIC=0");
  many.push_back(kConfig);
  many.push_back("/NAME=" + std::string(nameLength, 'N'));
  many.push_back("/VERSION=" + version);
  many.push_back("/O=" + Out("h.awl"));
  const ProcessResult result = Run(many);
  EXPECT_EQ(result.ExitCode, 0);
  const std::string block = test::ReadFile(Out("h.awl"));
  // The first 22 bytes show that the default DB number "01" survives the flood of keys.
  EXPECT_EQ(block.substr(0, 22), "DATA_BLOCK DB 01\r\nNAME");

  // Both platforms expect the same three bytes in the block. POSIX passes them raw, and Windows
  // passes the UTF-8 spelling of the same characters.
  EXPECT_NE(block.find("NAME : " + std::string(nameLength, 'N') + "\r\nVERSION : \xFF\xFE\xE4\r\n"),
            std::string::npos);
}

TEST_F(BatchRunTest, HelpAndVersion) {
  // Both help spellings must print the usage to standard output, including the /O= and
  // /DIROUTPUTS= lines, and exit with 0.
  for (const char* help : {"--help", "/?"}) {
    const ProcessResult result = Run({help});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_NE(result.Out.find("/O=FILE"), std::string::npos);
    EXPECT_NE(result.Out.find("/DIROUTPUTS=N"), std::string::npos);
    EXPECT_EQ(result.Err, "");
  }
  const ProcessResult version = Run({"--version"});
  EXPECT_EQ(version.ExitCode, 0);
  // The version line is built from the KORVANE_VERSION macro, so it follows the build's own
  // version text.
  EXPECT_EQ(version.Out, std::string("korvane ") + KORVANE_VERSION + "\n");
}

#ifndef _WIN32  // Windows always has a desktop; its window road: WindowsBatchTest
TEST_F(BatchRunTest, WindowRoadWithoutDisplaySaysSoInOneLine) {
  // A configuration alone, with no cam file or output, takes the window path. Without a display
  // this must fail with exit code 2 and exactly one line on stderr.
  const ProcessResult result = Run({kConfig});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
}
#endif

#ifndef _WIN32  // the dynamic loader's trace
TEST_F(BatchRunTest, BatchRunNeedsNoWindowLibraryAndLoadsNoQt) {
  // The program alone in a folder: no window library beside it.
  fs::copy_file(KORVANE_BINARY, dir_ / "korvane");
  ProcessOptions options = Options();
  // With LD_DEBUG=files, the glibc dynamic loader writes each library it loads to stderr. The test
  // searches that trace for Qt and X11 libraries.
  options.Environment["LD_DEBUG"] = "files";
  const ProcessResult result =
      RunProcess((dir_ / "korvane").string(), {kConfig, kCams, "/O=" + Out("w.awl")}, options);
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err.find("libQt"), std::string::npos);
  EXPECT_EQ(result.Err.find("libX11"), std::string::npos);
  EXPECT_TRUE(fs::exists(Out("w.awl")));
}
#endif

}  // namespace
}  // namespace korvane
