/*
 * Paints a bitmap at its own size, scaled or fitted, and passes mouse events to callbacks.
 * ShowScaled and ShowFitted set the mode and the widget's size limits, ShownRect derives the
 * covered area from them, and paintEvent draws into that area. A reduced copy is kept between
 * paints, so whoever changes the pixels of a scaled picture must call PictureChanged, or the old
 * copy stays on screen.
 */
#include "forms/ImageWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ImageWidget::ImageWidget(int width, int height, QWidget* parent) : QWidget(parent), Picture(width, height) {
  setMouseTracking(true);  // moves arrive also without a pressed button
  // Qt no longer clears the background, so paintEvent has to fill the whole area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(width, height);
}

void ImageWidget::ShowScaled(double factor) {
  Shown = Mode::Scaled;
  Factor = factor;
  // A width of 333 at factor 0.5 gives 166. A width of 3 at 0.1 would give 0 and is raised to 1.
  const int w = std::max(1, int(std::floor(Picture.Width() * factor)));
  const int h = std::max(1, int(std::floor(Picture.Height() * factor)));
  setMinimumSize(w, h);
  setMaximumSize(w, h);
  resize(w, h);
  update();
}

void ImageWidget::ShowFitted() {
  Shown = Mode::Fitted;
  // Lifts the limits set by the constructor or ShowScaled, which would otherwise keep the layout
  // from resizing the widget.
  setMinimumSize(1, 1);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  update();
}

QRect ImageWidget::ShownRect() const {
  const int pw = Picture.Width(), ph = Picture.Height();
  switch (Shown) {
    case Mode::Pixels:
      return QRect(0, 0, pw, ph);
    case Mode::Scaled:
      return rect();
    case Mode::Fitted:
      break;
  }
  if (pw <= 0 || ph <= 0) return QRect();
  // The larger of the two scales that keep the whole picture inside.
  const double scale = std::min(double(width()) / pw, double(height()) / ph);
  const int w = std::clamp(int(std::floor(pw * scale)), 1, std::max(1, width()));
  const int h = std::clamp(int(std::floor(ph * scale)), 1, std::max(1, height()));
  return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void ImageWidget::PictureChanged() {
  ++Generation;
  update();
}

void ImageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Uses the bitmap's memory without copying it, so this image must not outlive the paint.
  const QImage view(reinterpret_cast<const uchar*>(Picture.Bits()), Picture.Width(), Picture.Height(),
                    Picture.Width() * 4, QImage::Format_RGB32);
  const QRect target = ShownRect();
  if (Shown == Mode::Pixels) {
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, view);
    return;
  }
  // Around a fitted picture the window's own background.
  painter.fillRect(rect(), Shown == Mode::Fitted ? palette().window() : QBrush(Qt::white));
  if (target.isEmpty() || view.isNull()) return;
  if (target.width() < view.width() || target.height() < view.height()) {
    // Averaged once per size and picture, as painting often shows only a part of it.
    if (Reduced.size() != target.size() || ReducedGeneration != Generation) {
      Reduced = view.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      ReducedGeneration = Generation;
    }
    painter.drawImage(target.topLeft(), Reduced);
    return;
  }
  // Frees the copy; its empty size makes the next reduction build a new one.
  Reduced = QImage();
  // Enlarged: each pixel a block, only the part to be painted.
  painter.setClipRect(event->rect());
  painter.drawImage(QRectF(target), view);
}

// An empty callback would throw when called, hence the test. Positions are widget pixels and are
// not converted back for a scaled picture.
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

// Without the copy the image would point into the bitmap's memory and dangle once that is gone.
QImage ToQImage(const Bitmap& bitmap) {
  return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                bitmap.Width() * 4, QImage::Format_RGB32)
      .copy();
}

Bitmap FromQImage(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Bitmap bitmap(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    // Rows are fetched one by one because QImage sets their spacing, while the bitmap packs them
    // without gaps. The top byte is forced to FF, so 00123456 becomes FF123456. The index is
    // computed in size_t, as 50000 times 50000 pixels would overflow an int.
    const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      bitmap.Bits()[std::size_t(y) * std::size_t(rgb.width()) + std::size_t(x)] = line[x] | 0xFF000000u;
  }
  return bitmap;
}
