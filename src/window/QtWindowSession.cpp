#include "window/QtWindowSession.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "window/VeskForm.h"

namespace korvane {

namespace {

constexpr int kExitNoWindow = 2;

// Qt ends the process when its display cannot be opened; the program says so in one
// line and ends with its own exit code instead.
void ReportFatalStart(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "The window cannot be opened: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(kExitNoWindow);
  }
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

QtWindowSession::QtWindowSession(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(ReportFatalStart);
  application_ = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  QApplication::setApplicationName(QStringLiteral("Korvane"));
  QApplication::setApplicationDisplayName(QStringLiteral("Korvane"));
}

QtWindowSession::~QtWindowSession() = default;

int QtWindowSession::Run(ProgramState& state, const CountTexts& counts) {
  TVeskFrm window(state, dialogs_);
  window.WriteCountTexts(counts);
  return QApplication::exec();
}

}  // namespace korvane

korvane::WindowSession* korvane_create_window_session(int& argc, char** argv) {
  return new korvane::QtWindowSession(argc, argv);
}
