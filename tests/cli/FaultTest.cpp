// Faults around a batch run: outputs that cannot be written, inputs that cannot be read
// or vanish, and a run killed while it writes. Each ends with its message and exit code
// and loses nothing that was there before.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "support/Files.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::ChildOptions;
using test::ChildProcess;
using test::IsolatedRun;
using test::ProcessResult;

const std::string kExamples = std::string(KORVANE_SOURCE_DIR) + "/examples";
const std::string kConfig = "/CONFIG=" + kExamples + "/config.ini";

// The batch run's message for an output it cannot write; the example configuration is
// German. Reasons as the catalogue words them, in the terminal's UTF-8.
std::string CannotWrite(const std::string& path, int error) {
  const std::map<int, std::string> reasons = {
      {EACCES, "keine Berechtigung"},
      {EFBIG, "die Datei ist zu gro\xC3\x9F"},
      {ENOENT, "die Datei oder der Ordner existiert nicht"},
      {ELOOP, "zu viele Ebenen symbolischer Verkn\xC3\xBCpfungen"},
      {EROFS, "das Dateisystem ist nur lesbar"},
      {EISDIR, "es ist ein Ordner"},
      {EINVAL, "es ist keine gew\xC3\xB6hnliche Datei"}};
  return "Die Datei \"" + path + "\" konnte nicht geschrieben werden: " + reasons.at(error) + ".\n";
}

std::string NotLoadable(const std::string& path, const std::string& reason, bool named) {
  return "Die Konfigurationsdatei \"" + path + (named ? "\" (/CONFIG=)" : "\"") +
         " konnte nicht geladen werden: " + reason + ". Das Programm wird beendet.\n";
}
// 3.9 million cams make a block of about 700 MB, just within the bounds of a block: the run
// is still busy with it when a test acts.
const std::string kLongRun = "/CAMS=3900000";

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class FaultTest : public ::testing::Test {
 protected:
  ChildOptions Options() const {
    ChildOptions options;
    options.Process = IsolatedRun(dir_.Path());
    return options;
  }
  ProcessResult Run(const std::vector<std::string>& arguments) const {
    return Run(arguments, Options());
  }
  ProcessResult Run(const std::vector<std::string>& arguments, const ChildOptions& options) const {
    return ChildProcess::Run(KORVANE_BINARY, arguments, options);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  test::TempDir dir_;
};

TEST_F(FaultTest, OutputFolderThatIsReadOnly) {
  if (!test::FileAccessCanBeDenied())
    GTEST_SKIP() << "the file access override of the superuser cannot be dropped here";
  const fs::path folder = dir_ / "ro";
  fs::create_directory(folder);
  test::WriteFile(folder / "old.awl", "old block");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  ChildOptions options = Options();
  options.WithoutFileAccessOverride = true;

  // No new file can be made there.
  const std::string target = (folder / "new.awl").string();
  const ProcessResult result = Run({kConfig, "/O=" + target}, options);
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, CannotWrite(target, EACCES));
  EXPECT_EQ(Entries(folder), std::set<std::string>{"old.awl"});

  // The existing output may be written: it is rewritten in place.
  const ProcessResult inPlace = Run({kConfig, "/O=" + (folder / "old.awl").string()}, options);
  EXPECT_EQ(inPlace.ExitCode, 0) << inPlace.Err;
  EXPECT_EQ(inPlace.Err, "");
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(folder / "old.awl"), "cli/batch-no-cams.awl"));
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Entries(folder), std::set<std::string>{"old.awl"});
}

TEST_F(FaultTest, InPlaceRewriteThatFailsIsReported) {
  if (!test::FileAccessCanBeDenied())
    GTEST_SKIP() << "the file access override of the superuser cannot be dropped here";
  const fs::path folder = dir_ / "ro";
  fs::create_directory(folder);
  test::WriteFile(folder / "old.awl", "old block");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  ChildOptions options = Options();
  options.WithoutFileAccessOverride = true;
  options.FileSizeLimit = 1024;  // the example block is larger
  const std::string target = (folder / "old.awl").string();
  const ProcessResult result = Run({kConfig, "/O=" + target}, options);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, CannotWrite(target, EFBIG));
  EXPECT_EQ(Entries(folder), std::set<std::string>{"old.awl"});
}

TEST_F(FaultTest, OutputThatIsAMountPointIsRewrittenInPlace) {
  const std::string target = Path("bound.awl");
  test::WriteFile(target, "old block, longer than nothing");
  ::chmod(target.c_str(), 0640);
  ChildOptions options = Options();
  options.BindMountedFile = target;
  const ProcessResult result = Run({kConfig, "/O=" + target}, options);
  if (result.ExitCode == ChildProcess::kCannotMountReadOnly)
    GTEST_SKIP() << "no bind mount can be made here";
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(target), "cli/batch-no-cams.awl"));
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"bound.awl"});
}

TEST_F(FaultTest, OutputThatMayNotBeWrittenIsNotReplaced) {
  if (!test::FileAccessCanBeDenied())
    GTEST_SKIP() << "the file access override of the superuser cannot be dropped here";
  const std::string target = Path("x.awl");
  test::WriteFile(target, "old block");
  ::chmod(target.c_str(), 0444);
  ChildOptions options = Options();
  options.WithoutFileAccessOverride = true;
  fs::create_symlink(target, dir_ / "link.awl");
  for (const std::string& path : {target, Path("link.awl")}) {
    const ProcessResult result = Run({kConfig, "/O=" + path}, options);
    EXPECT_EQ(result.ExitCode, 1) << path;
    EXPECT_EQ(result.Err, CannotWrite(path, EACCES));
  }
  EXPECT_EQ(test::ReadFile(target), "old block");
  EXPECT_EQ(Entries(dir_.Path()), (std::set<std::string>{"link.awl", "x.awl"}));
}

TEST_F(FaultTest, ReplacedOutputKeepsModeOwnerAndGroup) {
  const std::string target = Path("x.awl");
  test::WriteFile(target, "old block");
  ::chmod(target.c_str(), 0604);
  // The superuser may hand the file to someone else; the run must hand it back.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);
  const ProcessResult result = Run({kConfig, "/O=" + target});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not rewritten
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(target), "cli/batch-no-cams.awl"));
}

TEST_F(FaultTest, DanglingLinksAndLinkLoops) {
  // A link to nothing: its target is made, the link stays.
  fs::create_symlink("made.awl", dir_ / "link.awl");
  const ProcessResult made = Run({kConfig, "/O=" + Path("link.awl")});
  EXPECT_EQ(made.ExitCode, 0) << made.Err;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.awl"));
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(Path("made.awl")), "cli/batch-no-cams.awl"));

  // A link to nothing in a folder that does not exist fails and makes nothing.
  fs::create_symlink("none/x.awl", dir_ / "nowhere.awl");
  const ProcessResult nowhere = Run({kConfig, "/O=" + Path("nowhere.awl")});
  EXPECT_EQ(nowhere.ExitCode, 1);
  EXPECT_EQ(nowhere.Err, CannotWrite(Path("nowhere.awl"), ENOENT));

  // A failure after the target was made removes it again.
  fs::create_symlink("late.awl", dir_ / "late-link.awl");
  const ProcessResult late = Run({kConfig, "/CAMS=many", "/O=" + Path("late-link.awl")});
  EXPECT_EQ(late.ExitCode, 1);
  EXPECT_FALSE(fs::exists(Path("late.awl")));

  fs::create_symlink("b.awl", dir_ / "a.awl");
  fs::create_symlink("a.awl", dir_ / "b.awl");
  const ProcessResult loop = Run({kConfig, "/O=" + Path("a.awl")});
  EXPECT_EQ(loop.ExitCode, 1);
  EXPECT_EQ(loop.Err, CannotWrite(Path("a.awl"), ELOOP));
  EXPECT_EQ(Entries(dir_.Path()), (std::set<std::string>{"a.awl", "b.awl", "late-link.awl",
                                                         "link.awl", "made.awl", "nowhere.awl"}));
}

TEST_F(FaultTest, OutputFolderOnAReadOnlyFileSystem) {
  const fs::path folder = dir_ / "mounted";
  fs::create_directory(folder);
  test::WriteFile(folder / "old.awl", "old block");
  ChildOptions options = Options();
  options.ReadOnlyFolder = folder.string();
  const std::string target = (folder / "old.awl").string();
  const ProcessResult result = Run({kConfig, "/O=" + target}, options);
  if (result.ExitCode == ChildProcess::kCannotMountReadOnly)
    GTEST_SKIP() << "no read-only mount can be made here";
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, CannotWrite(target, EROFS));
  EXPECT_EQ(test::ReadFile(folder / "old.awl"), "old block");
  EXPECT_EQ(Entries(folder), std::set<std::string>{"old.awl"});
}

TEST_F(FaultTest, OutputOnAFullDevice) {
  // The superuser gets its own node of /dev/full, so a fault can never replace the
  // machine's; anyone else cannot touch /dev and uses the device itself.
  std::string device = "/dev/full";
  if (::geteuid() == 0) {
    device = Path("full");
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0)
      GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
  }
  const ProcessResult result = Run({kConfig, "/O=" + device});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_TRUE(Contains(result.Err, "\"" + device + "\"")) << result.Err;
  struct stat info {};
  ASSERT_EQ(::stat(device.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(info.st_rdev, ::makedev(1, 7));
  if (::geteuid() == 0) {
    EXPECT_EQ(result.Err, CannotWrite(device, EINVAL));
    EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"full"});
  }
}

TEST_F(FaultTest, OutputDeviceFillsUpWhileWriting) {
  const std::string target = Path("x.awl");
  test::WriteFile(target, "old block");
  ChildOptions options = Options();
  options.FileSizeLimit = 1024;  // the example block is larger
  const ProcessResult result = Run({kConfig, "/O=" + target}, options);
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, CannotWrite(target, EFBIG));
  EXPECT_EQ(test::ReadFile(target), "old block");
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"x.awl"});
}

TEST_F(FaultTest, OutputPathThatIsAFolder) {
  const fs::path folder = dir_ / "out.awl";
  fs::create_directory(folder);
  test::WriteFile(folder / "inside.txt", "kept");
  for (const std::string& target : {folder.string(), folder.string() + "/"}) {
    const ProcessResult result = Run({kConfig, "/O=" + target});
    EXPECT_EQ(result.ExitCode, 1) << target;
    EXPECT_EQ(result.Err, CannotWrite(target, EISDIR));
  }
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"out.awl"});
  EXPECT_EQ(Entries(folder), std::set<std::string>{"inside.txt"});
  EXPECT_EQ(test::ReadFile(folder / "inside.txt"), "kept");
}

TEST_F(FaultTest, ConfigurationFileThatCannotBeRead) {
  // Opens, but its first read fails.
  const ProcessResult ioError = Run({"/CONFIG=/proc/self/mem", "/O=" + Path("a.awl")});
  EXPECT_EQ(ioError.ExitCode, 2);
  EXPECT_EQ(ioError.Err, NotLoadable("/proc/self/mem", "Ein-/Ausgabefehler", false));

  if (test::FileAccessCanBeDenied()) {
    const fs::path config = dir_ / "config.ini";
    fs::copy_file(kExamples + "/config.ini", config);
    fs::permissions(config, fs::perms::none);
    ChildOptions options = Options();
    options.WithoutFileAccessOverride = true;
    const ProcessResult denied =
        Run({"/CONFIG=" + config.string(), "/O=" + Path("a.awl")}, options);
    EXPECT_EQ(denied.ExitCode, 2);
    EXPECT_EQ(denied.Err, NotLoadable(config.string(), "keine Berechtigung", false));
  }
  EXPECT_FALSE(fs::exists(Path("a.awl")));
}

TEST_F(FaultTest, InputsThatAreNoRegularFilesAreNotWaitedOn) {
  // Nobody ever writes to the pipe: a run that opened it for reading would wait forever.
  const std::string pipe = Path("pipe.csv");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const ProcessResult cams = Run({kConfig, pipe, "/O=" + Path("x.awl")});
  EXPECT_EQ(cams.ExitCode, 1);
  EXPECT_EQ(cams.Err, "Die Datei \"" + pipe +
                          "\" kann nicht ge\xC3\xB6"
                          "ffnet werden: es ist keine gew\xC3\xB6hnliche Datei.\n");

  for (const std::string& config : {pipe, std::string("/dev/zero")}) {
    const ProcessResult result = Run({"/CONFIG=" + config, "/O=" + Path("x.awl")});
    EXPECT_EQ(result.ExitCode, 2) << config;
    EXPECT_EQ(result.Err, NotLoadable(config, "es ist keine gew\xC3\xB6hnliche Datei", true));
  }
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"pipe.csv"});
}

TEST_F(FaultTest, KillWhileWritingKeepsTheOldFile) {
  const std::string target = Path("x.awl");
  test::WriteFile(target, "old block");
  ChildProcess child(KORVANE_BINARY, {kConfig, kLongRun, "/O=" + target}, Options());
  // The temporary file appears when the output is opened, before any work is done.
  while (child.Running() && Entries(dir_.Path()).size() < 2)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(child.Running()) << "the run ended before it could be killed";
  child.Kill(SIGKILL);
  EXPECT_EQ(child.Wait().ExitCode, 128 + SIGKILL);

  EXPECT_EQ(test::ReadFile(target), "old block");
  for (const std::string& name : Entries(dir_.Path())) {
    if (name == "x.awl")
      continue;
    // What the killed run left is hidden and never named like an output file.
    EXPECT_EQ(name.front(), '.') << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp") << name;
    EXPECT_EQ(name.find(".awl", name.size() - 4), std::string::npos) << name;
  }
  // The next run replaces the old file whole.
  const ProcessResult again = Run({kConfig, "/O=" + target});
  EXPECT_EQ(again.ExitCode, 0) << again.Err;
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(target), "cli/batch-no-cams.awl"));
}

TEST_F(FaultTest, SignalsRemoveTheTemporaryFile) {
  const std::string target = Path("x.awl");
  test::WriteFile(target, "old block");
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    ChildProcess child(KORVANE_BINARY, {kConfig, kLongRun, "/O=" + target}, Options());
    while (child.Running() && Entries(dir_.Path()).size() < 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(child.Running()) << "the run ended before the signal " << signal;
    child.Kill(signal);
    EXPECT_EQ(child.Wait().ExitCode, 128 + signal);
    EXPECT_EQ(test::ReadFile(target), "old block");
    EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"x.awl"}) << signal;
  }
}

TEST_F(FaultTest, StandardErrorThatIsGoneDoesNotStopTheRun) {
  // The bad row makes a message before the block is written.
  const std::string cams = Path("c.csv");
  test::WriteFile(cams, "ANGLEANGLECAM,0,x\r\n");
  for (const bool closed : {false, true}) {
    const std::string target = Path(closed ? "closed.awl" : "pipe.awl");
    ChildOptions options = Options();
    options.ErrorToClosedPipe = !closed;
    options.ErrorClosed = closed;
    const ProcessResult result = Run({kConfig, cams, "/O=" + target}, options);
    EXPECT_EQ(result.ExitCode, 0) << closed;
    // Nothing of the message in the block, although a closed stream's number is free.
    EXPECT_TRUE(test::MatchesGolden(test::ReadFile(target), "cli/batch-no-cams.awl")) << closed;
  }
}

}  // namespace
}  // namespace korvane
