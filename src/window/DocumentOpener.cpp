#include "window/DocumentOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "window/QtText.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include "platform/WideText.h"
#endif

namespace korvane {

namespace {
constexpr std::int32_t kNoProgram = 9803;

// Why the system did not open the file. Qt's own attempt gives no reason, so Windows is
// asked once more, without its dialogs.
std::string Reason([[maybe_unused]] const QString& path, const LangRessource& language) {
#ifdef _WIN32
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  const std::wstring file = path.toStdWString();
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (::ShellExecuteExW(&info))
    return std::string();
  const DWORD error = ::GetLastError();
  if (error == ERROR_NO_ASSOCIATION || reinterpret_cast<INT_PTR>(info.hInstApp) == SE_ERR_NOASSOC ||
      reinterpret_cast<INT_PTR>(info.hInstApp) == SE_ERR_ASSOCINCOMPLETE)
    return language.Text(kNoProgram);
  return SystemErrorText(error);
#else
  return language.Text(kNoProgram);
#endif
}
}  // namespace

std::optional<std::string> DocumentOpener::Open(const std::string& path,
                                                const LangRessource& language) {
  const QString file = QFileInfo(PathToQString(path)).absoluteFilePath();
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
    return std::nullopt;
  std::string reason = Reason(file, language);
  // Opened on the second attempt after all.
  if (reason.empty())
    return std::nullopt;
  return reason;
}

}  // namespace korvane
