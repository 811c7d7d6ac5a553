/*
 * Draws pages of pixels, lines, frames and text on one cairo PDF surface whose bytes stream into
 * an AtomicFile. The first StartPage creates the surface and the context that the drawing calls
 * and TextWidth use, so it must come before them; later pages reuse both. Cairo keeps an error in
 * its objects, so the drawing calls check nothing and Commit reads the status once at the end.
 */
#include "formats/PdfDocument.h"

#include "formats/CairoFile.h"
#include "platform/Errors.h"
#include "platform/FileIo.h"

#include <cairo-pdf.h>
#include <cairo.h>

namespace {
// PDF measures in points, 72 to the inch.
constexpr double PointsPerCm = 72 / 2.54;
}  // namespace

struct PdfDocument::tState {
  explicit tState(const std::string& path) : File(path) {}
  // Runs before the members are destroyed, so File still exists if cairo writes the rest of the
  // PDF while an unfinished surface is destroyed.
  ~tState() {
    if (Context) cairo_destroy(Context);
    if (Surface) cairo_surface_destroy(Surface);
  }
  AtomicFile File;
  cairo_surface_t* Surface = nullptr;
  cairo_t* Context = nullptr;
};

PdfDocument::PdfDocument(const std::string& path) : State(std::make_unique<tState>(path)) {}

PdfDocument::~PdfDocument() = default;

void PdfDocument::StartPage(double widthCm, double heightCm) {
  if (!State->Surface) {
    State->Surface = cairo_pdf_surface_create_for_stream(WriteToAtomicFile, &State->File,
                                                         widthCm * PointsPerCm, heightCm * PointsPerCm);
    State->Context = cairo_create(State->Surface);
  } else {
    // Cairo lets a page's size change only before anything is drawn on it, so this call has to
    // follow EndPage directly.
    cairo_pdf_surface_set_size(State->Surface, widthCm * PointsPerCm, heightCm * PointsPerCm);
  }
  cairo_t* cr = State->Context;
  // The matrix survives cairo_show_page. Without the reset the second page would be scaled by
  // 28.35 twice, instead of 1 cm giving 28.35 points.
  cairo_identity_matrix(cr);
  cairo_scale(cr, PointsPerCm, PointsPerCm);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

void PdfDocument::Pixels(const Bitmap& pixels, double x, double y, double cmPerPixel, bool exact) {
  if (pixels.Empty()) return;
  const int width = pixels.Width(), height = pixels.Height();
  if (cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width) != width * 4)
    throw PictureError("Das Bild ist zu groß für eine PDF-Datei.");
  // Our pixels are cairo's RGB24 (0xXXRRGGBB, rows from the top); cairo only reads them.
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels.Bits())), CAIRO_FORMAT_RGB24, width,
      height, width * 4);
  cairo_t* cr = State->Context;
  cairo_save(cr);
  // Moved before scaling, so x and y stay in cm; after the scale one image pixel is one unit. At
  // cmPerPixel 0.01, 300 pixels cover 3 cm.
  cairo_translate(cr, x, y);
  cairo_scale(cr, cmPerPixel, cmPerPixel);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

void PdfDocument::Line(double x0, double y0, double x1, double y1, double widthCm) {
  cairo_t* cr = State->Context;
  cairo_set_line_width(cr, widthCm);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

void PdfDocument::Frame(double x, double y, double width, double height, double widthCm) {
  cairo_t* cr = State->Context;
  cairo_set_line_width(cr, widthCm);
  cairo_rectangle(cr, x, y, width, height);
  cairo_stroke(cr);
}

void PdfDocument::Text(double x, double y, double sizeCm, const std::string& utf8) {
  cairo_t* cr = State->Context;
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, sizeCm);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, utf8.c_str());
  // cairo_show_text leaves a current point behind the text; it is cleared so that no later path
  // starts from it.
  cairo_new_path(cr);
}

double PdfDocument::TextWidth(double sizeCm, const std::string& utf8) {
  cairo_t* cr = State->Context;
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, sizeCm);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  // The advance, not the inked width, so blanks at the ends count too.
  return extents.x_advance;
}

void PdfDocument::EndPage() { cairo_show_page(State->Context); }

void PdfDocument::Commit() {
  // Without a StartPage there is no context, and the null-pointer status reports that as a
  // failure. The context's error is read first and the surface's only if there was none, so the
  // first reason is kept.
  cairo_status_t status = State->Context ? cairo_status(State->Context) : CAIRO_STATUS_NULL_POINTER;
  if (State->Surface) {
    cairo_surface_finish(State->Surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(State->Surface);
  }
  CommitCairoFile(State->File, status);
}
