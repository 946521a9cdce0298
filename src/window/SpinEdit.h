#pragma once

#include <QAbstractSpinBox>

namespace korvane {

// A spin field that holds whatever text is typed into it: the generate command checks
// the number, so 0, 65536 or an empty text must reach it unchanged. The arrows step
// the number within the limits.
class SpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  SpinEdit(int minimum, int maximum, QWidget* parent);

  QString Text() const;
  void SetText(const QString& text);

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

 signals:
  // The focus left the field for another control of the window.
  void exited();

 protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int minimum_;
  int maximum_;
};

}  // namespace korvane
