/*
 * Writes one bitmap as a PDF of a single page, streamed through cairo into an AtomicFile. The
 * resolution alone sets the drawing's scale; a given page size changes only the sheet around it.
 * All cairo objects end before the file is committed with the status they left.
 */
#include "formats/PdfFile.h"

#include "formats/CairoFile.h"
#include "platform/Errors.h"
#include "platform/FileIo.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <memory>

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

}  // namespace

void SavePdfFile(const Bitmap& bitmap, const std::string& path, std::optional<PdfPageCm> page) {
  if (bitmap.Empty()) throw PictureError("Ein leeres Bild kann nicht gespeichert werden.");
  // Zero, negative, infinite and NaN resolutions take the default. At 300 dpi a pixel is 0.24
  // points, so 3000 pixels make 720 points, or 10 inches.
  const double dpi = bitmap.DotsPerInch > 0 && std::isfinite(bitmap.DotsPerInch) ? bitmap.DotsPerInch
                                                                                 : DefaultPdfDotsPerInch;
  // PDF measures in points, 72 to the inch.
  const double points = 72 / dpi;
  const int width = bitmap.Width(), height = bitmap.Height();
  if (cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width) != width * 4)
    throw PictureError("Das Bild ist zu groß für eine PDF-Datei.");

  AtomicFile file(path);
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  {
    const double pageWidth = page ? page->Width / 2.54 * 72 : width * points;
    const double pageHeight = page ? page->Height / 2.54 * 72 : height * points;
    // The context is declared last and so released first; file, outside the block, outlives the
    // surface that writes to it.
    const Surface pdf(cairo_pdf_surface_create_for_stream(WriteToAtomicFile, &file, pageWidth, pageHeight));
    // Our pixels are cairo's RGB24 (0xXXRRGGBB, rows from the top); cairo only reads them.
    const Surface image(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.Bits())), CAIRO_FORMAT_RGB24,
        width, height, width * 4));
    const Context cr(cairo_create(pdf.get()));
    cairo_scale(cr.get(), points, points);
    cairo_set_source_surface(cr.get(), image.get(), 0, 0);
    // Nearest neighbour: the viewer and the printer show the pixels as they are.
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
    cairo_paint(cr.get());
    cairo_show_page(cr.get());
    status = cairo_status(cr.get());
    // Finishing sends the remaining bytes to the file, so a write error may show only now, in the
    // surface's status.
    cairo_surface_finish(pdf.get());
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(pdf.get());
  }
  CommitCairoFile(file, status);
}
