/*
 * Draws polylines and then centred labels on a cairo SVG surface that streams into an AtomicFile.
 * Errors collect in cairo's objects and are read once after drawing, then handed to
 * CommitCairoFile.
 */
#include "formats/SvgFile.h"

#include "formats/CairoFile.h"
#include "platform/Errors.h"
#include "platform/FileIo.h"

#include <cairo-svg.h>
#include <cairo.h>

void SaveSvgFile(const std::string& path, double widthCm, double heightCm,
                 const std::vector<SvgPolyline>& lines, double lineCm, const std::vector<SvgLabel>& labels) {
  AtomicFile file(path);
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  {
    // In centimetres: the page's width and height carry the unit, and one user unit is one cm.
    cairo_surface_t* svg = cairo_svg_surface_create_for_stream(WriteToAtomicFile, &file, widthCm, heightCm);
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_CM);
    cairo_t* cr = cairo_create(svg);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, lineCm);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const SvgPolyline& line : lines) {
      // Also keeps line[0] from being read in an empty polyline.
      if (line.size() < 2) continue;
      cairo_move_to(cr, line[0].X, line[0].Y);
      for (std::size_t k = 1; k < line.size(); ++k) cairo_line_to(cr, line[k].X, line[k].Y);
      cairo_stroke(cr);
    }
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (const SvgLabel& label : labels) {
      cairo_set_font_size(cr, label.SizeCm);
      cairo_text_extents_t ext;
      cairo_text_extents(cr, label.Text.c_str(), &ext);
      // Centres the inked box, not the advance. With x_bearing 0.1, width 2 and the centre at 10,
      // the text starts at 8.9 and its ink runs from 9 to 11.
      cairo_move_to(cr, label.Centre.X - ext.x_bearing - ext.width / 2,
                    label.Centre.Y - ext.y_bearing - ext.height / 2);
      cairo_show_text(cr, label.Text.c_str());
    }
    // Read before the context is destroyed; the surface's status is asked only after finishing,
    // when the last bytes are written.
    status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(svg);
    cairo_surface_destroy(svg);
  }
  CommitCairoFile(file, status);
}
