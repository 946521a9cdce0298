#pragma once

#include <string>
#include <vector>

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace korvane {

// A plain list of lines (Windows-1252) with a search field above it: typing keeps the lines
// that hold the text, in any letter case. Shows the changes a new block makes.
class ChangeListDialog : public QDialog {
  Q_OBJECT

 public:
  ChangeListDialog(const QString& title, const std::vector<std::string>& lines,
                   QWidget* parent = nullptr);

  // The lines shown now, in order.
  QStringList ShownLines() const;

 private:
  void Filter(const QString& text);

  QLineEdit* search_ = nullptr;  // owned by the dialog (Qt parent)
  QListWidget* list_ = nullptr;
};

}  // namespace korvane
