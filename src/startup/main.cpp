#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <iostream>

#include "platform/Cp1252.h"
#include "startup/VeskStartup.h"

namespace {
extern "C" void IgnoreSignal(int) {}

// A closed standard stream would hand its number to the next file opened, and messages
// would land in the output; /dev/null takes its place. A reader of standard error that
// has gone away must not end the run before it writes (SIGPIPE): the write fails
// instead. A handler rather than SIG_IGN, so that programs started later get the default.
void PrepareStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF && ::open("/dev/null", O_RDWR) != fd)
      break;
  }
  struct sigaction action {};
  action.sa_handler = IgnoreSignal;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(SIGPIPE, &action, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  try {
    return korvane::VeskStartup(argc, argv, std::cout, std::cerr).Run();
  } catch (const std::exception& failure) {
    std::cerr << korvane::Cp1252ToUtf8(failure.what()) << std::endl;
    return korvane::kExitGenerationFailed;
  }
}
