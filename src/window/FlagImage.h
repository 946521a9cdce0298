#pragma once

#include <QWidget>

namespace korvane {

// A national flag drawn stretched over the whole widget, clickable like a picture and
// switched from the keyboard like a button.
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
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Flag flag_;
  bool pressed_ = false;
};

}  // namespace korvane
