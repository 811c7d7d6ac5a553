#include "cli/Render.h"

#include "platform/Errors.h"
#include "platform/PictureFile.h"

#include <nlohmann/json.hpp>

std::string RenderScene(const RenderRequest& request) {
  // The output's format by its extension, before any work.
  const std::optional<DrawingFormat> format = DrawingFormatOfName(request.OutPath);
  if (!format) throw InputError("-o: „" + request.OutPath + "“ endet nicht auf .bmp, .png oder .pdf");
  const std::unique_ptr<LoadedScene> scene = LoadScene(request.ScenePath);
  tAnamorph& anamorph = *scene->Anamorph;
  const PainterChoice choice = request.Painter.value_or(scene->Painter);
  const long double dpi = request.Dpi.value_or(scene->Dpi);

  Doing("beim Berechnen der Lichtwege", [&] { anamorph.Compute(); });
  const std::unique_ptr<tPainter> painter = MakePainter(choice, anamorph, ScaleForDpi(dpi));
  Doing("beim Zeichnen", [&] { painter->Paint(); });
  painter->Bitmap.DotsPerInch = double(dpi);
  SaveDrawing(painter->Bitmap, request.OutPath, *format);

  int hits = 0;
  const int w = anamorph.Picture.Width(), h = anamorph.Picture.Height();
  for (int i = 0; i <= w; ++i)
    for (int j = 0; j <= h; ++j) hits += anamorph.PaperHit[i][j] ? 1 : 0;

  // Doubles hold every Real exactly; they print as the shortest text that reads back the same.
  const auto number = [](long double v) { return double(v); };
  nlohmann::ordered_json report;
  report["picture"] = {{"width", w}, {"height", h}};
  report["pixel_size"] = number(anamorph.PixelSize);
  report["scale"] = number(painter->ScaleX);
  report["lattice_hits"] = hits;
  report["min_u"] = number(painter->MinU);
  report["max_u"] = number(painter->MaxU);
  report["min_v"] = number(painter->MinV);
  report["max_v"] = number(painter->MaxV);
  report["out_width"] = painter->OutWidth;
  report["out_height"] = painter->OutHeight;
  report["width_cm"] = number(painter->MaxU - painter->MinU);
  report["height_cm"] = number(painter->MaxV - painter->MinV);
  report["cells_left_out"] = painter->CellsLeftOut;
  return report.dump();
}
