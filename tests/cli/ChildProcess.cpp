/*
 * Starts a program under fork and execve with its standard output and error sent to two unnamed
 * temporary files, after changing the child to suit a fault test: capabilities dropped, a private
 * read-only or bind mount, a broken standard error, or resource limits. The parent builds argv and
 * the environment before forking. It then polls with Running, signals with Kill or blocks in Wait;
 * each of these reaps the child at most once and keeps its exit code in exitCode_. Wait and the
 * destructor must come before the FILE handles are closed.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/Files.h"

namespace korvane::test {

namespace {
std::string ReadAll(std::FILE* file) {
  std::string text;
  // The child writes through a descriptor that shares its offset with the parent, so the offset
  // stands at the end of the output and would read nothing without rewinding.
  std::rewind(file);
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, got);
  return text;
}

// In the child, between fork and exec: only async-signal-safe calls.
void PrepareChild(const ChildOptions& options, int out, int err) {
  // Standard input comes from /dev/null, so a program that reads it sees end of file at once and
  // does not wait.
  const int null = ::open("/dev/null", O_RDONLY);
  ::dup2(null, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  if (!options.Process.WorkingDirectory.empty() &&
      ::chdir(options.Process.WorkingDirectory.c_str()) != 0) {
    ::_exit(126);
  }
  if (options.WithoutFileAccessOverride && ::geteuid() == 0) {
    // Dropping from the bounding set only works with CAP_SETPCAP, which only the superuser checked
    // here is assumed to hold; on failure the child exits 125 rather than run with the override
    // still in place.
    if (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0) {
      ::_exit(ChildProcess::kCannotDropOverride);
    }
  }
  if (options.WithoutOwnerChange && ::geteuid() == 0 &&
      ::prctl(PR_CAPBSET_DROP, CAP_CHOWN, 0, 0, 0) != 0) {
    ::_exit(ChildProcess::kCannotDropOverride);
  }
  if (options.ReadOnlyFolder) {
    const char* folder = options.ReadOnlyFolder->c_str();
    // The new mount namespace still propagates to the host unless its root is first made
    // recursively private, so the bind mounts below stay visible to the child alone.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder, folder, nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      ::_exit(ChildProcess::kCannotMountReadOnly);
    }
  }
  if (options.BindMountedFile) {
    const char* file = options.BindMountedFile->c_str();
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(file, file, nullptr, MS_BIND, nullptr) != 0) {
      ::_exit(ChildProcess::kCannotMountReadOnly);
    }
  }
  // Both ends are closed except the write end on descriptor 2, so writes to standard error fail
  // with a broken pipe.
  if (options.ErrorToClosedPipe) {
    int ends[2];
    if (::pipe(ends) != 0)
      ::_exit(126);
    ::close(ends[0]);
    ::dup2(ends[1], 2);
    ::close(ends[1]);
  }
  if (options.ErrorClosed)
    ::close(2);
  if (options.FileSizeLimit) {
    // SIGXFSZ keeps its default, which ends the program unless it takes care of it.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes and the hard limit is kept, so the child could raise it again.
    limit.rlim_cur = static_cast<rlim_t>(*options.FileSizeLimit);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (options.MemoryLimit) {
    const rlimit limit{static_cast<rlim_t>(*options.MemoryLimit),
                       static_cast<rlim_t>(*options.MemoryLimit)};
    ::setrlimit(RLIMIT_AS, &limit);
  }
}
}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const ChildOptions& options)
    : out_(std::tmpfile()), err_(std::tmpfile()) {
  if (out_ == nullptr || err_ == nullptr)
    throw std::runtime_error("tmpfile failed");
  // Built before the fork: the child may only call async-signal-safe functions.
  std::vector<std::string> environment;
  // Inherited entries are dropped when the options name them; for example, HOME mapped to an empty
  // optional is removed, and HOME mapped to a value is replaced by the line added below.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    if (options.Process.Environment.count(name) == 0)
      environment.push_back(entry);
  }
  for (const auto& [name, value] : options.Process.Environment) {
    if (value)
      environment.push_back(name + "=" + *value);
  }
  std::vector<char*> envp;
  for (std::string& entry : environment)
    envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // Pending stdio buffers are flushed so that the child does not write the parent's unflushed
  // output a second time.
  std::fflush(nullptr);
  pid_ = ::fork();
  if (pid_ < 0)
    throw std::runtime_error("fork failed");
  // Exit 126 means the child could not prepare itself and 127 that execve failed, so a test can
  // tell these apart from the program's own codes.
  if (pid_ == 0) {
    PrepareChild(options, ::fileno(out_), ::fileno(err_));
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
}

ChildProcess::~ChildProcess() {
  // An unfinished child is killed and reaped so that no zombie is left before its output files are
  // closed.
  if (Running()) {
    Kill(SIGKILL);
    Wait();
  }
  std::fclose(out_);
  std::fclose(err_);
}

void ChildProcess::Reaped(int status) {
  // A normal exit keeps its status; SIGKILL (9) gives 137.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool ChildProcess::Running() {
  if (exitCode_)
    return false;
  int status = 0;
  // WNOHANG returns 0 while the child still runs, so only a real end records a result.
  if (::waitpid(pid_, &status, WNOHANG) == pid_)
    Reaped(status);
  return !exitCode_;
}

void ChildProcess::Kill(int signal) {
  if (!exitCode_)
    ::kill(pid_, signal);
}

ProcessResult ChildProcess::Wait() {
  if (!exitCode_) {
    int status = 0;
    // A wait cut short by a signal is retried.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    Reaped(status);
  }
  ProcessResult result;
  result.ExitCode = *exitCode_;
  result.Out = ReadAll(out_);
  result.Err = ReadAll(err_);
  return result;
}

ProcessResult ChildProcess::Run(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const ChildOptions& options) {
  ChildProcess child(program, arguments, options);
  return child.Wait();
}

bool FileAccessCanBeDenied() {
  // Computed once per process: cat on a file with mode 0 is expected to fail, and any nonzero exit
  // counts as denied.
  static const bool denied = [] {
    TempDir dir;
    const std::filesystem::path secret = dir / "secret";
    WriteFile(secret, "x");
    ::chmod(secret.c_str(), 0);
    ChildOptions options;
    options.WithoutFileAccessOverride = true;
    return ChildProcess::Run("/bin/cat", {secret.string()}, options).ExitCode != 0;
  }();
  return denied;
}

}  // namespace korvane::test
