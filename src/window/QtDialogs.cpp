#include "window/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>

#include "window/ChangeListDialog.h"
#include "window/QtText.h"
#include "window/QtTranslation.h"

namespace korvane {

namespace {

QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const std::string& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton escapeButton) {
  QWidget* parent = QApplication::activeWindow();
  QMessageBox box(icon, QApplication::applicationDisplayName(), ToDisplayText(text), buttons,
                  parent);
  // A box is a window of its own and would not take its parent's font; without a parent
  // (before the window opens) it takes the system's font for dialogs, not a fallback face.
  box.setFont(parent != nullptr ? parent->font()
                                : QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  box.setEscapeButton(escapeButton);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

// "Description|pattern" as the dialogs of the configuration and the output file give
// it; Qt writes "Description (pattern)", once, also when the description already
// names its pattern.
QString QtFilter(const std::string& filter) {
  const QString text = ToQString(filter);
  const qsizetype bar = text.indexOf(QLatin1Char('|'));
  if (bar < 0)
    return text;
  const QString description = text.left(bar).trimmed();
  const QString pattern = QLatin1Char('(') + text.mid(bar + 1) + QLatin1Char(')');
  if (description.endsWith(pattern))
    return description;
  return description + QLatin1Char(' ') + pattern;
}

}  // namespace

void QtDialogs::Error(const std::string& text) {
  ShowBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::Information(const std::string& text) {
  ShowBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::Warning(const std::string& text) {
  ShowBox(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::Message(const std::string& text) {
  ShowBox(QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDialogs::Confirm(const std::string& text) {
  return ShowBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No) == QMessageBox::Yes;
}

namespace {
std::optional<std::string> First(const std::vector<std::string>& files) {
  if (files.empty())
    return std::nullopt;
  return files.front();
}
}  // namespace
bool QtDialogs::ConfirmWithList(const std::string& text, const std::string& showList,
                                const std::string& listTitle,
                                const std::vector<std::string>& list) {
  QWidget* parent = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                  ToDisplayText(text), QMessageBox::Yes | QMessageBox::No, parent);
  box.setFont(parent != nullptr ? parent->font()
                                : QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  box.setEscapeButton(QMessageBox::No);
  QPushButton* all = box.addButton(ToDisplayText(showList), QMessageBox::ActionRole);
  all->setObjectName(QStringLiteral("showList"));
  // The box closes on every button of its own; this one only opens the list above it.
  all->disconnect();
  QObject::connect(all, &QPushButton::clicked, &box, [&box, &listTitle, &list] {
    ChangeListDialog dialog(ToDisplayText(listTitle), list, &box);
    dialog.exec();
  });
  box.exec();
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

std::optional<std::string> QtDialogs::OpenFile(const FileDialogOptions& options) {
  return First(ShowFileDialog(options, FileMode::kOpen));
}

std::optional<std::string> QtDialogs::SaveFile(const FileDialogOptions& options) {
  return First(ShowFileDialog(options, FileMode::kSave));
}

std::vector<std::string> QtDialogs::OpenFiles(const FileDialogOptions& options) {
  return ShowFileDialog(options, FileMode::kOpenSeveral);
}

std::vector<std::string> QtDialogs::ShowFileDialog(const FileDialogOptions& options,
                                                   FileMode mode) {
  QFileDialog dialog(QApplication::activeWindow(), ToQString(options.Title));
  dialog.setAcceptMode(mode == FileMode::kSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The chosen file need not exist; replacing one is asked by the caller.
  dialog.setFileMode(mode == FileMode::kOpenSeveral ? QFileDialog::ExistingFiles
                                                    : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!options.Filter.empty())
    dialog.setNameFilter(QtFilter(options.Filter));
  if (!options.DefaultExtension.empty())
    dialog.setDefaultSuffix(ToQString(options.DefaultExtension));
  if (!options.Folder.empty())
    dialog.setDirectory(PathToQString(options.Folder));
  if (!options.FileName.empty())
    dialog.selectFile(ToQString(options.FileName));
  if (dialog.exec() != QDialog::Accepted)
    return {};
  // Qt's separators are '/'; the file name appears in messages in the system's own form.
  std::vector<std::string> chosen;
  for (const QString& file : dialog.selectedFiles())
    chosen.push_back(PathFromQString(QDir::toNativeSeparators(file)));
  return chosen;
}

void QtDialogs::UseLanguage(char langCode) {
  QtTranslation::Apply(langCode);
}

}  // namespace korvane
