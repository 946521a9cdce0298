#include "window/SpinEdit.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "platform/Text.h"
#include "window/QtText.h"

namespace korvane {

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  setKeyboardTracking(true);
  SetText(QString::number(minimum));
}

QString SpinEdit::Text() const {
  return lineEdit()->text();
}

void SpinEdit::SetText(const QString& text) {
  lineEdit()->setText(text);
}

void SpinEdit::stepBy(int steps) {
  const auto current = TryStrToInt(FromQString(Text()));
  const long long value = static_cast<long long>(current.value_or(minimum_)) + steps;
  SetText(QString::number(std::clamp<long long>(value, minimum_, maximum_)));
  selectAll();
}

QValidator::State SpinEdit::validate(QString&, int&) const {
  return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
  return StepUpEnabled | StepDownEnabled;
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  // Opening a menu, with the mouse or with Alt and a letter, or switching to another
  // program leaves the input where it was: the focus comes back to it afterwards.
  switch (event->reason()) {
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::ActiveWindowFocusReason:
      return;
    default:
      break;
  }
  const QWidget* next = QApplication::focusWidget();
  if (qobject_cast<const QMenuBar*>(next) != nullptr || qobject_cast<const QMenu*>(next) != nullptr)
    return;
  emit exited();
}

}  // namespace korvane
