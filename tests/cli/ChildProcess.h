#pragma once

#include <sys/types.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace korvane::test {

// What a fault test changes about the child before it starts the program.
struct ChildOptions {
  ProcessOptions Process;
  // The superuser passes every permission check; without these capabilities (dropped
  // from the bounding set, so they do not come back at exec) the child is held to file
  // permissions like any user. Ignored for other users.
  bool WithoutFileAccessOverride = false;
  // Without the capability to give a file to another owner (superuser only).
  bool WithoutOwnerChange = false;
  // The largest file the child may write; a longer write fails as on a full device.
  std::optional<std::size_t> FileSizeLimit;
  // The most address space the child may take: memory runs out beyond it.
  std::optional<std::size_t> MemoryLimit;
  // A folder that the child sees mounted read-only, in a mount namespace of its own.
  std::optional<std::string> ReadOnlyFolder;
  // A file that the child sees bind-mounted onto itself, so it cannot be renamed over.
  std::optional<std::string> BindMountedFile;
  // Standard error: a pipe whose reader has gone, or no open file at all.
  bool ErrorToClosedPipe = false;
  bool ErrorClosed = false;
};

// A program started in the background, so a test can act while it runs: feed a pipe it
// reads, remove a file, kill it. Its output goes to unnamed temporary files.
class ChildProcess {
 public:
  // Exit code of a child that could not give up its file access override.
  static constexpr int kCannotDropOverride = 125;
  // Exit code of a child that could not make its read-only or bind mount.
  static constexpr int kCannotMountReadOnly = 124;

  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const ChildOptions& options = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // True until the child has ended; an ended child is reaped and its result kept.
  bool Running();
  void Kill(int signal);
  // Waits for the end; the exit code, or 128 + the signal that ended it.
  ProcessResult Wait();

  // Runs a program to its end.
  static ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                           const ChildOptions& options);

 private:
  void Reaped(int status);

  pid_t pid_ = -1;
  std::FILE* out_ = nullptr;
  std::FILE* err_ = nullptr;
  std::optional<int> exitCode_;
};

// Whether a child started WithoutFileAccessOverride is really refused a file that its
// permissions forbid; false where the capabilities cannot be dropped.
bool FileAccessCanBeDenied();

}  // namespace korvane::test
