/*
 * Builds the About dialog. It gathers the licence texts into one text, taking each file from the
 * first folder that holds it, and appends a line naming the files found nowhere. It then shows the
 * heading, that text in a read-only, unwrapped fixed-width view, and an OK button that accepts the
 * dialog.
 */
#include "window/AboutDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/MessageText.h"
#include "platform/Text.h"
#include "window/QtText.h"

namespace korvane {

AboutDialog::AboutDialog(const QString& title, const std::string& heading,
                         const std::vector<std::string>& files, const std::vector<QString>& folders,
                         const std::string& missingText, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("AboutDialog"));
  setWindowTitle(title);
  std::string missing;
  for (const std::string& file : files) {
    bool found = false;
    // Folders are tried in order and the first that opens wins, so a copy in an earlier folder
    // hides copies in later ones.
    for (const QString& folder : folders) {
      QFile text(folder + PathToQString(file));
      if (!text.open(QIODevice::ReadOnly))
        continue;
      // Texts are separated by one blank line, with none before the first.
      if (!licenceText_.isEmpty())
        licenceText_ += QStringLiteral("\n\n");
      // The licence files are UTF-8 (some with a byte-order mark, which fromUtf8 drops).
      licenceText_ += QString::fromUtf8(text.readAll()).remove(QLatin1Char('\r'));
      found = true;
      break;
    }
    if (!found)
      missing += (missing.empty() ? "" : ", ") + SystemTextInMessage(file);
  }
  if (!missing.empty()) {
    if (!licenceText_.isEmpty())
      licenceText_ += QStringLiteral("\n\n");
    licenceText_ += ToDisplayText(FormatText(missingText, {missing}));
  }

  auto* layout = new QVBoxLayout(this);
  auto* headingLabel = new QLabel(ToDisplayText(heading), this);
  headingLabel->setObjectName(QStringLiteral("AboutHeading"));
  headingLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(headingLabel);
  auto* licences = new QPlainTextEdit(licenceText_, this);
  licences->setObjectName(QStringLiteral("AboutLicences"));
  licences->setReadOnly(true);
  licences->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The notices are laid out in columns; a fixed font that the system has.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The first of these families the system has is used; the system's own fixed font stays as the
  // last fallback.
  fixed.setFamilies({QStringLiteral("Consolas"), QStringLiteral("Courier New"),
                     QStringLiteral("DejaVu Sans Mono"), fixed.family()});
  fixed.setStyleHint(QFont::Monospace);
  licences->setFont(fixed);
  layout->addWidget(licences);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(700, 500);
}

}  // namespace korvane
