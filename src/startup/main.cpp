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
#include "startup/CommandLine.h"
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

#ifdef KORVANE_WINDOW_PROGRAM
constexpr std::int32_t kUseConsoleProgram = 9900;

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// korvane.exe is a Windows program: cmd.exe neither waits for it nor takes its exit code,
// and it has no console of its own, so a batch run typed there would fail unseen. When it
// is given anything but the window (a batch run, --help, --version) from a console, its
// messages go to that console (unless redirected), after a line that names the console
// program. Returns the console's output handle when one was opened for the streams.
HANDLE AttachParentConsole(const std::vector<std::string>& arguments, HANDLE& out, HANDLE& err) {
  if (arguments.size() < 2)
    return nullptr;
  const korvane::CommandLine::PreScan scan =
      korvane::CommandLine::Scan(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  if (!(scan.Batch || scan.Help || scan.Version))
    return nullptr;
  // Already attached (access denied) is a console too: Wine gives a Windows program its
  // parent's console.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED)
    return nullptr;
  HANDLE console = nullptr;
  if (!Usable(out) || !Usable(err)) {
    console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
      console = nullptr;
    if (!Usable(out))
      out = console;
    if (!Usable(err))
      err = console;
  }
  // Before a configuration names one, the system's language (German for German).
  const bool german = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_GERMAN;
  korvane::ConsoleStreamBuffer hintBuffer(err);
  std::ostream hint(&hintBuffer);
  // The prompt is already back on the line the program would write to.
  hint << (err == console ? "\n" : "")
       << korvane::MessageToUtf8(
              korvane::LangRessource(german ? "DEUTSCH" : "ENGLISH").Text(kUseConsoleProgram))
       << std::endl;
  return console;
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

  HANDLE outHandle = ::GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE errHandle = ::GetStdHandle(STD_ERROR_HANDLE);
#ifdef KORVANE_WINDOW_PROGRAM
  const HANDLE console = AttachParentConsole(arguments, outHandle, errHandle);
#endif
  int exitCode = 0;
  {
    korvane::ConsoleStreamBuffer outBuffer(outHandle);
    korvane::ConsoleStreamBuffer errBuffer(errHandle);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    exitCode = Run(argc, argv.data(), out, err);
    out.flush();
    err.flush();
  }
#ifdef KORVANE_WINDOW_PROGRAM
  if (console != nullptr)
    ::CloseHandle(console);
#endif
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
