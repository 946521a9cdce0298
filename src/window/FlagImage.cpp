#include "window/FlagImage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace korvane {

namespace {

void PaintGerman(QPainter& painter) {
  // Drawn on a 5 x 3 grid of the flag's proportions.
  painter.fillRect(QRectF(0, 0, 5, 1), QColor(0, 0, 0));
  painter.fillRect(QRectF(0, 1, 5, 1), QColor(221, 0, 0));
  painter.fillRect(QRectF(0, 2, 5, 1), QColor(255, 206, 0));
}

void PaintBritish(QPainter& painter) {
  // Drawn on the Union flag's own 60 x 30 grid.
  const QColor blue(1, 33, 105);
  const QColor red(200, 16, 46);
  painter.fillRect(QRectF(0, 0, 60, 30), blue);
  painter.setRenderHint(QPainter::Antialiasing);

  painter.setPen(QPen(Qt::white, 6));
  painter.drawLine(QPointF(0, 0), QPointF(60, 30));
  painter.drawLine(QPointF(0, 30), QPointF(60, 0));

  // The red saltire lies off-centre: each half of a diagonal keeps to one side of the
  // white, so only the triangles of this clip show it.
  QPainterPath counterchange;
  counterchange.addPolygon(QPolygonF({{30, 15}, {60, 15}, {60, 30}}));
  counterchange.addPolygon(QPolygonF({{30, 15}, {30, 30}, {0, 30}}));
  counterchange.addPolygon(QPolygonF({{30, 15}, {0, 15}, {0, 0}}));
  counterchange.addPolygon(QPolygonF({{30, 15}, {30, 0}, {60, 0}}));
  painter.save();
  painter.setClipPath(counterchange);
  painter.setPen(QPen(red, 4));
  painter.drawLine(QPointF(0, 0), QPointF(60, 30));
  painter.drawLine(QPointF(0, 30), QPointF(60, 0));
  painter.restore();

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRectF(25, 0, 10, 30), Qt::white);
  painter.fillRect(QRectF(0, 10, 60, 10), Qt::white);
  painter.fillRect(QRectF(27, 0, 6, 30), red);
  painter.fillRect(QRectF(0, 12, 60, 6), red);
}

}  // namespace

FlagImage::FlagImage(Flag flag, QWidget* parent) : QWidget(parent), flag_(flag) {
  setCursor(Qt::PointingHandCursor);
  // Reached with Tab and switched with Space or Enter, like a button.
  setFocusPolicy(Qt::StrongFocus);
  const QString language =
      flag == Flag::kGerman ? QStringLiteral("Deutsch") : QStringLiteral("English");
  setAccessibleName(language);
  setToolTip(language);
}

void FlagImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (flag_ == Flag::kGerman) {
    painter.scale(width() / 5.0, height() / 3.0);
    PaintGerman(painter);
  } else {
    painter.scale(width() / 60.0, height() / 30.0);
    PaintBritish(painter);
  }
  if (hasFocus()) {
    // Black and white dashes show on every colour of both flags.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect inner = rect().adjusted(1, 1, -2, -2);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(inner);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(inner);
  }
}

void FlagImage::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!event->isAutoRepeat())
        emit clicked();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void FlagImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void FlagImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click)
    emit clicked();
}

}  // namespace korvane
