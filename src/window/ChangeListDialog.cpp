/*
 * Builds a list of the given lines with a search field above it. Each change of the search text
 * runs Filter, which hides the items that do not hold the text in any letter case. ShownLines
 * reads back the visible items in list order.
 */
#include "window/ChangeListDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "window/QtText.h"

namespace korvane {

ChangeListDialog::ChangeListDialog(const QString& title, const std::vector<std::string>& lines,
                                   QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  setObjectName(QStringLiteral("changeListDialog"));
  auto* layout = new QVBoxLayout(this);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("changeSearch"));
  search_->setClearButtonEnabled(true);
  layout->addWidget(search_);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("changeList"));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const std::string& line : lines)
    list_->addItem(ToDisplayText(line));
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(search_, &QLineEdit::textChanged, this, &ChangeListDialog::Filter);
  resize(720, 420);
}

void ChangeListDialog::Filter(const QString& text) {
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    // An empty search shows every line again; otherwise a search for "AB" keeps "xabx" and hides
    // "xyz".
    item->setHidden(!text.isEmpty() && !item->text().contains(text, Qt::CaseInsensitive));
  }
}

QStringList ChangeListDialog::ShownLines() const {
  QStringList shown;
  for (int i = 0; i < list_->count(); ++i) {
    // Reads the hidden state, so the result follows the last filter; before any search it returns
    // every line.
    if (!list_->item(i)->isHidden())
      shown << list_->item(i)->text();
  }
  return shown;
}

}  // namespace korvane
