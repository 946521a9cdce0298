// Texts where the program meets the system: command-line texts in the locale's
// encoding, paths that keep their bytes, configuration files from any editor (line ends,
// NUL bytes, letter case of umlauts) and messages that name what they are about.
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
const std::string kExampleConfig = kExamples + "/config.ini";

// UTF-8 spellings used on the command line: Größe, €, Ω (not in Windows-1252), Nöcken.
const std::string kGroesse = std::string("Gr\xC3\xB6\xC3\x9F") + "e";
const std::string kEuro = "\xE2\x82\xAC";
const std::string kOmega = "\xCE\xA9";
const std::string kNoecken = std::string("N\xC3\xB6") + "cken";

// The S7 check's warnings (German, the system's language) about header texts that
// are written as given but that S7 refuses, the values in UTF-8.
std::string NameWarning(const std::string& name) {
  return "S7-Pr\xC3\xBC"
         "fung, Zeile 2, NAME: S7 lehnt den Bausteinnamen " +
         name +
         " ab: er hat 1 bis 8 Zeichen, nur die Buchstaben A bis Z und a bis z (keine Umlaute, kein "
         "\xC3\x9F), Ziffern und Unterstriche. Abhilfe: einen anderen Namen angeben (/NAME= oder "
         "die allgemeine Seite).\n";
}
std::string NumberWarning(const std::string& number) {
  return "S7-Pr\xC3\xBC"
         "fung, Zeile 1, DATA_BLOCK: S7 lehnt die Bausteinnummer " +
         number +
         " ab: sie ist eine Zahl von 1 bis 65535. Abhilfe: eine andere Nummer angeben (/DB-NR= "
         "oder die allgemeine Seite).\n";
}
std::string VersionWarning(const std::string& version) {
  return "S7-Pr\xC3\xBC"
         "fung, Zeile 3, VERSION: S7 lehnt die Version " +
         version +
         " ab: sie besteht aus zwei Zahlen von 0 bis 15 mit einem Punkt dazwischen, etwa 1.2. "
         "Abhilfe: eine andere Version angeben (/VERSION= oder die allgemeine Seite).\n";
}

// Each search resumes right after the inserted text, so replacement text that contains from is not
// replaced again. For example, replacing "\r\n" with "\r" moves on by one byte past each CR it
// writes.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class TextEncodingTest : public ::testing::Test {
 protected:
  // Defaults to C.UTF-8 so that command-line arguments are read as UTF-8 unless a case asks for
  // another locale.
  ProcessOptions Options(const char* locale = "C.UTF-8") const {
    ProcessOptions options = test::IsolatedRun(dir_.Path());
    // The locale's encoding; the language stays IsolatedRun's (German).
    options.Environment["LC_CTYPE"] = locale;
    return options;
  }
  ProcessResult Run(const std::vector<std::string>& arguments) const {
    return RunProcess(KORVANE_BINARY, arguments, Options());
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The block written from a configuration text with the arguments of the golden
  // cli/batch-example.awl, and the S7 check's warnings about it.
  struct Written {
    std::string Block;
    std::string Err;
  };
  // Fails the test if the run does not end with 0, but returns the warnings so that callers can
  // compare them; BlockOf also requires that there are none.
  Written Generate(const std::string& configText, const std::string& name) const {
    test::WriteFile(Path(name + ".ini"), configText);
    const ProcessResult result =
        Run({"/CONFIG=" + Path(name + ".ini"), "/DB-NR=10", "-name=EXAMPLE", "/Version=1.2",
             kExamples + "/cams.csv", "/O=" + Path(name + ".awl")});
    EXPECT_EQ(result.ExitCode, 0) << name << ": " << result.Err;
    return {test::ReadFile(Path(name + ".awl")), result.Err};
  }
  std::string BlockOf(const std::string& configText, const std::string& name) const {
    Written written = Generate(configText, name);
    EXPECT_EQ(written.Err, "") << name;
    return std::move(written.Block);
  }

  test::TempDir dir_;
};

TEST_F(TextEncodingTest, CommandLineTextsAreWrittenInWindows1252) {
  struct Case {
    const char* name;
    const char* locale;  // nullptr: LANG alone names it
    std::vector<std::string> arguments;
    std::string header;
    std::string err;  // the S7 check's warnings, the texts shown as typed
  };
  // Cases without /VERSION show the default 1.00 and those without /DB-NR the default 01; the
  // umlauts case sets 1.0 to show the version is written as typed.
  const Case cases[] = {
      {"umlauts",
       "C.UTF-8",
       {"/NAME=" + kGroesse, "/VERSION=1.0"},
       "DATA_BLOCK DB 01\r\nNAME : Gr\xF6\xDF"
       "e\r\nVERSION : 1.0",
       NameWarning(kGroesse)},
      {"euro sign in every text key",
       "C.UTF-8",
       {"/DB-NR=7" + kEuro, "/NAME=" + kEuro, "/VERSION=" + kEuro},
       "DATA_BLOCK DB 7\x80\r\nNAME : \x80\r\nVERSION : \x80",
       NumberWarning("7" + kEuro) + NameWarning(kEuro) + VersionWarning(kEuro)},
      {"C locale",
       "C",
       {"/NAME=" + kGroesse},
       "DATA_BLOCK DB 01\r\nNAME : Gr\xF6\xDF"
       "e\r\nVERSION : 1.00",
       NameWarning(kGroesse)},
      {"POSIX locale",
       "POSIX",
       {"/NAME=" + kGroesse},
       "DATA_BLOCK DB 01\r\nNAME : Gr\xF6\xDF"
       "e\r\nVERSION : 1.00",
       NameWarning(kGroesse)},
      {"LANG only",
       nullptr,
       {"/NAME=" + kGroesse},
       "DATA_BLOCK DB 01\r\nNAME : Gr\xF6\xDF"
       "e\r\nVERSION : 1.00",
       NameWarning(kGroesse)},
      {"prefix outside ASCII",
       "C.UTF-8",
       {"\xC2\xA7NAME=Ma\xC3\x9F", kEuro + "db-nr=4"},
       "DATA_BLOCK DB 4\r\nNAME : Ma\xDF\r\nVERSION : 1.00",
       NameWarning("Ma\xC3\x9F")},
      {"Windows-1252 bytes as they are",
       "C.UTF-8",
       {"/NAME=Gr\xF6\xDF"
        "e"},
       "DATA_BLOCK DB 01\r\nNAME : Gr\xF6\xDF"
       "e\r\nVERSION : 1.00",
       NameWarning(kGroesse)},
  };
  for (const Case& c : cases) {
    // Options("") is only a placeholder; for the LANG case LC_CTYPE is removed below, so that LANG
    // alone decides the encoding.
    ProcessOptions options = Options(c.locale == nullptr ? "" : c.locale);
    if (c.locale == nullptr) {
      options.Environment["LC_CTYPE"] = std::nullopt;
      options.Environment["LANG"] = "C.UTF-8";
    }
    std::vector<std::string> arguments = {"/CONFIG=" + kExampleConfig, "/O=" + Path("t.awl")};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // Removing the previous case's output keeps a stale block from passing the header check.
    fs::remove(Path("t.awl"));
    const ProcessResult result = RunProcess(KORVANE_BINARY, arguments, options);
    EXPECT_EQ(result.ExitCode, 0) << c.name << ": " << result.Err;
    EXPECT_EQ(result.Err, c.err) << c.name;
    const std::string block = test::ReadFile(Path("t.awl"));
    // Taking two more bytes than the header requires the header's last line to end right there
    // with CR LF, so trailing bytes after the version would fail.
    EXPECT_EQ(block.substr(0, c.header.size() + 2), c.header + "\r\n") << c.name;
  }
}

TEST_F(TextEncodingTest, ACharacterThatWindows1252LacksEndsTheRunNamingTheKey) {
  // The example configuration is German.
  struct Case {
    std::string argument;
    std::string err;
  };
  const Case cases[] = {
      {"/NAME=Gr" + kOmega,
       "Kommandozeile, Schl\xC3\xBCssel /NAME: Der Wert \"Gr" + kOmega +
           "\" enth\xC3\xA4lt ein Zeichen, das es in Windows-1252 nicht gibt. Das Programm wird "
           "beendet.\n"},
      {"-version=1." + kOmega,
       "Kommandozeile, Schl\xC3\xBCssel /VERSION: Der Wert \"1." + kOmega +
           "\" enth\xC3\xA4lt ein Zeichen, das es in Windows-1252 nicht gibt. Das Programm wird "
           "beendet.\n"},
      {"/LOGIC=" + kOmega,
       "Kommandozeile, Schl\xC3\xBCssel /LOGIC: Der Wert \"" + kOmega +
           "\" enth\xC3\xA4lt ein Zeichen, das es in Windows-1252 nicht gibt. Das Programm wird "
           "beendet.\n"},
  };
  test::WriteFile(Path("old.awl"), "old block");
  for (const Case& c : cases) {
    // Each bad argument is tried with an existing output and with a missing one; the checks after
    // the loop prove that the first keeps its content and that the second is never created.
    for (const std::string& output : {Path("old.awl"), Path("new.awl")}) {
      const ProcessResult result = Run({"/CONFIG=" + kExampleConfig, c.argument, "/O=" + output});
      EXPECT_EQ(result.ExitCode, 2) << c.argument;
      EXPECT_EQ(result.Err, c.err);
    }
  }
  EXPECT_EQ(test::ReadFile(Path("old.awl")), "old block");
  EXPECT_FALSE(fs::exists(Path("new.awl")));
}

TEST_F(TextEncodingTest, PathsKeepTheirBytesInFilesAndMessages) {
  // A cam file, a configuration and an output whose names Windows-1252 cannot spell.
  const std::string folder = Path(kNoecken + " " + kOmega);
  // Folder and file names use UTF-8 characters that Windows-1252 cannot spell, so any conversion
  // of paths to that code page would break them.
  fs::create_directory(folder);
  fs::copy_file(kExamples + "/cams.csv", folder + "/" + kNoecken + ".csv");
  fs::copy_file(kExampleConfig, folder + "/" + kOmega + ".ini");
  const std::string missing = folder + "/fehlt " + kEuro + ".csv";
  // A missing cam file fails the batch run; its message names it with its own bytes.
  const ProcessResult failed = Run({"/CONFIG=" + folder + "/" + kOmega + ".ini", missing,
                                    "/O=" + folder + "/" + kOmega + ".awl"});
  // A missing cam file ends the batch run with 1, unlike configuration errors, which end it with
  // 2.
  EXPECT_EQ(failed.ExitCode, 1);
  // Only the first line of standard error is compared; any lines after it are not part of this
  // check.
  EXPECT_EQ(failed.Err.substr(0, failed.Err.find('\n') + 1),
            "Die Nockendatei " + missing +
                " existiert nicht; der Datenbaustein erh\xC3\xA4lt keine Zeilen aus ihr.\n");
  // With the same files present, the run succeeds and gives the golden block, so the unusual names
  // changed nothing in the content.
  const ProcessResult result = Run(
      {"/CONFIG=" + folder + "/" + kOmega + ".ini", "/DB-NR=10", "-name=EXAMPLE", "/Version=1.2",
       folder + "/" + kNoecken + ".csv", "/O=" + folder + "/" + kOmega + ".awl"});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(
      test::MatchesGolden(test::ReadFile(folder + "/" + kOmega + ".awl"), "cli/batch-example.awl"));
}

TEST_F(TextEncodingTest, ConfigKeyMessagesNameTheKeyAndTheFile) {
  const std::string missing = Path("fehlt " + kEuro + ".ini");
  struct Case {
    std::string argument;
    std::string err;
  };
  const Case cases[] = {
      // Before the configuration is loaded: German.
      {"/CONFIG=",
       "Die Konfigurationsdatei konnte nicht geladen werden: /CONFIG= nennt keine Datei. Das "
       "Programm wird beendet.\n"},
      {"/CONFIG=" + missing, "Die Konfigurationsdatei \"" + missing +
                                 "\" (/CONFIG=) konnte nicht geladen werden: die Datei oder der "
                                 "Ordner existiert nicht. Das Programm wird beendet.\n"},
      {"/CONFIG=" + dir_.Path().string(),
       "Die Konfigurationsdatei \"" + dir_.Path().string() +
           "\" (/CONFIG=) konnte nicht geladen werden: es ist ein Ordner. Das Programm wird "
           "beendet.\n"},
      {"/CONFIG=/proc/self/mem",
       "Die Konfigurationsdatei \"/proc/self/mem\" konnte nicht geladen werden: "
       "Ein-/Ausgabefehler. Das Programm wird beendet.\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult result = Run({c.argument, "/O=" + Path("c.awl")});
    EXPECT_EQ(result.ExitCode, 2) << c.argument;
    EXPECT_EQ(result.Err, c.err);
  }
  // None of the failed loads created the output file.
  EXPECT_FALSE(fs::exists(Path("c.awl")));
}

TEST_F(TextEncodingTest, CountKeyThatIsNotANumberIsNamedInTheLanguageOfTheInterface) {
  // The example configuration names no language, so the message is in German.
  const ProcessResult german =
      Run({"/CONFIG=" + kExampleConfig, "/ATCAMS=zwei", "/O=" + Path("k.awl")});
  EXPECT_EQ(german.ExitCode, 2);
  EXPECT_EQ(german.Err,
            "Kommandozeile, Schl\xC3\xBCssel /ATCAMS: 'zwei' ist keine Anzahl von 0 bis "
            "2147483647 (dezimal). Der Datenbaustein wurde nicht erzeugt.\n");
  // The example names no language: the English one says so.
  const std::string english = Replaced(test::ReadFile(kExampleConfig), "[Options]\r\n",
                                       "[Options]\r\nLANGUAGE=ENGLISH\r\n");
  test::WriteFile(Path("english.ini"), english);
  const ProcessResult result =
      Run({"/CONFIG=" + Path("english.ini"), "/DIROUTPUTS=" + kEuro, "/O=" + Path("k.awl")});
  EXPECT_EQ(result.ExitCode, 2);
  // The value is echoed in UTF-8 inside the English message.
  EXPECT_EQ(result.Err, "Command line, key /DIROUTPUTS: '" + kEuro +
                            "' is not a count from 0 to 2147483647 (decimal). The data block was "
                            "not written.\n");
  EXPECT_FALSE(fs::exists(Path("k.awl")));
}

TEST_F(TextEncodingTest, EveryKindOfLineEndInTheConfigurationGivesTheSameBlock) {
  const std::string crlf = test::ReadFile(kExampleConfig);
  // If the example did not use CR LF, the LF and CR variants would equal the original and the test
  // would prove nothing.
  ASSERT_NE(crlf.find("\r\n"), std::string::npos);
  const std::string lf = Replaced(crlf, "\r\n", "\n");
  const std::string cr = Replaced(crlf, "\r\n", "\r");
  // Alternating line ends: CR, LF, CR LF.
  std::string mixed;
  int line = 0;
  for (const char c : lf) {
    if (c != '\n') {
      mixed.push_back(c);
      continue;
    }
    mixed += line % 3 == 0 ? "\r" : line % 3 == 1 ? "\n" : "\r\n";
    ++line;
  }
  // The CR LF original is first tied to the golden file, so the other three variants are compared
  // against a known-good block.
  const std::string expected = BlockOf(crlf, "crlf");
  EXPECT_TRUE(test::MatchesGolden(expected, "cli/batch-example.awl"));
  EXPECT_EQ(BlockOf(lf, "lf"), expected);
  EXPECT_EQ(BlockOf(cr, "cr"), expected);
  EXPECT_EQ(BlockOf(mixed, "mixed"), expected);
}

TEST_F(TextEncodingTest, ALoneCrEndsItsLineAndNeverReachesTheBlock) {
  const std::string config = test::ReadFile(kExampleConfig);
  ASSERT_NE(config.find("Position=DWORD\r\n"), std::string::npos);
  const std::string split =
      BlockOf(Replaced(config, "Position=DWORD\r\n", "Position=DWORD\r\nTurns2=WORD\r\n"), "split");
  const std::string loneCr =
      BlockOf(Replaced(config, "Position=DWORD\r\n", "Position=DWORD\rTurns2=WORD\r\n"), "cr");
  EXPECT_NE(split.find("   Turns2 : WORD := W#16#0;\r\n"), std::string::npos);
  EXPECT_EQ(loneCr, split);
  // Every CR of the block is part of a CR LF.
  for (std::size_t at = loneCr.find('\r'); at != std::string::npos; at = loneCr.find('\r', at + 1))
    ASSERT_EQ(loneCr[at + 1], '\n') << "a bare CR at byte " << at;
}

// A NUL would end the name or value it stands in and so change the file unseen: the
// configuration is refused, naming the line (once it was read cut short).
TEST_F(TextEncodingTest, ANulInTheConfigurationRefusesItNamingTheLine) {
  using namespace std::string_literals;
  const std::string config = test::ReadFile(kExampleConfig);
  ASSERT_NE(config.find("Turns=WORD\r\n"), std::string::npos);
  // The 1-based line number of the Turns entry is the count of LF bytes before it plus one.
  const auto line =
      std::count(config.begin(),
                 config.begin() + static_cast<std::ptrdiff_t>(config.find("Turns=WORD\r\n")),
                 '\n') +
      1;
  // The s suffix makes a std::string that keeps the embedded NUL bytes; a plain literal would end
  // at the first one. The replacement puts NULs on two lines, so the message names this line and
  // line + 1 as the other faulty one.
  test::WriteFile(Path("nul.ini"),
                  Replaced(config, "Turns=WORD\r\n", "Tu\0rns=WO\0RD\r\nQuiet=WORD\0:=5\r\n"s));
  const ProcessResult result = Run({"/CONFIG=" + Path("nul.ini"), "/O=" + Path("nul.awl")});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Err, Path("nul.ini") + ", Zeile " + std::to_string(line) +
                            ": Die Zeile enth\xC3\xA4lt ein NUL-Byte; der Text danach w\xC3\xBC"
                            "rde nicht gelesen. (1 weitere fehlerhafte Zeile: " +
                            std::to_string(line + 1) +
                            ") Die Konfiguration wurde nicht geladen.\n");
  // A refused configuration writes no block.
  EXPECT_FALSE(fs::exists(Path("nul.awl")));
}

TEST_F(TextEncodingTest, SectionNamesMatchWithoutRegardToTheCaseOfUmlauts) {
  const std::string config = test::ReadFile(kExampleConfig);
  ASSERT_NE(config.find("ProcessMT32=6\r\n"), std::string::npos);
  ASSERT_NE(config.find("[ProcessMT32]\r\n"), std::string::npos);
  // Windows-1252 spellings: "Übergabe" in Tables, and the section header in other cases.
  const std::string key =
      "\xDC"
      "bergabe";
  // Puts tableKey in the Tables section and header in the section header; the test builds pairs
  // that differ only in how these two are spelled.
  const auto spelled = [&](const std::string& tableKey, const std::string& header) {
    return Replaced(Replaced(config, "ProcessMT32=6\r\n", tableKey + "=6\r\n"), "[ProcessMT32]\r\n",
                    "[" + header + "]\r\n");
  };
  const std::string lower =
      "\xFC"
      "bergabe";
  const std::string upper =
      "\xDC"
      "BERGABE";
  // The table takes the header's spelling: the same block as with that spelling in both,
  // and the same warning (S7 takes no umlaut in a name), once for the offset table's entry and
  // the table.
  const Written lowerBlock = Generate(spelled(key, lower), "lower");
  const Written sameLower = Generate(spelled(lower, lower), "same-lower");
  EXPECT_EQ(lowerBlock.Block, sameLower.Block);
  EXPECT_EQ(lowerBlock.Err, sameLower.Err);
  const std::string utf8Lower =
      "\xC3\xBC"
      "bergabe";
  // The warning names the section with the header's spelling, converted to UTF-8.
  const std::string refused =
      " ab: ein Name beginnt mit einem Buchstaben oder Unterstrich und enth\xC3\xA4lt nur die "
      "Buchstaben A bis Z und a bis z (keine Umlaute, kein \xC3\x9F), Ziffern und Unterstriche. "
      "Abhilfe: ihn in der config.ini umbenennen (Abschnitt [" +
      utf8Lower + "]). (und in 1 weiteren Zeile)\n";
  EXPECT_EQ(lowerBlock.Err,
            "S7-Pr\xC3\xBC"
            "fung, Zeile 23, OFFSETS." +
                utf8Lower + ": S7 lehnt den Namen " + utf8Lower + refused);
  const Written upperBlock = Generate(spelled(key, upper), "upper");
  const Written sameUpper = Generate(spelled(upper, upper), "same-upper");
  EXPECT_EQ(upperBlock.Block, sameUpper.Block);
  EXPECT_EQ(upperBlock.Err, sameUpper.Err);
  const std::string& block = upperBlock.Block;
  // Upper-casing in the block maps a-z only.
  EXPECT_NE(block.find("  \xDC"
                       "BERGABE : STRUCT\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace korvane
