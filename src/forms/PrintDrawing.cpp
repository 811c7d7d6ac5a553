#include "forms/PrintDrawing.h"

#include "forms/ImageWidget.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <string>

tPageLayout PlanPrint(const Bitmap& pixels, long double dpi, const tSheetSize& paperCm, long double marginCm,
                      long double overlapCm) {
  tPageSettings pages;
  pages.Format = paperCm;
  pages.MarginCm = marginCm;
  pages.OverlapCm = overlapCm;
  const tSheetSize drawing{pixels.Width() * 2.54L / dpi, pixels.Height() * 2.54L / dpi};
  return PlanPages(drawing, pages, dpi);
}

QRectF PrintTarget(const Bitmap& page, long double dpi, int resolution) {
  const long double scale = resolution / dpi;
  return QRectF(0, 0, double(page.Width() * scale), double(page.Height() * scale));
}

int PrintDrawing(QPrinter& printer, const Bitmap& pixels, long double dpi, long double overlapCm) {
  // The whole paper is the painter's: the pages' rule keeps the margins white itself.
  printer.setFullPage(true);
  const QPageLayout layout = printer.pageLayout();
  const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  const QMarginsF least = layout.minimumMargins();  // in the layout's units
  const double leastMm = layout.units() == QPageLayout::Millimeter
                             ? std::max({least.left(), least.top(), least.right(), least.bottom()})
                             : 0;
  const double marginMm =
      std::max({margins.left(), margins.top(), margins.right(), margins.bottom(), leastMm});
  const tPageLayout plan = PlanPrint(pixels, dpi, tSheetSize{paper.width() / 10.0L, paper.height() / 10.0L},
                                     marginMm / 10.0L, overlapCm);

  QPainter painter(&printer);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const int resolution = printer.resolution();
  for (int r = 0; r < plan.Rows; ++r)
    for (int c = 0; c < plan.Columns; ++c) {
      if (r > 0 || c > 0) printer.newPage();
      const Bitmap page = PagePixels(pixels, plan, r, c);
      painter.drawImage(PrintTarget(page, dpi, resolution), ToQImage(page));
      if (plan.Count() > 1) {
        // The sheet's name in its top margin, as on the pages of a PDF.
        const int number = r * plan.Columns + c + 1;
        const QString label = QString::fromStdString(
            "Seite " + std::to_string(number) + " von " + std::to_string(plan.Count()) + " · Zeile " +
            std::to_string(r + 1) + ", Spalte " + std::to_string(c + 1));
        QFont font = painter.font();
        font.setPointSizeF(std::clamp(marginMm / 25.4 * 72 * 0.5, 4.0, 9.0));
        painter.setFont(font);
        const double margin = plan.Margin * double(resolution / dpi);
        painter.drawText(QRectF(margin, 0, double(paper.width() / 25.4 * resolution) - 2 * margin, margin),
                         Qt::AlignLeft | Qt::AlignVCenter, label);
      }
    }
  painter.end();
  return plan.Count();
}
