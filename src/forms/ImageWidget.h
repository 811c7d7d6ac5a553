#pragma once
// The image control: shows a Bitmap and hands its mouse events on. It draws nothing itself.
// It shows the bitmap at its pixel size from the top-left corner (the scene view, whose mouse
// positions are the bitmap's pixels), or scaled for display only: by a factor, with the widget
// sized to match (the output window's zoom), or to fit the widget whole with its aspect kept
// (the preview's panels). Scaling never changes Picture: a smaller display is averaged from it
// (so thin lines stay in sight), a larger one shows each pixel as a block.
#include "platform/Bitmap.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class ImageWidget : public QWidget {
  Q_OBJECT
public:
  ImageWidget(int width, int height, QWidget* parent = nullptr);

  Bitmap Picture;
  Canvas& GetCanvas() { return Picture.GetCanvas(); }

  // Mouse press, release and move with the widget's pixel; every button is reported.
  std::function<void(Qt::MouseButton button, QPoint pos, QPoint globalPos)> OnMouseDown;
  std::function<void(Qt::MouseButton button, QPoint pos, QPoint globalPos)> OnMouseUp;
  std::function<void(QPoint pos)> OnMouseMove;

  // Shows Picture scaled by factor (above 0) and gives the widget that size: each side
  // floor(side · factor), at least 1.
  void ShowScaled(double factor);
  // Shows Picture as large as the widget holds it whole, aspect kept, centred on the window's
  // background; the widget takes any size its layout gives it.
  void ShowFitted();
  // The part of the widget the picture covers.
  QRect ShownRect() const;
  // Says that Picture has new pixels while it is shown scaled (at its pixel size every paint
  // reads them anew).
  void PictureChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  enum class Mode { Pixels, Scaled, Fitted };
  Mode Shown = Mode::Pixels;
  double Factor = 1;
  // The averaged copy of a smaller display and the generation of Picture it was made from.
  QImage Reduced;
  std::uint64_t Generation = 0, ReducedGeneration = 0;
};

// The bitmap as a QImage (a deep copy) and back.
QImage ToQImage(const Bitmap& bitmap);
Bitmap FromQImage(const QImage& image);
