#include "window/QtWindowSession.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QIcon>

#include "language/LangRessource.h"
#include "platform/MessageText.h"
#include "platform/SettingsStore.h"
#include "startup/VeskStartup.h"
#include "window/VeskForm.h"

namespace korvane {

namespace {

constexpr int kExitNoWindow = 2;

// Qt ends the process when its display cannot be opened; the program says so in one
// line and ends with its own exit code instead. Warnings of the start are held back
// until it is known whether that line replaces them.
std::string startWarnings;

void ReportFatalStart(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    if (startWarnings.empty())
      startWarnings = message.toLocal8Bit().toStdString();
    return;
  }
  // No configuration is loaded yet: the user's choice, else the system's language.
  LangRessource language;
  language.LangCode = VeskStartup::StartLanguage(SettingsStore()).Code();
  const std::string reason =
      startWarnings.empty() ? language.Text(9656) : SystemTextInMessage(startWarnings);
  std::fprintf(stderr, "%s\n", MessageToUtf8(language.Format(9655, {reason})).c_str());
  std::fflush(stderr);
  std::_Exit(kExitNoWindow);
}

}  // namespace

QtWindowSession::QtWindowSession(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(ReportFatalStart);
  application_ = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  if (!startWarnings.empty())
    std::fprintf(stderr, "%s\n", startWarnings.c_str());
  QApplication::setApplicationName(QStringLiteral("Korvane"));
  QApplication::setApplicationDisplayName(QStringLiteral("Korvane"));
  // Ties the window to korvane.desktop, whose icon a Wayland desktop shows.
  QGuiApplication::setDesktopFileName(QStringLiteral("korvane"));
  QApplication::setWindowIcon(WindowIcon());
}

QIcon QtWindowSession::WindowIcon() {
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/korvane-%1.png").arg(size), QSize(size, size));
  return icon;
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
