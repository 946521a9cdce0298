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
constexpr const char* kNotLoadable = "Configuration file not loadable. The program terminates.\n";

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

  for (const std::string name : {"old.awl", "new.awl"}) {
    const std::string target = (folder / name).string();
    const ProcessResult result = Run({kConfig, "/O=" + target}, options);
    EXPECT_EQ(result.ExitCode, 1) << name;
    EXPECT_EQ(result.Err, "cannot create a file in '" + folder.string() + "' to write '" + target +
                              "': Permission denied\n");
  }
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(test::ReadFile(folder / "old.awl"), "old block");
  EXPECT_EQ(Entries(folder), std::set<std::string>{"old.awl"});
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
  EXPECT_EQ(result.Err, "cannot create a file in '" + folder.string() + "' to write '" + target +
                            "': " + std::strerror(EROFS) + "\n");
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
  EXPECT_TRUE(Contains(result.Err, "'" + device + "'")) << result.Err;
  struct stat info {};
  ASSERT_EQ(::stat(device.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(info.st_rdev, ::makedev(1, 7));
  if (::geteuid() == 0) {
    EXPECT_EQ(result.Err, "cannot write '" + device +
                              "', which is not a regular file: " + std::strerror(EINVAL) + "\n");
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
  EXPECT_EQ(result.Err, "cannot write '" + target + "': " + std::strerror(EFBIG) + "\n");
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
    EXPECT_EQ(result.Err, "cannot write '" + target + "': " + std::strerror(EISDIR) + "\n");
  }
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"out.awl"});
  EXPECT_EQ(Entries(folder), std::set<std::string>{"inside.txt"});
  EXPECT_EQ(test::ReadFile(folder / "inside.txt"), "kept");
}

TEST_F(FaultTest, ConfigurationFileThatCannotBeRead) {
  // Opens, but its first read fails.
  const ProcessResult ioError = Run({"/CONFIG=/proc/self/mem", "/O=" + Path("a.awl")});
  EXPECT_EQ(ioError.ExitCode, 2);
  EXPECT_EQ(ioError.Err, kNotLoadable);

  if (test::FileAccessCanBeDenied()) {
    const fs::path config = dir_ / "config.ini";
    fs::copy_file(kExamples + "/config.ini", config);
    fs::permissions(config, fs::perms::none);
    ChildOptions options = Options();
    options.WithoutFileAccessOverride = true;
    const ProcessResult denied =
        Run({"/CONFIG=" + config.string(), "/O=" + Path("a.awl")}, options);
    EXPECT_EQ(denied.ExitCode, 2);
    EXPECT_EQ(denied.Err, kNotLoadable);
  }
  EXPECT_FALSE(fs::exists(Path("a.awl")));
}

TEST_F(FaultTest, CamFileThatDisappearsBeforeItIsRead) {
  // The first cam file is a pipe: while the program waits on it, the second cam file,
  // already named on the command line, is removed.
  const std::string pipe = Path("first.csv");
  const std::string second = Path("second.csv");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  test::WriteFile(second, "ANGLEANGLECAM,0,1,1,2\r\nANGLEANGLECAM,0,2,3,4\r\n");
  ChildProcess child(KORVANE_BINARY, {kConfig, pipe, second, "/O=" + Path("x.awl")}, Options());

  int fd = -1;
  while (fd < 0 && child.Running()) {
    // Fails with ENXIO until the program opens the pipe for reading.
    fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(fd, 0) << "the program ended before it read the first cam file";
  fs::remove(second);
  const std::string rows = "ANGLEANGLECAM,0,7,100,200\r\n";
  ASSERT_EQ(::write(fd, rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
  ::close(fd);

  const ProcessResult result = child.Wait();
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, "Datei " + second + " existiert nicht\n");
  const std::string block = test::ReadFile(Path("x.awl"));
  // The row of the first file is counted; the vanished file reads as an empty one, so
  // its empty lists are the ones the tables get, as for any missing cam file.
  EXPECT_TRUE(Contains(block, "   Cam : ARRAY [ 1 .. 1 ] OF STRUCT\r\n")) << block;
  EXPECT_TRUE(Contains(block, "   CamsMT.Cam[1].On := DW#16#14;\r\n")) << block;
}

TEST_F(FaultTest, KillWhileWritingKeepsTheOldFile) {
  const std::string target = Path("x.awl");
  test::WriteFile(target, "old block");
  // Five million cams make a block of about a gigabyte: the run is still busy with it
  // when it is killed.
  ChildProcess child(KORVANE_BINARY, {kConfig, "/CAMS=5000000", "/O=" + target}, Options());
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

}  // namespace
}  // namespace korvane
