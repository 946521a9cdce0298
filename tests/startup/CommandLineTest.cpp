/*
 * Checks the command-line handling through its public calls. Split breaks one argument into key
 * and value, and Scan pre-reads the whole list for the batch, configuration, help and version
 * switches. ProcessCommandLine fills a ProgramState and reports faults through recording dialogs,
 * and CountKeyFault checks the stored count keys afterwards. Each test builds its own state and
 * dialogs, so the language set on the state decides the wording the expected texts compare
 * against.
 */
#include "startup/CommandLine.h"

#include <gtest/gtest.h>

#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

using Texts = std::vector<std::string>;

// The first character is dropped as the prefix whatever it is, and the key runs up to the first
// '='. So "O=file" loses its O and keeps an empty key, and "C:\a=b\cams.csv" yields the key ":\A".
// An argument with no '=' has no value and an empty key.
TEST(CommandLineTest, SplitSkipsThePrefixAndUpperCasesTheKey) {
  struct Case {
    const char* argument;
    bool hasValue;
    const char* key;
    const char* value;
  };
  // The value keeps everything after the first '=', including further '=' signs and surrounding
  // spaces, as the NAME and VERSION rows show.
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
      // A prefix outside ASCII is one character, whatever its bytes (UTF-8 here).
      {"\xC2\xA7NAME=x", true, "NAME", "x"},
      {"\xE2\x82\xAC"
       "db-nr=3",
       true, "DB-NR", "3"},
      {"\xE2\x82\xACO=y", true, "O", "y"},
      {"\xF0\x9F\x98\x80O=a.awl", true, "O", "a.awl"},
      // Bytes that are not UTF-8: the first byte is the prefix.
      {"\xA7NAME=x", true, "NAME", "x"},
      // A key character outside the code page matches no key.
      {"/N\xCE\xA9ME=x", true, "N?ME", "x"},
  };
  // Each field is checked on its own with the argument streamed, so a failure names its row.
  for (const Case& c : cases) {
    const CommandLine::Parameter p = CommandLine::Split(c.argument);
    EXPECT_EQ(p.HasValue, c.hasValue) << c.argument;
    EXPECT_EQ(p.Key, c.key) << c.argument;
    EXPECT_EQ(p.Value, c.value) << c.argument;
  }
}

TEST(CommandLineTest, PreScanFindsBatchConfigHelpAndVersion) {
  // Scan takes the last /CONFIG given, counts the empty /O= toward a batch run and recognises the
  // double-dash version switch.
  const auto scan = CommandLine::Scan({"/config=a.ini", "/O=", "/CONFIG=b.ini", "--version"});
  EXPECT_TRUE(scan.Batch);
  EXPECT_EQ(scan.ConfigFile, "b.ini");
  EXPECT_TRUE(scan.Version);
  EXPECT_FALSE(scan.Help);
  EXPECT_TRUE(CommandLine::Scan({"/?"}).Help);
  // Without a prefix the O is eaten as the prefix, so neither argument selects a batch run.
  EXPECT_FALSE(CommandLine::Scan({"O=x.awl", "out.awl"}).Batch);
}

TEST(CommandLineTest, KeysPresetTheBlockAndTheLastValueWins) {
  ProgramState state;
  state.Language = LangRessource("ENGLISH");
  test::RecordingDialogs dialogs;
  // Count keys are stored as given, even empty or non-numeric; their check is left to
  // CountKeyFault.
  const auto outcome = CommandLine::ProcessCommandLine(
      state,
      {"/VERSION=2.1", "/name=A=B", "-DB-NR=5", "/db-nr=6", "/X=1", "O=ignored", "/CAMS=12",
       "/deadtimes=", "/ATCAMS=x", "/LOGIC=3", "/DirOutputs=00", "/CONFIG=c.ini"},
      dialogs);
  // Unknown keys do not stop a run that is not batch: the outcome stays Continue.
  EXPECT_EQ(outcome, CommandLine::Outcome::Continue);
  // Unknown keys are named; outside a batch run the window opens after the message.
  EXPECT_EQ(dialogs.Texts(),
            (Texts{"Command line: \"/X=1\" is neither a known key nor a cam file (.csv).",
                   "Command line: \"O=ignored\" is neither a known key nor a cam file (.csv)."}));
  EXPECT_FALSE(state.BatchMode);
  EXPECT_EQ(state.DBVersion, "2.1");
  EXPECT_EQ(state.DBName, "A=B");
  EXPECT_EQ(state.DBNumber, "6");
  // Counts() hands back the count keys as the texts stored.
  const CountTexts counts = state.Counts();
  EXPECT_EQ(counts.Cams, "12");
  EXPECT_EQ(counts.DeadTimes, "");
  EXPECT_EQ(counts.AngleTimeCams, "x");
  EXPECT_EQ(counts.Logic, "3");
  EXPECT_EQ(counts.DirectionOutputs, "00");
}

// An unknown source form is named; a batch run ends, the window opens in the form it had.
TEST(CommandLineTest, AnUnknownFormEndsOnlyABatchRun) {
  // Both runs get the same arguments except /O=, which turns the second into a batch run and the
  // unknown form into EndProgram.
  for (const bool batch : {false, true}) {
    ProgramState state;
    test::RecordingDialogs dialogs;
    std::vector<std::string> arguments = {"/FORMAT=x.ini", "/CONFIG=c.ini"};
    if (batch)
      arguments.push_back("/O=out.awl");
    EXPECT_EQ(CommandLine::ProcessCommandLine(state, arguments, dialogs),
              batch ? CommandLine::Outcome::EndProgram : CommandLine::Outcome::Continue);
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_NE(dialogs.Texts()[0].find("x.ini"), std::string::npos) << dialogs.Texts()[0];
    // The form stays at its default kStl and FormChosen stays false in either run, so a failed
    // /FORMAT= leaves the state as it was.
    EXPECT_EQ(state.Form, SourceForm::kStl);
    EXPECT_FALSE(state.FormChosen);
  }
}

TEST(CommandLineTest, OutputKeySelectsTheBatchRunAndAnEmptyOneEndsTheProgram) {
  ProgramState state;
  test::RecordingDialogs dialogs;
  // A lower-case key is enough to set BatchMode and keep the output name.
  EXPECT_EQ(CommandLine::ProcessCommandLine(state, {"/o=out.awl"}, dialogs),
            CommandLine::Outcome::Continue);
  EXPECT_TRUE(state.BatchMode);
  EXPECT_EQ(state.OutputFileName, "out.awl");

  ProgramState bare;
  bare.Language = LangRessource("ENGLISH");
  // The dialogs object is reused from the first call, which showed nothing, so the single entry is
  // the /O message; the stray argument after it gets no message of its own.
  EXPECT_EQ(CommandLine::ProcessCommandLine(bare, {"/O=", "stray"}, dialogs),
            CommandLine::Outcome::EndProgram);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Kind, "information");
  EXPECT_EQ(dialogs.shown[0].Text,
            "The parameter /O needs the name of an output file! Example: /O=output.awl");
}

TEST(CommandLineTest, ArgumentsWithoutKeyAreCamFilesOrReported) {
  ProgramState state;
  state.Language = LangRessource("DEUTSCH");
  test::RecordingDialogs dialogs;
  // An argument without a value is taken as a cam file when it holds .CSV in any case, even
  // followed by .bak as here, and the missing file gets a "message" dialog; "/X" and "plain" are
  // reported as unknown.
  CommandLine::ProcessCommandLine(state, {"/X", "C:\\Data\\missing.CSV.bak", "plain"}, dialogs);
  const Texts expected = {
      "Kommandozeile: \"/X\" ist weder ein bekannter Schl\xFCssel noch eine Nockendatei (.csv).",
      "Die Nockendatei C:\\Data\\missing.CSV.bak existiert nicht; der Datenbaustein erh\xE4lt "
      "keine Zeilen aus ihr.",
      "Kommandozeile: \"plain\" ist weder ein bekannter Schl\xFCssel noch eine Nockendatei "
      "(.csv)."};
  EXPECT_EQ(dialogs.Texts(), expected);
  EXPECT_EQ(dialogs.shown[1].Kind, "message");
}

TEST(CommandLineTest, CheckAndStrictAreFlagsAndCheckIsABatchRun) {
  EXPECT_TRUE(CommandLine::Scan({"/CHECK"}).Batch);
  EXPECT_TRUE(CommandLine::Scan({"-check"}).Batch);
  EXPECT_FALSE(CommandLine::Scan({"/STRICT"}).Batch);
  // Only the bare flag counts: a value, a missing prefix or a longer key make no batch run.
  EXPECT_FALSE(CommandLine::Scan({"/CHECK=1", "CHECK", "/CHECKS"}).Batch);
  // A prefix outside ASCII (a section sign in UTF-8) is one character as any other.
  EXPECT_TRUE(CommandLine::Scan({"\xC2\xA7"
                                 "check"})
                  .Batch);
  // Here the C belongs to the key, leaving HECK, which matches no flag.
  EXPECT_FALSE(CommandLine::Scan({"\xC2\xA7"
                                  "HECK"})
                   .Batch);

  ProgramState state;
  test::RecordingDialogs dialogs;
  // /CHECK sets CheckOnly and BatchMode at once without an /O=, and neither flag shows a dialog.
  CommandLine::ProcessCommandLine(state, {"/Check", "-strict"}, dialogs);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(state.CheckOnly);
  EXPECT_TRUE(state.BatchMode);
  EXPECT_TRUE(state.Strict);

  ProgramState strictOnly;
  // STRICT with an output file sets Strict alone; the reused dialogs stay empty.
  CommandLine::ProcessCommandLine(strictOnly, {"/STRICT", "/O=out.awl"}, dialogs);
  EXPECT_FALSE(strictOnly.CheckOnly);
  EXPECT_TRUE(strictOnly.Strict);
  EXPECT_TRUE(dialogs.shown.empty());
}

// The tests run with LC_ALL=C.UTF-8: arguments arrive in UTF-8.
TEST(CommandLineTest, TextKeysAreConvertedToWindows1252PathsKeepTheirBytes) {
  ProgramState state;
  test::RecordingDialogs dialogs;
  // Text keys (name, version, number, counts) are converted from UTF-8 to Windows-1252 bytes, and
  // the prefix may be a multi-byte character. The output and configuration names keep their bytes,
  // even a character Windows-1252 lacks, without a dialog.
  const auto outcome =
      CommandLine::ProcessCommandLine(state,
                                      {"/NAME=Gr\xC3\xB6\xC3\x9F"
                                       "e",
                                       "\xC2\xA7VERSION=\xE2\x82\xAC"
                                       "1",
                                       "/DB-NR=\xC2\xB9", "/CAMS=\xC2\xB2", "/LOGIC=3",
                                       "/O=N\xC3\xB6"
                                       "cken\xCE\xA9.awl",
                                       "/CONFIG=\xCE\xA9.ini"},
                                      dialogs);
  EXPECT_EQ(outcome, CommandLine::Outcome::Continue);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(state.DBName,
            "Gr\xF6\xDF"
            "e");
  EXPECT_EQ(state.DBVersion,
            "\x80"
            "1");
  EXPECT_EQ(state.DBNumber, "\xB9");
  // CamsKey and LogicKey hold the converted count texts; whether they are numbers is checked
  // later.
  EXPECT_EQ(state.CamsKey, "\xB2");
  EXPECT_EQ(state.LogicKey, "3");
  EXPECT_EQ(state.OutputFileName,
            "N\xC3\xB6"
            "cken\xCE\xA9.awl");
}

TEST(CommandLineTest, BytesThatAreNotUtf8AreTakenAsTheyAre) {
  // A script written in Windows-1252 run in a UTF-8 terminal.
  ProgramState state;
  test::RecordingDialogs dialogs;
  // Bytes that form no UTF-8 sequence pass unchanged, while the valid sequence at the end is still
  // converted, so one value can mix both.
  EXPECT_EQ(CommandLine::ProcessCommandLine(state,
                                            {"/NAME=Gr\xF6\xDF"
                                             "e\xC3\xB6"},
                                            dialogs),
            CommandLine::Outcome::Continue);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(state.DBName,
            "Gr\xF6\xDF"
            "e\xF6");
}

TEST(CommandLineTest, ATextKeyWithoutWindows1252FormEndsTheProgramNamingTheKey) {
  struct Case {
    const char* argument;
    const char* language;
    const char* message;
  };
  const Case cases[] = {
      {"/NAME=Gr\xCE\xA9\xC3\x9F"
       "e",
       "ENGLISH",
       "Command line, key /NAME: the value \"Gr\xCE\xA9\xC3\x9F"
       "e\" holds a character that "
       "Windows-1252 lacks.\r\nThe program terminates."},
      {"-version=\xE6\x97\xA5", "DEUTSCH",
       "Kommandozeile, Schl\xFCssel /VERSION: Der Wert \"\xE6\x97\xA5\" enth\xE4lt ein Zeichen, "
       "das es in Windows-1252 nicht gibt.\r\nDas Programm wird beendet."},
      {"/DIROUTPUTS=\xCE\xA9", "ENGLISH",
       "Command line, key /DIROUTPUTS: the value \"\xCE\xA9\" holds a character that "
       "Windows-1252 lacks.\r\nThe program terminates."},
  };
  for (const Case& c : cases) {
    ProgramState state;
    state.Language = LangRessource(c.language);
    test::RecordingDialogs dialogs;
    // /NAME=kept comes before the failing key and /O= after it; the name stays and BatchMode stays
    // false, so processing stops at the failing key.
    EXPECT_EQ(
        CommandLine::ProcessCommandLine(state, {"/NAME=kept", c.argument, "/O=x.awl"}, dialogs),
        CommandLine::Outcome::EndProgram)
        << c.argument;
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.argument;
    // The message names the key in upper case with a slash, whatever prefix or case it came with.
    EXPECT_EQ(dialogs.shown[0].Kind, "error");
    EXPECT_EQ(dialogs.shown[0].Text, c.message);
    // The value is shown with the bytes it came with, never as '?'.
    EXPECT_NE(dialogs.shown[0].Marked, dialogs.shown[0].Text);
    EXPECT_FALSE(state.BatchMode);
    EXPECT_EQ(state.DBName, "kept");
  }
}

TEST(CommandLineTest, CountKeyFaultNamesTheKeyInTheLanguageInForce) {
  ProgramState state;
  // A fresh state yields no count fault.
  EXPECT_EQ(CommandLine::CountKeyFault(state), std::nullopt);
  state.CamsKey = "12";
  state.LogicKey = "x";
  state.DeadTimesKey = "";
  state.Language = LangRessource("ENGLISH");
  // DEADTIMES is named although LOGIC is bad too, so the keys are checked in a fixed order and
  // only the first fault is returned; CAMS at 12 passes.
  EXPECT_EQ(CommandLine::CountKeyFault(state),
            "Command line, key /DEADTIMES: '' is not a count from 0 to 2147483647 "
            "(decimal).\r\nThe data block was not written.");
  // Hexadecimal, signed and too large counts are no counts.
  for (const char* text : {"0x10", "$FFFFFFFF", "-2", "+1", "2147483648", "00000000001"}) {
    state.DeadTimesKey = text;
    EXPECT_NE(CommandLine::CountKeyFault(state), std::nullopt) << text;
  }
  // 2147483647 is accepted, so DEADTIMES passes and LOGIC is now the fault named.
  state.DeadTimesKey = "2147483647";
  state.Language = LangRessource("DEUTSCH");
  EXPECT_EQ(CommandLine::CountKeyFault(state),
            "Kommandozeile, Schl\xFCssel /LOGIC: 'x' ist keine Anzahl von 0 bis 2147483647 "
            "(dezimal).\r\nDer Datenbaustein wurde nicht erzeugt.");
}

}  // namespace
}  // namespace korvane
