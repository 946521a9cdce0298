// The window library's interface WindowSession and its exported entry point.
#pragma once

#include "platform/UserDialogs.h"
#include "startup/ProgramState.h"

namespace korvane {

// What the window library offers the program. The library is loaded only on the
// window road, so a batch run never loads Qt.
class WindowSession {
 public:
  virtual ~WindowSession() = default;

  // Message boxes and file dialogs of the window road.
  virtual UserDialogs& Dialogs() = 0;

  // Creates the main window, writes the count texts into its count fields (each write
  // runs that field's rule), runs the event loop and returns the exit code.
  virtual int Run(ProgramState& state, const CountTexts& counts) = 0;
};

// The library's one exported function; it creates the GUI application. argc and argv
// must outlive the session.
using CreateWindowSessionFunction = WindowSession* (*)(int& argc, char** argv);
inline constexpr const char* kCreateWindowSessionSymbol = "korvane_create_window_session";
#ifdef _WIN32
inline constexpr const char* kWindowLibraryName = "korvane_window.dll";
#else
inline constexpr const char* kWindowLibraryName = "libkorvane_window.so";
#endif

}  // namespace korvane
