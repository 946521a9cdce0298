#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <exception>
#include <iostream>
#include <new>

#include "language/LangRessource.h"
#include "platform/MessageText.h"
#include "startup/VeskStartup.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#include <vector>

#include "platform/ConsoleStreamBuffer.h"
#include "platform/WideText.h"
#endif

namespace {
constexpr std::int32_t kOutOfMemory = 9506;

#ifndef _WIN32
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
#endif

int Run(int argc, char** argv, std::ostream& out, std::ostream& err) {
  try {
    return korvane::VeskStartup(argc, argv, out, err).Run();
  } catch (const std::bad_alloc&) {
    // Where no step named what was too large, the message names what can be.
    err << korvane::MessageToUtf8(korvane::LangRessource("ENGLISH").Text(kOutOfMemory))
        << std::endl;
    return korvane::kExitGenerationFailed;
  } catch (const std::exception& failure) {
    err << korvane::MessageToUtf8(failure.what()) << std::endl;
    return korvane::kExitGenerationFailed;
  }
}
}  // namespace

#ifdef _WIN32
// The wide command line, so that file names outside the ANSI code page arrive whole;
// the program takes every argument as UTF-8.
int wmain(int argc, wchar_t** wideArgv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i)
    arguments.push_back(korvane::WideToUtf8(wideArgv[i]));
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Held while the program runs: the installer and the uninstaller wait until it is gone
  // (cmake/nsis/NSIS.template.in). The global name reaches across sessions.
  const HANDLE running = ::CreateMutexW(nullptr, FALSE, L"Tessaro.Korvane.Running");
  const HANDLE runningEverywhere =
      ::CreateMutexW(nullptr, FALSE, L"Global\\Tessaro.Korvane.Running");

  korvane::ConsoleStreamBuffer outBuffer(::GetStdHandle(STD_OUTPUT_HANDLE));
  korvane::ConsoleStreamBuffer errBuffer(::GetStdHandle(STD_ERROR_HANDLE));
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  const int exitCode = Run(argc, argv.data(), out, err);
  out.flush();
  err.flush();
  for (const HANDLE mutex : {running, runningEverywhere}) {
    if (mutex != nullptr)
      ::CloseHandle(mutex);
  }
  return exitCode;
}
#else
int main(int argc, char** argv) {
  PrepareStandardStreams();
  return Run(argc, argv, std::cout, std::cerr);
}
#endif
