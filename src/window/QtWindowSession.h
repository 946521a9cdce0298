#pragma once

#include <memory>

#include "startup/WindowApi.h"
#include "window/QtDialogs.h"

class QApplication;
class QIcon;

namespace korvane {

// The window road: the Qt application, its dialogs and the main window.
class QtWindowSession : public WindowSession {
 public:
  // argc and argv must outlive the session.
  QtWindowSession(int& argc, char** argv);
  ~QtWindowSession() override;

  UserDialogs& Dialogs() override { return dialogs_; }
  int Run(ProgramState& state, const CountTexts& counts) override;

  // The icon of every window, in the sizes of the installed icon theme.
  static QIcon WindowIcon();

 private:
  std::unique_ptr<QApplication> application_;
  QtDialogs dialogs_;
};

}  // namespace korvane

#ifdef _WIN32
#define KORVANE_WINDOW_EXPORT __declspec(dllexport)
#else
#define KORVANE_WINDOW_EXPORT __attribute__((visibility("default")))
#endif

extern "C" KORVANE_WINDOW_EXPORT korvane::WindowSession* korvane_create_window_session(int& argc,
                                                                                       char** argv);
