/*
 * A line edit masked as digit, point, digit with blank fill; SetMaskedText builds the three
 * characters position by position and MaskedText returns them with the blanks kept.
 */
#include "window/MaskEdit.h"

namespace korvane {

namespace {
constexpr int kPositions = 3;
constexpr int kPointPosition = 1;
}  // namespace

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {
  setInputMask(QStringLiteral("0.0; "));
  setMaxLength(kPositions);
}

void MaskEdit::SetMaskedText(const QString& text) {
  QString masked(kPositions, QLatin1Char(' '));
  masked[kPointPosition] = QLatin1Char('.');
  for (int i = 0; i < kPositions && i < text.size(); ++i) {
    // For example "x.5" becomes " .5".
    if (i != kPointPosition && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
      masked[i] = text[i];
  }
  setText(masked);
}

QString MaskEdit::MaskedText() const {
  // text() drops the fill characters; the display keeps them.
  return displayText();
}

}  // namespace korvane
