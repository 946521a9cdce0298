#pragma once

#include <QWidget>

namespace korvane {

// A national flag drawn stretched over the whole widget, clickable like a picture.
class FlagImage : public QWidget {
  Q_OBJECT

 public:
  enum class Flag { kGerman, kBritish };

  FlagImage(Flag flag, QWidget* parent);

  Flag Shown() const { return flag_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Flag flag_;
  bool pressed_ = false;
};

}  // namespace korvane
