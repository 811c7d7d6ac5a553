#include "forms/ImageWidget.h"

#include <QMouseEvent>
#include <QPainter>

ImageWidget::ImageWidget(int width, int height, QWidget* parent) : QWidget(parent), Picture(width, height) {
  setMouseTracking(true);  // moves arrive also without a pressed button
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(width, height);
}

void ImageWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const QImage view(reinterpret_cast<const uchar*>(Picture.Bits()), Picture.Width(), Picture.Height(),
                    Picture.Width() * 4, QImage::Format_RGB32);
  painter.drawImage(0, 0, view);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown)
    OnMouseDown(event->button(), event->position().toPoint(), event->globalPosition().toPoint());
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event->button(), event->position().toPoint(), event->globalPosition().toPoint());
}

void ImageWidget::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event->position().toPoint());
}

QImage ToQImage(const Bitmap& bitmap) {
  return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                bitmap.Width() * 4, QImage::Format_RGB32)
      .copy();
}

Bitmap FromQImage(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Bitmap bitmap(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      bitmap.Bits()[std::size_t(y) * std::size_t(rgb.width()) + std::size_t(x)] = line[x] | 0xFF000000u;
  }
  return bitmap;
}
