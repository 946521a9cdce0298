// Faults around a batch run: outputs that cannot be written, inputs that cannot be read
// or vanish, and a run killed while it writes. Each ends with its message and exit code
// and loses nothing that was there before.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// Every run here uses the shipped example configuration, so the messages come from its catalogue.
const std::string kExamples = std::string(KORVANE_SOURCE_DIR) + "/examples";
const std::string kConfig = "/CONFIG=" + kExamples + "/config.ini";

// The batch run's message for an output it cannot write; the example configuration is
// German. Reasons as the catalogue words them, in the terminal's UTF-8.
std::string CannotWrite(const std::string& path, int error) {
  // Only the errno values listed here can be expected; reasons.at throws std::out_of_range for any
  // other value, so the test fails rather than building a wrong message.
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

// With named set, the message adds "(/CONFIG=)" after the path. The pipe and /dev/zero rows expect
// that form; the unreadable and access-denied configuration rows expect the form without it.
std::string NotLoadable(const std::string& path, const std::string& reason, bool named) {
  return "Die Konfigurationsdatei \"" + path + (named ? "\" (/CONFIG=)" : "\"") +
         " konnte nicht geladen werden: " + reason + ". Das Programm wird beendet.\n";
}
// 3.9 million cams make a block of about 700 MB, just within the bounds of a block: the run
// is still busy with it when a test acts.
const std::string kLongRun = "/CAMS=3900000";

// Lists only the folder's direct entries. A sorted set makes the comparisons ignore order and
// shows any leftover temporary file as an extra name.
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
  // Every run gets process options isolated to this test's temporary folder. Tests change a copy
  // when they need mounts, limits or dropped privileges.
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

// A folder without write permission must refuse a new output with EACCES and create nothing. An
// output that already exists there must still be writable, by rewriting it in place.
TEST_F(FaultTest, OutputFolderThatIsReadOnly) {
  if (!test::FileAccessCanBeDenied())
    GTEST_SKIP() << "the file access override of the superuser cannot be dropped here";
  const fs::path folder = dir_ / "ro";
  fs::create_directory(folder);
  test::WriteFile(folder / "old.awl", "old block");
  // Read and search only: existing files can be opened, but no entry can be added, so no temporary
  // file can be made beside the target.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  ChildOptions options = Options();
  options.WithoutFileAccessOverride = true;

  // No new file can be made there.
  const std::string target = (folder / "new.awl").string();
  // Dropping the superuser's file access override is what makes the folder's mode apply to a root
  // run; without it, this step would succeed.
  const ProcessResult result = Run({kConfig, "/O=" + target}, options);
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, CannotWrite(target, EACCES));
  EXPECT_EQ(Entries(folder), std::set<std::string>{"old.awl"});

  // The existing output may be written: it is rewritten in place.
  const ProcessResult inPlace = Run({kConfig, "/O=" + (folder / "old.awl").string()}, options);
  // Exit code 0 here shows that the run falls back to an in-place rewrite when it cannot create a
  // file in the folder.
  EXPECT_EQ(inPlace.ExitCode, 0) << inPlace.Err;
  EXPECT_EQ(inPlace.Err, "");
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(folder / "old.awl"), "cli/batch-no-cams.awl"));
  // Write permission is given back before the last listing, and the listing must still hold only
  // old.awl, so the in-place path left no temporary file.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Entries(folder), std::set<std::string>{"old.awl"});
}

// In-place rewrite that runs past a 1024-byte file size limit: the message says the old content is
// kept, and the file must still read "old block" afterwards.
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
  // Permissions are restored right after the run, before any expectation, so the folder can be
  // listed and cleaned up even when a check fails.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, "Die Datei \"" + target +
                            "\" konnte nicht geschrieben werden; ihr alter Inhalt bleibt erhalten: "
                            "die Datei ist zu gro\xC3\x9F.\n");
  EXPECT_EQ(Entries(folder), std::set<std::string>{"old.awl"});
  EXPECT_EQ(test::ReadFile(folder / "old.awl"), "old block");
}

// The output is a bind-mounted file, which cannot be replaced by renaming another file over it, so
// the new block has to be written into it. The listing proves that no temporary file stayed beside
// it.
TEST_F(FaultTest, OutputThatIsAMountPointIsRewrittenInPlace) {
  const std::string target = Path("bound.awl");
  test::WriteFile(target, "old block, longer than nothing");
  ::chmod(target.c_str(), 0640);
  ChildOptions options = Options();
  options.BindMountedFile = target;
  const ProcessResult result = Run({kConfig, "/O=" + target}, options);
  // The child reports kCannotMountReadOnly when the mount cannot be made, and the test is skipped
  // rather than failed.
  if (result.ExitCode == ChildProcess::kCannotMountReadOnly)
    GTEST_SKIP() << "no bind mount can be made here";
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(target), "cli/batch-no-cams.awl"));
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"bound.awl"});
}

// A read-only file, reached directly or through a symlink, must be refused with EACCES, naming the
// path exactly as given. It must not be replaced by renaming, even though the folder itself is
// writable.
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
  // The link must still be a link and x.awl still the old file, with no temporary leftovers.
  EXPECT_EQ(Entries(dir_.Path()), (std::set<std::string>{"link.awl", "x.awl"}));
}

// A normal replace puts a new file in place of the old one, and that new file must take over the
// old mode and, for root, the old owner and group.
TEST_F(FaultTest, ReplacedOutputKeepsModeOwnerAndGroup) {
  const std::string target = Path("x.awl");
  test::WriteFile(target, "old block");
  ::chmod(target.c_str(), 0604);
  // The superuser may hand the file to someone else; the run must hand it back.
  if (::geteuid() == 0) {
    // Root gives the file to another user and group, so a new file that root creates would differ
    // unless the run copies the owner back.
    ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);
  const ProcessResult result = Run({kConfig, "/O=" + target});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  // The inode changes only when a new file took the old one's name. That separates this path from
  // the in-place rewrite tested above.
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not rewritten
  // Only the permission bits are compared; the file type bits of st_mode are masked off.
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(target), "cli/batch-no-cams.awl"));
}

// Symlinks in the output path: a dangling link is followed to its target, a link into a missing
// folder fails with ENOENT, a late failure removes the target it made, and a link loop gives
// ELOOP.
TEST_F(FaultTest, DanglingLinksAndLinkLoops) {
  // A link to nothing: its target is made, the link stays.
  fs::create_symlink("made.awl", dir_ / "link.awl");
  const ProcessResult made = Run({kConfig, "/O=" + Path("link.awl")});
  EXPECT_EQ(made.ExitCode, 0) << made.Err;
  // The link itself must stay a link; it must not be replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.awl"));
  EXPECT_TRUE(test::MatchesGolden(test::ReadFile(Path("made.awl")), "cli/batch-no-cams.awl"));

  // A link to nothing in a folder that does not exist fails and makes nothing.
  fs::create_symlink("none/x.awl", dir_ / "nowhere.awl");
  const ProcessResult nowhere = Run({kConfig, "/O=" + Path("nowhere.awl")});
  EXPECT_EQ(nowhere.ExitCode, 1);
  EXPECT_EQ(nowhere.Err, CannotWrite(Path("nowhere.awl"), ENOENT));

  // A failure after the target was made removes it again.
  fs::create_symlink("late.awl", dir_ / "late-link.awl");
  // "/CAMS=many" makes the run end with exit code 2, and late.awl, the target the link points to,
  // must not exist afterwards.
  const ProcessResult late = Run({kConfig, "/CAMS=many", "/O=" + Path("late-link.awl")});
  EXPECT_EQ(late.ExitCode, 2);
  EXPECT_FALSE(fs::exists(Path("late.awl")));

  fs::create_symlink("b.awl", dir_ / "a.awl");
  fs::create_symlink("a.awl", dir_ / "b.awl");
  const ProcessResult loop = Run({kConfig, "/O=" + Path("a.awl")});
  EXPECT_EQ(loop.ExitCode, 1);
  EXPECT_EQ(loop.Err, CannotWrite(Path("a.awl"), ELOOP));
  // After all four runs only the links and made.awl remain: no late.awl, no "none" folder and no
  // temporary files.
  EXPECT_EQ(Entries(dir_.Path()), (std::set<std::string>{"a.awl", "b.awl", "late-link.awl",
                                                         "link.awl", "made.awl", "nowhere.awl"}));
}

// The folder is mounted read-only in the child, so both the in-place and the replace path hit
// EROFS, and the old file must stay as it was.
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

// Writing to the full device must fail with exit code 1. Afterwards the path must still be the
// same character device, not a regular file put in its place.
TEST_F(FaultTest, OutputOnAFullDevice) {
  // The superuser gets its own node of /dev/full, so a fault can never replace the
  // machine's; anyone else cannot touch /dev and uses the device itself.
  std::string device = "/dev/full";
  if (::geteuid() == 0) {
    device = Path("full");
    // The node is made with the full device's numbers inside the temporary folder, so a run that
    // replaced the node would touch only this copy.
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0)
      GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
  }
  const ProcessResult result = Run({kConfig, "/O=" + device});
  EXPECT_EQ(result.ExitCode, 1);
  // Only the quoted path is checked for any user, since the exact reason may depend on how a run
  // without root handles /dev/full.
  EXPECT_TRUE(Contains(result.Err, "\"" + device + "\"")) << result.Err;
  struct stat info {};
  ASSERT_EQ(::stat(device.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(info.st_rdev, ::makedev(1, 7));
  // For root, the exact message and a folder holding nothing but the node are also required.
  if (::geteuid() == 0) {
    EXPECT_EQ(result.Err, CannotWrite(device, EINVAL));
    EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"full"});
  }
}

// The 1024-byte file size limit stops the write to the temporary file with EFBIG. The old file
// must be untouched and the temporary file removed.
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

// A folder as the output, with or without a trailing slash, gives EISDIR each time. The folder and
// its content must stay untouched.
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

// A configuration that opens but cannot be read, and one the user may not open, each end the run
// with exit code 2 before any output is made.
TEST_F(FaultTest, ConfigurationFileThatCannotBeRead) {
  // Opens, but its first read fails.
  const ProcessResult ioError = Run({"/CONFIG=/proc/self/mem", "/O=" + Path("a.awl")});
  EXPECT_EQ(ioError.ExitCode, 2);
  EXPECT_EQ(ioError.Err, NotLoadable("/proc/self/mem", "Ein-/Ausgabefehler", false));

  // The access-denied case needs the file access override dropped; without it root could read the
  // mode-0 copy and the run would succeed.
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
  // Neither run made the output, because loading the configuration failed first.
  EXPECT_FALSE(fs::exists(Path("a.awl")));
}

// A FIFO given as the cam file must be refused with exit code 1 without being opened for reading.
// As the configuration, a FIFO or /dev/zero must be refused with exit code 2.
TEST_F(FaultTest, InputsThatAreNoRegularFilesAreNotWaitedOn) {
  // Nobody ever writes to the pipe: a run that opened it for reading would wait forever.
  const std::string pipe = Path("pipe.csv");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A cam file is passed as a plain argument, with no switch.
  const ProcessResult cams = Run({kConfig, pipe, "/O=" + Path("x.awl")});
  EXPECT_EQ(cams.ExitCode, 1);
  EXPECT_EQ(cams.Err, "Die Datei \"" + pipe +
                          "\" kann nicht ge\xC3\xB6"
                          "ffnet werden: es ist keine gew\xC3\xB6hnliche Datei.\n");

  // /dev/zero never reaches an end, so a run that read it would not finish.
  for (const std::string& config : {pipe, std::string("/dev/zero")}) {
    const ProcessResult result = Run({"/CONFIG=" + config, "/O=" + Path("x.awl")});
    EXPECT_EQ(result.ExitCode, 2) << config;
    EXPECT_EQ(result.Err, NotLoadable(config, "es ist keine gew\xC3\xB6hnliche Datei", true));
  }
  // Only the FIFO remains, so no output was started.
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"pipe.csv"});
}

// kLongRun keeps the child busy building the block, so the kill lands while the temporary file
// exists and the target still holds its old content.
TEST_F(FaultTest, KillWhileWritingKeepsTheOldFile) {
  const std::string target = Path("x.awl");
  test::WriteFile(target, "old block");
  ChildProcess child(KORVANE_BINARY, {kConfig, kLongRun, "/O=" + target}, Options());
  // The temporary file appears when the output is opened, before any work is done.
  while (child.Running() && Entries(dir_.Path()).size() < 2)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // If the child finished before the second entry showed up, the kill would test nothing, so the
  // test stops.
  ASSERT_TRUE(child.Running()) << "the run ended before it could be killed";
  child.Kill(SIGKILL);
  // A child killed by a signal is expected to report 128 plus the signal number.
  EXPECT_EQ(child.Wait().ExitCode, 128 + SIGKILL);

  EXPECT_EQ(test::ReadFile(target), "old block");
  // A SIGKILL cannot be handled, so the temporary file stays. It must start with a dot and end in
  // ".tmp", never ".awl", so it cannot be taken for an output.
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

// Unlike SIGKILL, these three signals can be caught. For each, the run must remove its temporary
// file before it exits, leaving only the old x.awl.
TEST_F(FaultTest, SignalsRemoveTheTemporaryFile) {
  const std::string target = Path("x.awl");
  test::WriteFile(target, "old block");
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    ChildProcess child(KORVANE_BINARY, {kConfig, kLongRun, "/O=" + target}, Options());
    // Same wait as above: a second entry means the temporary file exists.
    while (child.Running() && Entries(dir_.Path()).size() < 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(child.Running()) << "the run ended before the signal " << signal;
    child.Kill(signal);
    EXPECT_EQ(child.Wait().ExitCode, 128 + signal);
    EXPECT_EQ(test::ReadFile(target), "old block");
    EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"x.awl"}) << signal;
  }
}

// A cam file with a bad row makes the run write a message. The run must still finish with exit
// code 0 whether stderr is a pipe nobody reads or is closed.
TEST_F(FaultTest, StandardErrorThatIsGoneDoesNotStopTheRun) {
  // The bad row makes a message before the block is written.
  const std::string cams = Path("c.csv");
  // The golden file has no cams, so the bad row is expected to add nothing to the block.
  test::WriteFile(cams, "ANGLEANGLECAM,0,x\r\n");
  for (const bool closed : {false, true}) {
    const std::string target = Path(closed ? "closed.awl" : "pipe.awl");
    ChildOptions options = Options();
    // The two flags are set as opposites, so each pass uses exactly one of the two setups.
    options.ErrorToClosedPipe = !closed;
    options.ErrorClosed = closed;
    const ProcessResult result = Run({kConfig, cams, "/O=" + target}, options);
    EXPECT_EQ(result.ExitCode, 0) << closed;
    // Nothing of the message in the block, although a closed stream's number is free.
    EXPECT_TRUE(test::MatchesGolden(test::ReadFile(target), "cli/batch-no-cams.awl")) << closed;
  }
}

// Faults of writing the output, one row each: what the folder holds, the run, and what
// it must leave. Every row ends with the old file as it was or the new block whole.
struct OutputFault {
  // The row's name is also the test name, and the test body checks it for "FullDisk" and
  // "AppendOnly" to do extra setup.
  std::string Name;
  // Makes the files under dir; a reason where this machine cannot.
  std::function<std::string(const fs::path& dir, ChildOptions& options)> Prepare =
      [](const fs::path&, ChildOptions&) { return std::string(); };
  std::function<std::vector<std::string>(const fs::path& dir)> Arguments;
  // Exit code 0 by default, for rows where the run must succeed.
  int ExitCode = 0;
  // The whole of standard error, or (Part) a text in it.
  std::function<std::string(const fs::path& dir)> Err = [](const fs::path&) { return ""; };
  bool Part = false;
  // Runs after the run and after the test body has cleared append-only flags and restored the full
  // folder's mode.
  std::function<void(const fs::path& dir)> Check = [](const fs::path&) {};
  // Sent once the run has made its temporary file.
  std::optional<int> Signal;
};

// Names the row where a failure is reported.
void PrintTo(const OutputFault& fault, std::ostream* out) {
  *out << fault.Name;
}

// Reads one extended attribute into a 4096-byte buffer. On any error, for example a missing
// attribute or a longer value (ERANGE), it returns a "(none: ...)" text, so two files still
// compare by the same rule.
std::string Attribute(const fs::path& file, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = ::getxattr(file.c_str(), name, value.data(), value.size());
  if (size < 0)
    return "(none: " + std::string(std::strerror(errno)) + ")";
  value.resize(static_cast<std::size_t>(size));
  return value;
}

// The access of a file as the kernel keeps it: mode, owner, group, ACL, attributes.
struct Access {
  // Permission bits only; the file type bits are masked off in AccessOf.
  mode_t Mode = 0;
  uid_t Owner = 0;
  gid_t Group = 0;
  // Maps each extended attribute name to its value; the POSIX ACL shows up here as
  // system.posix_acl_access.
  std::map<std::string, std::string> Attributes;
  // Kept for inspection but left out of operator==, so a file replaced under a new inode still
  // compares equal when its access matches.
  ino_t Inode = 0;
  bool operator==(const Access& other) const {
    return Mode == other.Mode && Owner == other.Owner && Group == other.Group &&
           Attributes == other.Attributes;
  }
};

// A path that cannot be stat'ed yields an Access with every field zero and no attributes.
Access AccessOf(const fs::path& file) {
  Access access;
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0)
    return access;
  access.Mode = info.st_mode & 07777;
  access.Owner = info.st_uid;
  access.Group = info.st_gid;
  access.Inode = info.st_ino;
  std::string names(65536, '\0');
  // listxattr fills the buffer with names, each ended by a NUL. A size of zero or less, from no
  // attributes or an error, skips the loop.
  const ssize_t size = ::listxattr(file.c_str(), names.data(), names.size());
  for (std::size_t at = 0; size > 0 && at < static_cast<std::size_t>(size);) {
    // Builds each name from the current offset up to its NUL, then steps past that NUL to the next
    // name.
    const std::string name(names.c_str() + at);
    access.Attributes[name] = Attribute(file, name.c_str());
    at += name.size() + 1;
  }
  return access;
}

// A file of mode 640 owned by 1234:2345 whose ACL lets user 4321 write and the group read,
// with a user and a security attribute; a reason where the file system takes none.
std::string MakeGuardedFile(const fs::path& file) {
  // Handing a file to user 1234 needs root, so other users get a skip reason instead of a failure.
  if (::geteuid() != 0)
    return "only the superuser can give a file to another owner";
  test::WriteFile(file, "old block");
  if (::chown(file.c_str(), 1234, 2345) != 0 || ::chmod(file.c_str(), 0640) != 0)
    return std::strerror(errno);
  // setfacl runs through the shell, with the path in single quotes. A non-zero status, for example
  // when the tool is missing or the file system has no ACLs, is treated as a reason to skip.
  const std::string acl = "setfacl -m u:4321:rw,g::r '" + file.string() + "'";
  if (std::system(acl.c_str()) != 0)
    return "no access control lists here (setfacl failed)";
  // A user and a security attribute are set, so both namespaces must survive a replace.
  for (const char* name : {"user.korvane.note", "security.korvane"}) {
    if (::setxattr(file.c_str(), name, "kept", 4, 0) != 0)
      return std::string("no attribute ") + name + " here: " + std::strerror(errno);
  }
  return "";
}

// The access a file made by MakeGuardedFile has.
Access GuardedAccess() {
  // Builds a reference file the same way in a separate folder and reads back its access. Rows then
  // compare with what this file system really stores, for example the ACL's own encoding.
  test::TempDir dir;
  const std::string reason = MakeGuardedFile(dir / "x.awl");
  EXPECT_EQ(reason, "");
  return AccessOf(dir / "x.awl");
}

// Mounts a small tmpfs on folder, for this test's life.
std::string MountSmall(const fs::path& folder, std::vector<fs::path>& mounts) {
  // A 64 KiB tmpfs fills up quickly. The folder is recorded in mounts so that TearDown detaches it
  // even when the test fails.
  fs::create_directories(folder);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
    return std::string("no tmpfs can be mounted here: ") + std::strerror(errno);
  mounts.push_back(folder);
  return "";
}

std::string SetAppendOnly(const fs::path& folder, bool on) {
  // Folder flags are read and written through a descriptor opened on the folder itself.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  int flags = 0;
  // The assignment inside the second ioctl call stores the new flags, with the append-only bit set
  // or cleared, before their address is passed. It runs only if the first read succeeded.
  const bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                    ::ioctl(fd, FS_IOC_SETFLAGS,
                            &(flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL)) == 0;
  // errno is saved before close can change it, so the reason names the failing open or ioctl.
  const int error = errno;
  if (fd >= 0)
    ::close(fd);
  return done ? "" : std::string("no append-only folder here: ") + std::strerror(error);
}

// A copy of the example configuration whose cam table has a name of length characters.
std::string ConfigWithLongCamTable(const fs::path& dir, std::size_t length) {
  // The example must contain both the "CamsMT=7" key and the "[CamsMT]" header. If either is
  // missing, find returns npos and replace throws. Both are renamed so the table still has its
  // section.
  std::string text = test::ReadFile(kExamples + "/config.ini");
  // "CamsMT" is 6 characters, so length 1000 gives 994 x's, which is the name the TextTooLarge row
  // expects.
  const std::string name = "CamsMT" + std::string(length - 6, 'x');
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"\nCamsMT=7", "\n" + name + "=7"},
        {"\n[CamsMT]", "\n[" + name + "]"}}) {
    text.replace(text.find(from), from.size(), to);
  }
  const fs::path config = dir / "long.ini";
  test::WriteFile(config, text);
  return "/CONFIG=" + config.string();
}

// A folder so deep that a file name of at most NAME_MAX bytes in it makes a path of
// PATH_MAX - 1 bytes, the longest the system takes.
fs::path DeepFolder(const fs::path& dir) {
  // Adds 200-byte components while a slash and a NAME_MAX-byte name would still not reach PATH_MAX
  // - 1. The output name that fills the rest is then at least 1 byte and at most NAME_MAX. With
  // NAME_MAX 255 and PATH_MAX 4096, the loop stops once the folder path is at least 3839 bytes
  // long.
  fs::path folder = dir / "deep";
  while (folder.string().size() + 1 + NAME_MAX < PATH_MAX - 1)
    folder /= std::string(200, 'd');
  return folder;
}

std::vector<std::string> Output(const fs::path& dir, const std::string& name) {
  return {kConfig, "/O=" + (dir / name).string()};
}

std::string Folder(const fs::path& dir, const std::string& name) {
  return (dir / name).string();
}

const std::vector<OutputFault>& OutputFaults() {
  // Built once on first use; ValuesIn copies the rows into the test suite.
  static const std::vector<OutputFault> faults = [] {
    std::vector<OutputFault> rows;
    {
      OutputFault row;
      // A replaced output must take over mode, owner, group, ACL and both attributes from the old
      // file.
      row.Name = "AccessControlListAndAttributesAreCarriedOver";
      row.Prepare = [](const fs::path& dir, ChildOptions&) {
        return MakeGuardedFile(dir / "x.awl");
      };
      row.Arguments = [](const fs::path& dir) { return Output(dir, "x.awl"); };
      row.Check = [](const fs::path& dir) {
        const Access after = AccessOf(dir / "x.awl");
        // The inode is not compared, so this passes whether the file was replaced or rewritten in
        // place; the single entry shows that no temporary file stayed.
        EXPECT_TRUE(after == GuardedAccess());
        EXPECT_EQ(after.Attributes.count("system.posix_acl_access"), 1u);
        EXPECT_EQ(after.Attributes.at("user.korvane.note"), "kept");
        EXPECT_TRUE(test::MatchesGolden(test::ReadFile(dir / "x.awl"), "cli/batch-no-cams.awl"));
        EXPECT_EQ(Entries(dir), std::set<std::string>{"x.awl"});
      };
      rows.push_back(row);
    }
    {
      OutputFault row;
      row.Name = "AccessThatCannotBeCarriedOverKeepsTheFile";
      row.Prepare = [](const fs::path& dir, ChildOptions& options) {
        // The run may not give the new file to the old owner: it writes the old one.
        options.WithoutOwnerChange = true;
        return MakeGuardedFile(dir / "x.awl");
      };
      row.Arguments = [](const fs::path& dir) { return Output(dir, "x.awl"); };
      row.Check = [](const fs::path& dir) {
        EXPECT_TRUE(AccessOf(dir / "x.awl") == GuardedAccess());
        EXPECT_TRUE(test::MatchesGolden(test::ReadFile(dir / "x.awl"), "cli/batch-no-cams.awl"));
        EXPECT_EQ(Entries(dir), std::set<std::string>{"x.awl"});
      };
      rows.push_back(row);
    }
    {
      OutputFault row;
      row.Name = "InPlaceOnAFullDiskKeepsTheOldFile";
      // The tmpfs is mounted by the test body for rows whose name contains "FullDisk", before
      // Prepare runs.
      row.Prepare = [](const fs::path& dir, ChildOptions& options) -> std::string {
        if (!test::FileAccessCanBeDenied())
          return "the file access override of the superuser cannot be dropped here";
        // Set up by the fixture: a full tmpfs at dir / "full".
        const fs::path folder = dir / "full";
        test::WriteFile(folder / "old.awl", "old block");
        const std::string filler(4096, 'f');
        // Writes 4 KiB chunks until a write fails, which leaves no free space on the 64 KiB mount.
        const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        while (::write(fd, filler.data(), filler.size()) > 0) {
        }
        ::close(fd);
        ::chmod(folder.c_str(), 0555);
        options.WithoutFileAccessOverride = true;
        return "";
      };
      row.Arguments = [](const fs::path& dir) {
        // Cams make the block longer than the page the old file has already.
        return std::vector<std::string>{kConfig, "/CAMS=100",
                                        "/O=" + Folder(dir / "full", "old.awl")};
      };
      row.ExitCode = 1;
      // The message must say the old content is kept, and Check confirms that the file still reads
      // "old block".
      row.Err = [](const fs::path& dir) {
        return "Die Datei \"" + Folder(dir / "full", "old.awl") +
               "\" konnte nicht geschrieben werden; ihr alter Inhalt bleibt erhalten: auf dem "
               "Ger\xC3\xA4t ist kein Platz mehr.\n";
      };
      row.Check = [](const fs::path& dir) {
        EXPECT_EQ(test::ReadFile(dir / "full" / "old.awl"), "old block");
        EXPECT_EQ(Entries(dir / "full"), (std::set<std::string>{"filler", "old.awl"}));
      };
      rows.push_back(row);
    }
    {
      OutputFault row;
      // A dangling link whose target the run creates, killed mid-run: afterwards the target must
      // not exist and the link must still be a link.
      row.Name = "DanglingLinkKilledMakesNothing";
      row.Prepare = [](const fs::path& dir, ChildOptions&) {
        fs::create_symlink("made.awl", dir / "link.awl");
        return std::string();
      };
      row.Arguments = [](const fs::path& dir) {
        // The test body waits for two entries, the link and the temporary file, before it sends
        // the signal.
        return std::vector<std::string>{kConfig, kLongRun, "/O=" + Folder(dir, "link.awl")};
      };
      row.Signal = SIGKILL;
      row.ExitCode = 128 + SIGKILL;
      row.Check = [](const fs::path& dir) {
        EXPECT_FALSE(fs::exists(dir / "made.awl"));
        EXPECT_TRUE(fs::is_symlink(dir / "link.awl"));
      };
      rows.push_back(row);
    }
    // Two rows: one with an existing output and one without. Both must end with only x.awl in the
    // append-only folder, holding the whole block.
    for (const bool existing : {true, false}) {
      OutputFault row;
      row.Name = existing ? "AppendOnlyFolderKeepsNoTemporaryFile"
                          : "AppendOnlyFolderTakesANewFileWithoutLeftovers";
      // Entries of an append-only folder cannot be removed or renamed, so the run cannot create a
      // temporary file and later rename or remove it.
      row.Prepare = [existing](const fs::path& dir, ChildOptions&) {
        fs::create_directory(dir / "a");
        if (existing)
          test::WriteFile(dir / "a" / "x.awl", "old block");
        // The test body puts dir/a on the append-only list before Prepare runs, so the flag is
        // cleared even when this call fails after setting it.
        return SetAppendOnly(dir / "a", true);
      };
      row.Arguments = [](const fs::path& dir) { return Output(dir / "a", "x.awl"); };
      row.Check = [](const fs::path& dir) {
        EXPECT_TRUE(
            test::MatchesGolden(test::ReadFile(dir / "a" / "x.awl"), "cli/batch-no-cams.awl"));
        EXPECT_EQ(Entries(dir / "a"), std::set<std::string>{"x.awl"});
      };
      rows.push_back(row);
    }
    {
      OutputFault row;
      row.Name = "TextTooLargeFailsBeforeAnyWork";
      // 3,990,000 cams under a 1000-character table name add up to more text than the
      // 1073741824-byte limit in the message, and the run must refuse before creating any output.
      row.Arguments = [](const fs::path& dir) {
        return std::vector<std::string>{ConfigWithLongCamTable(dir, 1000), "/CAMS=3990000",
                                        "/O=" + Folder(dir, "x.awl")};
      };
      row.ExitCode = 1;
      row.Part = true;
      row.Err = [](const fs::path&) {
        // Part is set, so only the tail of the message is matched: the full 1000-character table
        // name and the limit.
        return ", die meisten aus der Tabelle CamsMT" + std::string(994, 'x') +
               "; ein Baustein darf h\xC3\xB6"
               "chstens 1073741824 Bytes Text haben";
      };
      row.Check = [](const fs::path& dir) {
        EXPECT_EQ(Entries(dir), std::set<std::string>{"long.ini"});
      };
      rows.push_back(row);
    }
    {
      OutputFault row;
      row.Name = "MemoryThatRunsOutIsNamed";
      row.Prepare = [](const fs::path&, ChildOptions& options) -> std::string {
#if defined(__SANITIZE_ADDRESS__)
        return "the address sanitizer needs more address space than the limit leaves";
#endif
        // Within the bounds, but beyond the memory the run is given.
        options.MemoryLimit = std::size_t{512} << 20;
        return "";
      };
      row.Arguments = [](const fs::path& dir) {
        return std::vector<std::string>{kConfig, kLongRun, "/O=" + Folder(dir, "x.awl")};
      };
      row.ExitCode = 1;
      row.Part = true;
      row.Err = [](const fs::path&) {
        return "Zu wenig Speicher, um den Baustein zu erzeugen (etwa ";
      };
      // The configuration comes from the examples folder, so an empty run folder shows that no
      // output or temporary file was left.
      row.Check = [](const fs::path& dir) { EXPECT_EQ(Entries(dir), std::set<std::string>{}); };
      rows.push_back(row);
    }
    {
      OutputFault row;
      row.Name = "CamFileTooLargeIsNotRead";
      row.Prepare = [](const fs::path& dir, ChildOptions&) {
        // Sparse: it takes no room, only its size counts.
        const int fd = ::open((dir / "big.csv").c_str(), O_WRONLY | O_CREAT, 0600);
        // off_t{300} << 20 is 314572800 bytes, the size the message must report; ftruncate makes
        // the file sparse, so it needs no disk space.
        const bool made = fd >= 0 && ::ftruncate(fd, off_t{300} << 20) == 0;
        ::close(fd);
        // The descriptor may be -1 here; close then simply fails.
        return made ? "" : std::string("no sparse file here");
      };
      row.Arguments = [](const fs::path& dir) {
        return std::vector<std::string>{kConfig, Folder(dir, "big.csv"),
                                        "/O=" + Folder(dir, "x.awl")};
      };
      row.ExitCode = 1;
      row.Err = [](const fs::path& dir) {
        return "Die Datei \"" + Folder(dir, "big.csv") +
               "\" kann nicht gelesen werden. Sie hat 314572800 Bytes; eine Nockendatei darf "
               "h\xC3\xB6"
               "chstens 268435456 Bytes (256 MiB) haben.\n";
      };
      row.Check = [](const fs::path& dir) {
        EXPECT_EQ(Entries(dir), std::set<std::string>{"big.csv"});
      };
      rows.push_back(row);
    }
    {
      OutputFault row;
      row.Name = "NameTooLongIsRefusedAtLoading";
      row.Arguments = [](const fs::path& dir) {
        // 1025 characters is one more than the 1024 allowed, so loading fails with exit code 2.
        return std::vector<std::string>{ConfigWithLongCamTable(dir, 1025),
                                        "/O=" + Folder(dir, "x.awl")};
      };
      row.ExitCode = 2;
      row.Part = true;
      row.Err = [](const fs::path& dir) {
        // The line of the key in [Tables] that names the table.
        const std::string config = test::ReadFile(kExamples + "/config.ini");
        const auto line =
            std::count(config.begin(),
                       config.begin() + static_cast<std::ptrdiff_t>(config.find("\nCamsMT=7")),
                       '\n') +
            2;
        return (dir / "long.ini").string() + ", Zeile " + std::to_string(line) +
               ": Ein Tabellenname hat 1025 Zeichen (\"CamsMT" + std::string(34, 'x') +
               "...\"); Tabellen- und Feldnamen d\xC3\xBC"
               "rfen h\xC3\xB6"
               "chstens 1024 Zeichen haben. Die Konfiguration wurde nicht geladen.\n";
      };
      row.Check = [](const fs::path& dir) {
        EXPECT_EQ(Entries(dir), std::set<std::string>{"long.ini"});
      };
      rows.push_back(row);
    }
    {
      OutputFault row;
      row.Name = "PathAsLongAsTheSystemTakes";
      row.Prepare = [](const fs::path& dir, ChildOptions&) {
        fs::create_directories(DeepFolder(dir));
        return std::string();
      };
      row.Arguments = [](const fs::path& dir) {
        const fs::path folder = DeepFolder(dir);
        // The name fills the path up to PATH_MAX - 1 bytes: the folder, one slash and this name.
        return Output(folder, std::string(PATH_MAX - 1 - folder.string().size() - 1, 'n'));
      };
      row.Check = [](const fs::path& dir) {
        const fs::path folder = DeepFolder(dir);
        const std::set<std::string> names = Entries(folder);
        ASSERT_EQ(names.size(), 1u);
        // Exactly one entry with the full length shows that the output was made at the path as
        // given, with no leftover temporary file.
        EXPECT_EQ((folder / *names.begin()).string().size(), std::size_t{PATH_MAX - 1});
        EXPECT_TRUE(
            test::MatchesGolden(test::ReadFile(folder / *names.begin()), "cli/batch-no-cams.awl"));
      };
      rows.push_back(row);
    }
    {
      OutputFault row;
      row.Name = "FolderThatDoesNotExist";
      // The trailing slash makes "nodir/" a folder path that does not exist, and the message
      // reports the missing folder.
      row.Arguments = [](const fs::path& dir) { return Output(dir, "nodir/"); };
      row.ExitCode = 1;
      row.Err = [](const fs::path& dir) {
        return "Die Datei \"" + Folder(dir, "nodir/") +
               "\" konnte nicht geschrieben werden: der Ordner existiert nicht.\n";
      };
      row.Check = [](const fs::path& dir) { EXPECT_EQ(Entries(dir), std::set<std::string>{}); };
      rows.push_back(row);
    }
    return rows;
  }();
  return faults;
}

class OutputFaultTest : public ::testing::TestWithParam<OutputFault> {
 protected:
  // The append-only flags are cleared before detaching the mounts; MNT_DETACH lets the unmount go
  // through even while the mount is busy. Both run again after the test body, so every step here
  // must work on folders already restored.
  void TearDown() override {
    for (const fs::path& folder : appendOnly_)
      SetAppendOnly(folder, false);
    for (const fs::path& folder : mounts_)
      ::umount2(folder.c_str(), MNT_DETACH);
  }

  test::TempDir dir_;
  std::vector<fs::path> mounts_;
  std::vector<fs::path> appendOnly_;
};

TEST_P(OutputFaultTest, LeavesTheOldFileOrTheWholeBlock) {
  const OutputFault& fault = GetParam();
  // Each row works in dir_/run, and the rows' checks look only there.
  const fs::path dir = dir_ / "run";
  fs::create_directory(dir);
  ChildOptions options;
  options.Process = IsolatedRun(dir_.Path());
  // Rows are matched by name for setup that TearDown must undo, so a change to a row's name also
  // changes this setup.
  if (fault.Name.find("FullDisk") != std::string::npos) {
    if (const std::string reason = MountSmall(dir / "full", mounts_); !reason.empty())
      GTEST_SKIP() << reason;
  }
  if (fault.Name.find("AppendOnly") != std::string::npos)
    appendOnly_.push_back(dir / "a");
  // A non-empty reason from Prepare skips the row before the program runs.
  if (const std::string reason = fault.Prepare(dir, options); !reason.empty())
    GTEST_SKIP() << reason;

  ProcessResult result;
  if (fault.Signal) {
    ChildProcess child(KORVANE_BINARY, fault.Arguments(dir), options);
    // The temporary file appears when the output is opened, before any work is done.
    while (child.Running() && Entries(dir).size() < 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(child.Running()) << "the run ended before the signal";
    child.Kill(*fault.Signal);
    result = child.Wait();
    // What a killed run leaves is hidden and never named like an output file.
    for (const std::string& name : Entries(dir)) {
      if (name.front() == '.')
        fs::remove(dir / name);
    }
  } else {
    result = ChildProcess::Run(KORVANE_BINARY, fault.Arguments(dir), options);
  }
  // Cleared before Check, so checks and cleanup see an ordinary folder again.
  for (const fs::path& folder : appendOnly_)
    SetAppendOnly(folder, false);
  ::chmod((dir / "full").c_str(), 0755);
  EXPECT_EQ(result.ExitCode, fault.ExitCode) << result.Err;
  // Part rows expect a substring, because the rest of the message depends on the machine or the
  // run.
  if (fault.Part)
    EXPECT_TRUE(Contains(result.Err, fault.Err(dir))) << result.Err;
  else
    EXPECT_EQ(result.Err, fault.Err(dir));
  fault.Check(dir);
}

INSTANTIATE_TEST_SUITE_P(Rows, OutputFaultTest, ::testing::ValuesIn(OutputFaults()),
                         [](const ::testing::TestParamInfo<OutputFault>& row) {
                           return row.param.Name;
                         });

}  // namespace
}  // namespace korvane
