/*
 * Windows-only tests that run the built program and check how it behaves with the platform. They
 * cover its version resource, a configuration path stored in the registry, paths outside the ANSI
 * code page, output files that cannot be replaced, and the separate window library that the window
 * road needs and the batch run does not. GermanSystem gives every child process German messages.
 * SetUp and TearDown delete the stored configuration value under both registry roots, so a value
 * one test stores never reaches another. Paths go through Utf8 and Utf8ToWide, so names the ANSI
 * code page lacks keep their characters.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "ProcessRunner.h"
#include "platform/WideText.h"
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::ProcessOptions;
using test::ProcessResult;
using test::RunProcess;

const std::string kExamples = std::string(KORVANE_SOURCE_DIR) + "/examples";
// Greek and Cyrillic: outside Windows-1252 and every other single ANSI code page.
const std::wstring kForeign = L"\u03A9\u03BC\u03B5\u03B3\u03B1-\u041F\u0440\u0430";
const std::wstring kKeyPath = L"Software\\Tessaro\\Korvane";

// A German system, as the texts the tests expect (the tests run with LC_ALL=C.UTF-8).
ProcessOptions GermanSystem() {
  ProcessOptions options;
  // LC_ALL would override LC_MESSAGES, and LANG could name another language, so both are removed
  // and only LC_MESSAGES decides the language.
  options.Environment = {
      {"LC_ALL", std::nullopt}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", std::nullopt}};
  return options;
}

std::string Utf8(const fs::path& path) {
  // path.native() is the wide string on Windows, so the name is converted to UTF-8 with no detour
  // through the ANSI code page.
  return WideToUtf8(path.native());
}

// The program's version record as the version API gives it.
std::string ResourceProductVersion(const std::wstring& program) {
  DWORD ignored = 0;
  // When the file has no version record, size is 0, the vector stays empty and the function
  // returns "<no record>" without calling GetFileVersionInfoW.
  const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &ignored);
  std::vector<unsigned char> record(size);
  if (size == 0 || !::GetFileVersionInfoW(program.c_str(), 0, size, record.data()))
    return "<no record>";
  void* value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(record.data(), L"\\StringFileInfo\\040704E4\\ProductVersion", &value,
                        &length)) {
    return "<no entry>";
  }
  return WideToUtf8(static_cast<const wchar_t*>(value));
}

// The registry value of the program's configuration in the test's Wine prefix, removed
// before and after each test.
void DeleteStoredConfiguration() {
  // Both roots are cleared, because the program consults the user's value and the machine's value.
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
    ::RegDeleteKeyValueW(root, kKeyPath.c_str(), L"Konfigurationsdatei");
}

void StoreConfiguration(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  // ASSERT_EQ returns from this void function when the key cannot be created, so nothing is
  // written through a null handle.
  ASSERT_EQ(::RegCreateKeyExW(root, kKeyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                              nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExW(key, L"Konfigurationsdatei", 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
}

class WindowsBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { DeleteStoredConfiguration(); }
  void TearDown() override { DeleteStoredConfiguration(); }

  ProcessResult Run(const std::vector<std::string>& arguments) {
    return RunProcess(KORVANE_BINARY, arguments, GermanSystem());
  }
  std::string Out(const std::string& name) const { return Utf8(dir_ / name); }

  test::TempDir dir_;
};

TEST_F(WindowsBatchTest, VersionIsTheOneTheVersionRecordHolds) {
  const std::string version = ResourceProductVersion(Utf8ToWide(KORVANE_BINARY));
  EXPECT_EQ(version, KORVANE_VERSION);
  const ProcessResult result = Run({"--version"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Out, "korvane " + version + "\n");
}

TEST_F(WindowsBatchTest, ConfigurationFromTheRegistry) {
  // The build folder holds no config.ini beside the program; without a stored value the
  // console cannot ask for one, and says where it looked.
  std::string program = KORVANE_BINARY;
  // Backslashes make the expected paths match the ones the program prints.
  std::replace(program.begin(), program.end(), '/', '\\');
  // Keeps the trailing backslash, so the file names can be appended directly.
  const std::string folder = program.substr(0, program.find_last_of('\\') + 1);
  const std::string beside = folder + "config.ini";
  const std::string example = folder + "examples\\config.ini";
  const ProcessResult none = Run({"/O=" + Out("none.awl")});
  EXPECT_EQ(none.ExitCode, 2);
  // The system's language (German here) until a configuration is loaded.
  EXPECT_EQ(none.Err, "Die Konfigurationsdatei konnte nicht geladen werden, gesucht wurde: \"" +
                          beside + "\", \"" + example +
                          "\". Geben Sie eine mit /CONFIG= an. Das Programm wird beendet.\n");

  // A normal user's choice, remembered under HKEY_CURRENT_USER.
  StoreConfiguration(HKEY_CURRENT_USER, Utf8ToWide(kExamples + "/config.ini"));
  const ProcessResult user = Run({"/O=" + Out("user.awl")});
  EXPECT_EQ(user.ExitCode, 0) << user.Err;
  // The stored user value makes the example configuration load without /CONFIG=; with no cam files
  // the block must match the no-cams golden file.
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(Out("user.awl")), "cli/batch-no-cams.awl"));

  // The user's value comes first; the machine's stands in where the user has none.
  StoreConfiguration(HKEY_LOCAL_MACHINE, Utf8ToWide(Out("machine.ini")));
  // machine.ini was never created, so this run succeeds only because the user's value is used
  // before the machine's.
  const ProcessResult still = Run({"/O=" + Out("still.awl")});
  EXPECT_EQ(still.ExitCode, 0) << still.Err;
  ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKeyPath.c_str(), L"Konfigurationsdatei");
  const ProcessResult machine = Run({"/O=" + Out("machine.awl")});
  EXPECT_EQ(machine.ExitCode, 2);
  // With only the machine's value left, its missing file is listed between the two fixed places,
  // together with the registry key that named it.
  EXPECT_EQ(machine.Err, "Die Konfigurationsdatei konnte nicht geladen werden, gesucht wurde: \"" +
                             beside + "\", \"" + Out("machine.ini") +
                             "\" (genannt in \"Software\\Tessaro\\Korvane\"), \"" + example +
                             "\". Geben Sie eine mit /CONFIG= an. Das Programm wird beendet.\n");
}

TEST_F(WindowsBatchTest, PathsOutsideTheAnsiCodePage) {
  const fs::path folder = dir_.Path() / kForeign;
  fs::create_directory(folder);
  fs::copy_file(fs::path(Utf8ToWide(kExamples + "/config.ini")), folder / (kForeign + L".ini"));
  fs::copy_file(fs::path(Utf8ToWide(kExamples + "/cams.csv")), folder / (kForeign + L".csv"));
  // The arguments are the same as for the golden batch example; only the paths differ.
  const ProcessResult result =
      Run({"/CONFIG=" + Utf8(folder / (kForeign + L".ini")), "/DB-NR=10", "-name=EXAMPLE",
           "/Version=1.2", Utf8(folder / (kForeign + L".csv")),
           "/O=" + Utf8(folder / (kForeign + L".awl"))});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(
      test::MatchesGolden(test::ReadFile(folder / (kForeign + L".awl")), "cli/batch-example.awl"));
}

TEST_F(WindowsBatchTest, TextsReachTheBlockInWindows1252) {
  const ProcessResult result = Run({"/CONFIG=" + kExamples + "/config.ini",
                                    "/NAME=Gr\xC3\xB6\xC3\x9F"
                                    "e",
                                    "/O=" + Out("n.awl")});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  const std::string block = test::ReadFile(Out("n.awl"));
  // Only the header up to the VERSION line is compared; the UTF-8 name from the command line
  // reaches the block as Windows-1252 bytes.
  EXPECT_EQ(block.substr(0, block.find("\r\nVERSION")),
            "DATA_BLOCK DB 01\r\nNAME : Gr\xF6\xDF"
            "e");
}

TEST_F(WindowsBatchTest, OutputThatCannotBeReplacedKeepsItsContent) {
  const std::string config = "/CONFIG=" + kExamples + "/config.ini";
  test::WriteFile(Out("held.awl"), "old");
  test::WriteFile(Out("readonly.awl"), "old");
  ::SetFileAttributesW((dir_ / "readonly.awl").c_str(), FILE_ATTRIBUTE_READONLY);
  // A share mode of 0 denies every other open of the file while this handle lives, so the
  // program's attempt to replace it fails.
  const HANDLE held = ::CreateFileW((dir_ / "held.awl").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const ProcessResult locked = Run({config, "/O=" + Out("held.awl")});
  ::CloseHandle(held);
  const ProcessResult readOnly = Run({config, "/O=" + Out("readonly.awl")});
  ::SetFileAttributesW((dir_ / "readonly.awl").c_str(), FILE_ATTRIBUTE_NORMAL);
  // The folder missing does not exist, so the output cannot be created at all.
  const ProcessResult missing = Run({config, "/O=" + Out("missing\\x.awl")});

  EXPECT_EQ(locked.ExitCode, 1);
  // The example configuration speaks German.
  EXPECT_EQ(locked.Err, "Die Datei \"" + Out("held.awl") +
                            "\" konnte nicht geschrieben werden: die Datei ist in einem anderen "
                            "Programm ge\xC3\xB6"
                            "ffnet; schlie\xC3\x9F"
                            "en Sie sie dort und versuchen Sie es erneut.\n");
  EXPECT_EQ(readOnly.ExitCode, 1);
  EXPECT_EQ(readOnly.Err, "Die Datei \"" + Out("readonly.awl") +
                              "\" konnte nicht geschrieben werden: keine Berechtigung.\n");
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("existiert nicht"), std::string::npos) << missing.Err;
  // Both files that could not be replaced keep their old content.
  EXPECT_EQ(test::ReadFile(Out("held.awl")), "old");
  EXPECT_EQ(test::ReadFile(Out("readonly.awl")), "old");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_.Path()))
    names.push_back(Utf8(entry.path().filename()));
  std::sort(names.begin(), names.end());
  // No other file, such as a partly written output, is left in the folder after the three
  // failures.
  EXPECT_EQ(names, (std::vector<std::string>{"held.awl", "readonly.awl"}));
}

TEST_F(WindowsBatchTest, WindowRoadWithoutTheWindowLibrary) {
  // The copy stands alone in its folder, with no window library beside it.
  fs::copy_file(fs::path(Utf8ToWide(KORVANE_BINARY)), dir_ / "korvane.exe");
  const ProcessResult result =
      RunProcess(Out("korvane.exe"), {"/CONFIG=" + kExamples + "/config.ini"}, GermanSystem());
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Err,
            "Die Fensterbibliothek korvane_window.dll kann nicht geladen werden (sie liegt nicht "
            "neben dem Programm); /O=DATEI schreibt den Datenbaustein ohne Fenster.\n");
}

TEST_F(WindowsBatchTest, ProgramCarriesItsIcon) {
  // Explorer and the Start menu show the first icon group; Qt's windows take IDI_ICON1.
  const HMODULE program =
      ::LoadLibraryExW(Utf8ToWide(KORVANE_BINARY).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  EXPECT_NE(::FindResourceW(program, L"IDI_ICON1", MAKEINTRESOURCEW(14)),
            nullptr);  // RT_GROUP_ICON
  ::FreeLibrary(program);
}

TEST_F(WindowsBatchTest, BatchRunLoadsNoWindowLibrary) {
  // A window library beside the program that no loader accepts: the batch run never
  // touches it, the window road tries it and says so.
  fs::copy_file(fs::path(Utf8ToWide(KORVANE_BINARY)), dir_ / "korvane.exe");
  // A file with this name that holds text, not a library, so any attempt to load it fails.
  test::WriteFile(dir_ / "korvane_window.dll", "not a library");
  const std::string config = "/CONFIG=" + kExamples + "/config.ini";
  const ProcessResult batch = RunProcess(Out("korvane.exe"),
                                         {config, "/DB-NR=10", "-name=EXAMPLE", "/Version=1.2",
                                          kExamples + "/cams.csv", "/O=" + Out("batch.awl")},
                                         GermanSystem());
  EXPECT_EQ(batch.ExitCode, 0) << batch.Err;
  EXPECT_EQ(batch.Err, "");
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(Out("batch.awl")), "cli/batch-example.awl"));

  // The window road tries the library and reports the loader's failure; only the fixed start of
  // the message is compared.
  const ProcessResult window = RunProcess(Out("korvane.exe"), {config}, GermanSystem());
  EXPECT_EQ(window.ExitCode, 2);
  EXPECT_EQ(
      window.Err.rfind("Die Fensterbibliothek korvane_window.dll kann nicht geladen werden: ", 0),
      0u)
      << window.Err;
}

}  // namespace
}  // namespace korvane
