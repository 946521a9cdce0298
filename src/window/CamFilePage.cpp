/*
 * A page that lists files as top-level rows, each with its detail lines as children, above Import
 * and Remove buttons. SetTexts supplies the labels and the text shown when the list is empty.
 * SetEntries rebuilds the list and keeps the previously selected index where it still fits.
 * Removal by button or by the Delete key goes through RequestRemove, which emits removeRequested
 * with the selection's top-level index; the page never removes a row itself. Import only forwards
 * the click as importRequested.
 */
#include "window/CamFilePage.h"

#include <algorithm>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace korvane {

CamFilePage::CamFilePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CamFilePage"));
  explanation_ = new QLabel(this);
  explanation_->setObjectName(QStringLiteral("CamFileText"));
  explanation_->setWordWrap(true);
  explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("CamFileList"));
  list_->setHeaderHidden(true);
  list_->setColumnCount(1);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setIndentation(12);
  // Long texts scroll sideways instead of being cut; the tip shows them whole.
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->header()->setStretchLastSection(false);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  // The Delete key acts only while the list itself has the focus.
  auto* removeKey = new QAction(list_);
  removeKey->setShortcut(QKeySequence(Qt::Key_Delete));
  removeKey->setShortcutContext(Qt::WidgetShortcut);
  list_->addAction(removeKey);
  connect(removeKey, &QAction::triggered, this, &CamFilePage::RequestRemove);

  import_ = new QPushButton(this);
  import_->setObjectName(QStringLiteral("CamFileImport"));
  connect(import_, &QPushButton::clicked, this, &CamFilePage::importRequested);
  remove_ = new QPushButton(this);
  remove_->setObjectName(QStringLiteral("CamFileRemove"));
  remove_->setEnabled(false);
  connect(remove_, &QPushButton::clicked, this, &CamFilePage::RequestRemove);
  // Remove is usable only while a file or one of its detail lines is selected.
  connect(list_, &QTreeWidget::itemSelectionChanged, this,
          [this] { remove_->setEnabled(SelectedFile() >= 0); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(import_);
  buttons->addWidget(remove_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);
  layout->addWidget(explanation_);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
}

void CamFilePage::SetTexts(const QString& explanation, const QString& importText,
                           const QString& removeText, const QString& emptyText) {
  explanation_->setText(explanation);
  import_->setText(importText);
  remove_->setText(removeText);
  emptyText_ = emptyText;
  // An empty list is rebuilt so that its hint row shows the new empty text.
  if (empty_)
    SetEntries({});
}

void CamFilePage::SetEntries(const std::vector<Entry>& entries) {
  // Read before clear, which drops the selection.
  const int selected = SelectedFile();
  list_->clear();
  empty_ = entries.empty();
  if (empty_) {
    // A row that says how to fill the list; it names no file and cannot be removed.
    auto* hint = new QTreeWidgetItem(list_);
    hint->setText(0, emptyText_);
    hint->setFlags(Qt::ItemIsEnabled);
    remove_->setEnabled(false);
    return;
  }
  for (const Entry& entry : entries) {
    auto* file = new QTreeWidgetItem(list_);
    file->setText(0, entry.Heading);
    file->setToolTip(0, entry.ToolTip.isEmpty() ? entry.Heading : entry.ToolTip);
    for (const QString& detail : entry.Details) {
      auto* line = new QTreeWidgetItem(file);
      line->setText(0, detail);
      line->setToolTip(0, detail);
    }
  }
  list_->expandAll();
  // A file is always selected, so that Del works as soon as the list has the focus.
  SelectFile(std::clamp(selected, 0, static_cast<int>(entries.size()) - 1));
  remove_->setEnabled(SelectedFile() >= 0);
}

int CamFilePage::SelectedFile() const {
  if (empty_)
    return -1;
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty())
    return -1;
  const QTreeWidgetItem* item = selected.front();
  // A selected detail line counts as its file, so the loop climbs to the top-level row.
  while (item->parent() != nullptr)
    item = item->parent();
  return list_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

void CamFilePage::SelectFile(int index) {
  // Out-of-range indexes and the hint row of an empty list are ignored.
  if (empty_ || index < 0 || index >= list_->topLevelItemCount())
    return;
  list_->setCurrentItem(list_->topLevelItem(index));
}

void CamFilePage::RequestRemove() {
  const int index = SelectedFile();
  // The index counts top-level rows, in the order of the entries last given to SetEntries.
  if (index >= 0)
    emit removeRequested(index);
}

}  // namespace korvane
