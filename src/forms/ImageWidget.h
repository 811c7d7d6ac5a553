#pragma once
// The image control: shows a Bitmap and hands its mouse events on. It draws nothing itself.
#include "platform/Bitmap.h"

#include <QWidget>

#include <functional>

class ImageWidget : public QWidget {
  Q_OBJECT
public:
  ImageWidget(int width, int height, QWidget* parent = nullptr);

  Bitmap Picture;
  Canvas& GetCanvas() { return Picture.GetCanvas(); }

  // Mouse press, release and move with the pixel; every button is reported.
  std::function<void(Qt::MouseButton button, QPoint pos, QPoint globalPos)> OnMouseDown;
  std::function<void(Qt::MouseButton button, QPoint pos, QPoint globalPos)> OnMouseUp;
  std::function<void(QPoint pos)> OnMouseMove;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// The bitmap as a QImage (a deep copy) and back.
QImage ToQImage(const Bitmap& bitmap);
Bitmap FromQImage(const QImage& image);
