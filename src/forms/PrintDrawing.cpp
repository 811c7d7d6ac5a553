/*
 * Prints a finished drawing through Qt. PrintDrawing wraps the QPrinter in an adapter and hands it
 * to the drawing's Print, which works through the tPrinter interface. Drawing calls need the
 * painter that the first NewPage starts, and the adapter's destructor ends it.
 */
#include "forms/PrintDrawing.h"

#include "forms/ImageWidget.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {
// A QPrinter as the finished drawing's printer. The whole paper is the drawing's: the pages' rule
// keeps the margins white itself. The painter starts with the first sheet, so a drawing refused
// before it starts no print job.
class tQtPrinter : public tPrinter {
public:
  // Full page mode puts the painter's origin at the paper's corner, which PrintTarget and Label
  // rely on.
  explicit tQtPrinter(QPrinter& printer) : Printer(printer) {
    Printer.setFullPage(true);
    const QPageLayout layout = Printer.pageLayout();
    PaperMm = layout.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();  // in the layout's units
    const double leastMm = layout.units() == QPageLayout::Millimeter
                               ? std::max({least.left(), least.top(), least.right(), least.bottom()})
                               : 0;
    // One margin serves all four sides, so the widest counts: set margins of 10, 10, 10 and 15 mm
    // with a least of 4 give 15. A least margin in other units enters as 0.
    MarginMm = std::max({margins.left(), margins.top(), margins.right(), margins.bottom(), leastMm});
  }
  ~tQtPrinter() override {
    if (Painter.isActive()) Painter.end();
  }

  tSheetSize PaperCm() const override { return {PaperMm.width() / 10.0L, PaperMm.height() / 10.0L}; }
  long double MarginCm() const override { return MarginMm / 10.0L; }
  int Resolution() const override { return Printer.resolution(); }

  void NewPage() override {
    if (Painter.isActive()) {
      Printer.newPage();
      return;
    }
    // Beginning already opens the first sheet; a newPage here as well would leave it blank.
    Painter.begin(&Printer);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  }

  void DrawPixels(const Bitmap& pixels, long double dpi) override {
    Painter.drawImage(PrintTarget(pixels, dpi, Printer.resolution()), ToQImage(pixels));
  }

  void Label(const std::string& text, double marginDots) override {
    QFont font = Painter.font();
    // Half the margin's height in points, held between 4 and 9: 5 mm gives about 7.1, 10 mm would
    // give 14.2 and is cut to 9.
    font.setPointSizeF(std::clamp(MarginMm / 25.4 * 72 * 0.5, 4.0, 9.0));
    Painter.setFont(font);
    Painter.drawText(
        QRectF(marginDots, 0, double(PaperMm.width() / 25.4 * Printer.resolution()) - 2 * marginDots,
               marginDots),
        Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(text));
  }

private:
  QPrinter& Printer;
  QPainter Painter;
  QSizeF PaperMm;
  double MarginMm = 0;
};
}  // namespace

QRectF PrintTarget(const Bitmap& page, long double dpi, int resolution) {
  // Printer dots per pixel: 600 pixels at 300 dpi on a 1200 dpi printer become 2400 dots, still 2
  // inches. dpi must not be 0.
  const long double scale = resolution / dpi;
  return QRectF(0, 0, double(page.Width() * scale), double(page.Height() * scale));
}

int PrintDrawing(QPrinter& printer, const tFinishedDrawing& drawing, const Bitmap& pixels) {
  tQtPrinter target(printer);
  return drawing.Print(target, pixels);
}
