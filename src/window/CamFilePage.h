// The page that lists the imported cam files with the account of each.
#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace korvane {

// One top-level row per cam file, the file's summary as the batch run words it; below it
// one row per detail (skipped rows and why, rows not in the block). Del or the Remove
// button asks to take the selected file out; the Import button asks for more files.
class CamFilePage : public QWidget {
  Q_OBJECT

 public:
  struct Entry {
    QString Heading;
    QStringList Details;
    QString ToolTip;  // the file's whole path
  };

  explicit CamFilePage(QWidget* parent = nullptr);

  void SetTexts(const QString& explanation, const QString& importText, const QString& removeText,
                const QString& emptyText);
  // Replaces the rows; the file selected before stays selected where it still exists.
  void SetEntries(const std::vector<Entry>& entries);
  // The index of the file whose row or detail is selected; -1 for none.
  int SelectedFile() const;
  void SelectFile(int index);

 signals:
  void importRequested();
  void removeRequested(int index);

 private:
  void RequestRemove();

  QLabel* explanation_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QPushButton* import_ = nullptr;
  QPushButton* remove_ = nullptr;
  QString emptyText_;
  bool empty_ = true;
};

}  // namespace korvane
