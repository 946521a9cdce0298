#pragma once

#include <QLineEdit>

namespace korvane {

// The version field: two optional digit positions around a literal point, blank as the
// fill character. Its text keeps the point and a blank wherever no digit was typed.
class MaskEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit MaskEdit(QWidget* parent);

  // Takes the characters of text position by position; a position whose character is no
  // digit stays blank, so "1.00" shows as "1.0".
  void SetMaskedText(const QString& text);
  // Always three characters, for example "1.0", "1. " or " . ".
  QString MaskedText() const;
};

}  // namespace korvane
