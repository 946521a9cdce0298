/*
 * Tests the Windows-only platform services. It covers the executable folder and product version,
 * conversion of command-line UTF-8 to Windows-1252, and file access under names outside the ANSI
 * code page. It also checks that output replacement refuses locked or read-only targets without
 * losing content, and that the console stream buffer writes to a redirected handle. MessageOf runs
 * an action and returns the text of the std::system_error it throws, so the tests can search that
 * text for the path and the reason. WindowsOutputTest gives each case a fresh temporary folder and
 * counts its entries afterwards.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/ConsoleStreamBuffer.h"
#include "platform/ExecutablePath.h"
#include "platform/IniFile.h"
#include "platform/MessageText.h"
#include "platform/NativePath.h"
#include "platform/ProductVersion.h"
#include "platform/WideText.h"
#include "scanning/VeskScanner.h"
#include "startup/CommandLine.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Greek and Cyrillic: outside Windows-1252 and every other single ANSI code page.
const std::string kForeign = "\xCE\xA9\xCE\xBC\xCE\xB5\xCE\xB3\xCE\xB1-\xD0\x9F\xD1\x80\xD0\xB0";

// Only std::system_error is caught; any other exception leaves the test. If the action returns
// normally, the test is marked failed and the result is empty.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::system_error& e) {
    return e.what();
  }
  ADD_FAILURE() << "no failure";
  return {};
}

// The expected folder is the module path up to and including its last backslash, converted from
// UTF-16 to UTF-8.
TEST(WindowsServicesTest, ExecutableFolderFromTheSystem) {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring exe(path, length);
  EXPECT_EQ(ExecutableFolder(), WideToUtf8(exe.substr(0, exe.find_last_of(L'\\') + 1)));
  EXPECT_EQ(ExecutableFolder().back(), '\\');
}

TEST(WindowsServicesTest, ExecutableWithoutVersionRecordHasAnEmptyVersion) {
  // The test program carries no version record; korvane.exe's is tested on the program.
  EXPECT_EQ(ProductVersion(), "");
}

// The wide command line arrives as UTF-8, whatever the ANSI code page.
TEST(WindowsServicesTest, CommandLineTextsBecomeWindows1252) {
  // Only the optional result is checked; the message filled in by ConvertText is not read.
  const auto converted = [](std::string_view value) {
    std::string message;
    return CommandLine::ConvertText("NAME", value, 'E', message);
  };
  EXPECT_EQ(converted("Gr\xC3\xB6\xC3\x9F"
                      "e"),
            "Gr\xF6\xDF"
            "e");
  // The euro sign becomes byte 0x80, its place in Windows-1252.
  EXPECT_EQ(converted("\xE2\x82\xAC 5"), "\x80 5");
  EXPECT_EQ(converted("plain"), "plain");
  // Never a silent '?': the key is named instead.
  EXPECT_EQ(converted(kForeign), std::nullopt);
}

// The folder and file names hold Greek and Cyrillic letters that no ANSI code page can carry. The
// test then creates a folder, reads an INI file, scans a cam file and saves output twice under
// those names.
TEST(WindowsServicesTest, FilesWithNamesOutsideTheAnsiCodePage) {
  test::TempDir dir;
  const std::string folder = PathText(dir.Path()) + "\\" + kForeign;
  fs::create_directory(NativePath(folder));
  const std::string ini = folder + "\\" + kForeign + ".ini";
  test::WriteFile(NativePath(ini), "[S]\r\nk=v\r\n");
  EXPECT_EQ(IniFile::Open(ini).ReadString("S", "k", ""), "v");

  const std::string cams = folder + "\\" + kForeign + ".csv";
  test::WriteFile(NativePath(cams), "ITC,0,5,12,15\r\n");
  test::RecordingDialogs dialogs;
  TProfilFile scanner;
  scanner.LoadFromFile(cams, dialogs);
  // No dialog means the scanner found the file and read it.
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(scanner.FileName(), cams);

  const std::string output = folder + "\\" + kForeign + ".awl";
  // The first save creates the file and the second replaces an existing one.
  AtomicFile::Save(output, {"new"}, "\r\n");
  EXPECT_EQ(test::ReadFile(NativePath(output)), "new\r\n");
  AtomicFile::Save(output, {"newer"}, "\r\n");
  EXPECT_EQ(test::ReadFile(NativePath(output)), "newer\r\n");
}

class WindowsOutputTest : public ::testing::Test {
 protected:
  // After a refused save, exactly one entry means no temporary or leftover file remains beside the
  // target.
  std::size_t Entries() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path()))
      ++count;
    return count;
  }
  test::TempDir dir;
  fs::path target = dir / "out.awl";
};

TEST_F(WindowsOutputTest, OutputOpenInAnotherProgramKeepsItsContent) {
  test::WriteFile(target, "old");
  // Another program that holds the file open and shares it with no one.
  const HANDLE held = ::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // Paths stand in messages as the system's bytes, marked.
  const std::string message = MessageWithPlainSystemText(
      MessageOf([&] { AtomicFile::Save(PathText(target), {"new"}, "\r\n"); }));
  ::CloseHandle(held);
  // The message must name the target and the sharing reason, the old content must stay, and no
  // extra file may be left.
  EXPECT_NE(message.find("cannot replace '" + PathText(target) + "'"), std::string::npos)
      << message;
  EXPECT_NE(message.find("open in another program"), std::string::npos) << message;
  EXPECT_EQ(test::ReadFile(target), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(WindowsOutputTest, ReadOnlyOutputIsRefused) {
  test::WriteFile(target, "old");
  ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
  // Paths stand in messages as the system's bytes, marked.
  const std::string message = MessageWithPlainSystemText(
      MessageOf([&] { AtomicFile::Save(PathText(target), {"new"}, "\r\n"); }));
  ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  // The read-only attribute is cleared before the checks; the refusal must quote the path and
  // leave the old content and a single entry.
  EXPECT_NE(message.find("'" + PathText(target) + "', which is read-only"), std::string::npos)
      << message;
  EXPECT_EQ(test::ReadFile(target), "old");
  EXPECT_EQ(Entries(), 1u);
}

// The handle is a file, not a console, so bytes must reach it unchanged as UTF-8. The lead byte C3
// is written, then flushed before its continuation byte BC, and the 5000-byte run adds a long
// write after it.
TEST(ConsoleStreamBufferTest, RedirectedOutputStaysUtf8) {
  test::TempDir dir;
  const fs::path file = dir / "out.txt";
  const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  {
    // The buffer and stream end before CloseHandle, and the last write is never flushed
    // explicitly, yet the whole text must be in the file.
    ConsoleStreamBuffer buffer(handle);
    std::ostream out(&buffer);
    // A character split over two writes arrives whole.
    out << "Ung\xC3";
    out.flush();
    out << "\xBC"
           "ltig "
        << std::string(5000, 'x') << '\n';
  }
  ::CloseHandle(handle);
  EXPECT_EQ(test::ReadFile(file), "Ung\xC3\xBCltig " + std::string(5000, 'x') + "\n");
}

}  // namespace
}  // namespace korvane
