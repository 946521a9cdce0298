/*
 * Tests AtomicFile, which writes into a temporary file in the target's folder and puts it in the
 * target's place only on Commit; Save writes whole lines, each followed by the given line end. The
 * tests check that the target keeps its old content until Commit and that an abandoned or failed
 * write leaves only the entries that were there before. They also check that permissions, access
 * control lists and symbolic links survive a replace, and that failures throw std::system_error
 * naming the path and the system's reason.
 */
#include "platform/AtomicFile.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h.
#include <sddl.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <climits>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/MessageText.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Sorted names of the folder's direct entries, so one comparison covers the whole folder and shows
// any leftover temporary file.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Returns the what() of the std::system_error that action throws, passed through
// MessageWithPlainSystemText so the system's reason can be searched for. If nothing is thrown, the
// test is marked failed and an empty text comes back; other exception types pass through.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::system_error& e) {
    return MessageWithPlainSystemText(e.what());
  }
  ADD_FAILURE() << "no failure";
  return {};
}

// Each test gets its own temporary folder, and target is out.awl inside it, which exists only if
// the test creates it.
class AtomicFileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  fs::path target = dir / "out.awl";
};

// Lines are written byte for byte, each followed by the line end. An empty line gives a bare CR
// LF, a line's own CR LF stays, and bytes above 0x7F are not converted.
TEST_F(AtomicFileTest, WritesEveryLineWithItsLineEnd) {
  const std::vector<std::string> lines = {"first", "", "with\r\ninner break", "\xE4\xF6\xFC\xDF"};
  AtomicFile::Save(target.string(), lines, "\r\n");
  EXPECT_EQ(ReadFile(target), "first\r\n\r\nwith\r\ninner break\r\n\xE4\xF6\xFC\xDF\r\n");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.awl"});
}

// One 200,000-byte line, 20,000 short ones and a 70,000-byte line must arrive neither cut nor
// reordered.
TEST_F(AtomicFileTest, LongEntriesAndManySmallOnesArriveIntact) {
  std::vector<std::string> lines;
  lines.push_back(std::string(200000, 'x'));
  for (int i = 0; i < 20000; ++i)
    lines.push_back(std::to_string(i));
  lines.push_back(std::string(70000, 'y'));
  std::string expected;
  for (const std::string& line : lines)
    expected += line + "\r\n";
  AtomicFile::Save(target.string(), lines, "\r\n");
  EXPECT_EQ(ReadFile(target), expected);
}

#ifndef _WIN32  // POSIX permission bits
// Replacing an existing file keeps its mode, here owner read and write plus group read, rather
// than giving the new file a default one.
TEST_F(AtomicFileTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
  WriteFile(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  AtomicFile::Save(target.string(), {"new"}, "\r\n");
  EXPECT_EQ(ReadFile(target), "new\r\n");
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.awl"});
}
#endif

#ifndef _WIN32  // POSIX permission bits
TEST_F(AtomicFileTest, NewFileGetsTheUsualPermissions) {
  // With umask 022 a new file ends up as 0644; the old mask is restored straight after Save so
  // that later tests see it unchanged.
  const mode_t mask = ::umask(022);
  AtomicFile::Save(target.string(), {"new"}, "\r\n");
  ::umask(mask);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
}
#endif

// Between Write and Commit the target still holds the old content, and the temporary file is a
// second entry in the target's own folder. After Commit only the target remains, now holding the
// new content.
TEST_F(AtomicFileTest, TargetChangesOnlyAtCommit) {
  WriteFile(target, "old");
  AtomicFile file(target.string());
  file.Write("new");
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(fs::path(file.TemporaryPath()).parent_path(), dir.Path());
  EXPECT_EQ(Entries(dir.Path()).size(), 2u);
  file.Commit();
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.awl"});
}

// Destroying an AtomicFile without Commit deletes its temporary file. This holds both when the
// target existed, which keeps "old", and when it did not, where no fresh.awl appears.
TEST_F(AtomicFileTest, AbandonedFileLeavesNothingBehind) {
  WriteFile(target, "old");
  {
    AtomicFile file(target.string());
    file.Write("new");
  }
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.awl"});
  {
    AtomicFile file((dir / "fresh.awl").string());
    file.Write("new");
  }
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.awl"});
}

// Construction alone fails when the folder is missing, before any Write. The message holds the
// full path and the system's reason, and nothing is created.
TEST_F(AtomicFileTest, MissingFolderNamesThePathAndTheReason) {
  const fs::path output = dir / "missing" / "out.awl";
  const std::string message = MessageOf([&] { AtomicFile file(output.string()); });
  EXPECT_NE(message.find(output.string()), std::string::npos) << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
  EXPECT_TRUE(Entries(dir.Path()).empty());
}

// A folder at the target makes construction fail with the system's "Is a directory" reason, and
// the folder stays as it was.
TEST_F(AtomicFileTest, TargetThatIsAFolderFails) {
  fs::create_directory(target);
  const std::string message = MessageOf([&] { AtomicFile file(target.string()); });
  EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.awl"});
}

#ifndef _WIN32  // special files
// A fifo at the target, named directly or through a symbolic link, is refused with a message
// quoting the path as given. The fifo and the link both stay in place.
TEST_F(AtomicFileTest, TargetThatIsNotARegularFileIsNeverReplaced) {
  // A pipe stands for every special file: /O=/dev/full once renamed a plain file over
  // the device when run by the superuser.
  ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
  fs::create_symlink(target, dir / "link.awl");
  for (const fs::path& path : {target, dir / "link.awl"}) {
    const std::string message = MessageOf([&] { AtomicFile::Save(path.string(), {"x"}, "\r\n"); });
    EXPECT_NE(message.find("'" + path.string() + "', which is not a regular file"),
              std::string::npos)
        << message;
  }
  EXPECT_TRUE(fs::is_fifo(target));
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"out.awl", "link.awl"}));
}
#endif

// The target's name is exactly kNameMax long, so the temporary file must manage with a name no
// longer than that.
TEST_F(AtomicFileTest, TargetWithTheLongestNameAFolderTakes) {
  // Its temporary file once needed a name longer than that and could not be made.
#ifdef _WIN32
  constexpr std::size_t kNameMax = 255;
#else
  constexpr std::size_t kNameMax = NAME_MAX;
#endif
  // kNameMax - 4 letters plus the four characters of ".awl" gives exactly kNameMax.
  const std::string name = std::string(kNameMax - 4, 'n') + ".awl";
  AtomicFile::Save((dir / name).string(), {"new"}, "\r\n");
  EXPECT_EQ(ReadFile(dir / name), "new\r\n");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{name});
}

#ifndef _WIN32  // a file-size limit
// FileSizeLimit sets a limit that the 5000-character write exceeds, whether the error surfaces at
// Write or at Commit, since both run inside MessageOf. The message names the target and the
// reason, the target keeps "old" and the temporary file is gone. A second Commit on the failed
// object throws again.
TEST_F(AtomicFileTest, FailedWriteRemovesTheTemporaryFile) {
  WriteFile(target, "old");
  test::FileSizeLimit limit(1000);
  AtomicFile file(target.string());
  const std::string message = MessageOf([&] {
    file.Write(std::string(5000, 'x'));
    file.Commit();
  });
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.awl"});
  EXPECT_THROW(file.Commit(), std::system_error);
}
#endif

// Commit's rename fails because a folder with content now stands at the target. The message names
// the target, the folder survives, and the temporary file is removed.
TEST_F(AtomicFileTest, FailedRenameRemovesTheTemporaryFile) {
  AtomicFile file(target.string());
  file.Write("new");
  // A folder that appears at the target in the meantime cannot be replaced by a file.
  fs::create_directories(target / "inside");
  const std::string message = MessageOf([&] { file.Commit(); });
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.awl"});
}

#ifndef _WIN32  // symbolic links need privileges on Windows
// Saving through a symbolic link replaces the file it points to and keeps the link itself, leaving
// nothing extra beside the real file.
TEST_F(AtomicFileTest, SymbolicLinkIsKeptAndItsFileReplaced) {
  fs::create_directory(dir / "real");
  WriteFile(dir / "real" / "db.awl", "old");
  fs::create_symlink(dir / "real" / "db.awl", target);
  AtomicFile::Save(target.string(), {"new"}, "\r\n");
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(ReadFile(dir / "real" / "db.awl"), "new\r\n");
  EXPECT_EQ(Entries(dir / "real"), std::set<std::string>{"db.awl"});
}

// With a dangling link, nothing appears at the link's destination while writing, and an abandoned
// write leaves that folder empty. Commit then creates the file there, and the link is still a
// link.
TEST_F(AtomicFileTest, LinkToNothingGetsItsFileOnlyAtCommit) {
  fs::create_directory(dir / "real");
  fs::create_symlink(dir / "real" / "db.awl", target);
  {
    AtomicFile abandoned(target.string());
    abandoned.Write("half");
    EXPECT_FALSE(fs::exists(dir / "real" / "db.awl"));
  }
  EXPECT_EQ(Entries(dir / "real"), std::set<std::string>{});
  AtomicFile file(target.string());
  file.Write("new");
  EXPECT_FALSE(fs::exists(dir / "real" / "db.awl"));
  file.Commit();
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(ReadFile(dir / "real" / "db.awl"), "new");
  EXPECT_EQ(Entries(dir / "real"), std::set<std::string>{"db.awl"});
}
#endif

#ifdef _WIN32  // security descriptors
// The DACL of a file in its text form; empty where it cannot be read.
std::wstring DaclOf(const fs::path& file) {
  // The first call only asks for the size needed, so it passes no buffer and its result is
  // ignored; a needed size of 0 means the descriptor cannot be read.
  DWORD needed = 0;
  ::GetFileSecurityW(file.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
  std::vector<unsigned char> descriptor(needed);
  LPWSTR text = nullptr;
  if (needed == 0 ||
      !::GetFileSecurityW(file.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed,
                          &needed) ||
      !::ConvertSecurityDescriptorToStringSecurityDescriptorW(
          descriptor.data(), SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
    return L"";
  }
  // The text is copied before LocalFree releases what the conversion allocated.
  std::wstring dacl(text);
  ::LocalFree(text);
  return dacl;
}

// Gives the target a protected DACL, saves, and expects the replaced file to read back the same
// DACL text. Systems that do not keep it skip the test.
TEST_F(AtomicFileTest, ReplacedFileKeepsItsAccessControlList) {
  WriteFile(target, "old");
  // Protected, so nothing of the folder's is inherited: everyone may do all, the users
  // only read. A rename would leave the new file what the folder gives.
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(
      L"D:P(A;;FA;;;WD)(A;;FR;;;BU)", SDDL_REVISION_1, &descriptor, nullptr));
  const bool set = ::SetFileSecurityW(target.c_str(), DACL_SECURITY_INFORMATION, descriptor);
  ::LocalFree(descriptor);
  const std::wstring before = DaclOf(target);
  // rfind at position 0 is a prefix test: the DACL must read back as protected, or there is
  // nothing meaningful to compare.
  if (!set || before.rfind(L"D:P", 0) != 0)
    GTEST_SKIP() << "this system keeps no DACL of a file";
  AtomicFile::Save(target.string(), {"new"}, "\r\n");
  EXPECT_EQ(ReadFile(target), "new\r\n");
  EXPECT_EQ(DaclOf(target), before);
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.awl"});
}
#endif

#ifndef _WIN32  // POSIX permission bits
// With the folder made read and execute only, Save cannot create its temporary file. It must throw
// "Permission denied" and leave the target unchanged.
TEST_F(AtomicFileTest, FolderThatIsNotWritableFails) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "permissions do not bind the superuser";
  WriteFile(target, "old");
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  const std::string message = MessageOf([&] { AtomicFile::Save(target.string(), {"x"}, "\r\n"); });
  // Write permission is restored before the checks, so the temporary folder can still be removed
  // even when a check fails.
  fs::permissions(dir.Path(), fs::perms::owner_all);
  EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
  EXPECT_EQ(ReadFile(target), "old");
}
#endif

}  // namespace
}  // namespace korvane
