#pragma once

#include <string>
#include <vector>

#include <QDialog>

namespace korvane {

// Help > About: the program's version and copyright, then its licence and the notices
// and licences of the software shipped with it, read from the files installed with it.
class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  // title and missingText ("%1": the files looked for) in the language in force;
  // files are read in order, each from the first of folders that holds it.
  AboutDialog(const QString& title, const std::string& heading,
              const std::vector<std::string>& files, const std::vector<QString>& folders,
              const std::string& missingText, QWidget* parent);

  // The whole text shown below the heading.
  QString LicenceText() const { return licenceText_; }

 private:
  QString licenceText_;
};

}  // namespace korvane
