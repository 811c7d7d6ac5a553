#include "cli/Render.h"

#include "anamorphosis/EyeView.h"
#include "formats/PictureFile.h"
#include "platform/Errors.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <vector>

std::string RenderScene(const RenderRequest& request) {
  // The output's format by its extension, before any work.
  const std::optional<DrawingFormat> format = DrawingFormatOfName(request.OutPath);
  if (!format) throw InputError("-o: „" + request.OutPath + "“ endet nicht auf .bmp, .png oder .pdf");
  const std::unique_ptr<LoadedScene> scene = LoadScene(request.ScenePath);
  if (!scene->Anamorph) throw InputError("Die Szene hat keine „anamorphosis“.");
  tAnamorph& anamorph = *scene->Anamorph;
  const PainterChoice choice = request.Painter.value_or(scene->Painter);
  const long double dpi = request.Dpi.value_or(scene->Dpi);

  tSheetRequest sheet = scene->Sheet;
  if (request.Sheet) sheet.Size = request.Sheet;
  if (request.SheetOrigin) sheet.Origin = request.SheetOrigin;
  if (request.Marks) sheet.Marks = request.Marks;

  Doing("beim Berechnen der Lichtwege", [&] { anamorph.Compute(); });
  // Without views of the eye, which look at the whole drawing, a BMP or PNG is painted and written
  // in bands: the drawing never needs to fit into memory at once.
  const bool inBands = WritesInBands(*format) && request.PreviewPath.empty() && request.SceneViewPath.empty();
  tDrawing drawing(choice, anamorph, dpi, sheet, !inBands);
  tPainter* const painter = &drawing.Painter();
  if (inBands) {
    Doing("beim Zeichnen", [&] { drawing.PaintIntoFile(request.OutPath, *format, dpi); });
  } else {
    Doing("beim Zeichnen", [&] { drawing.Paint(); });
  }
  painter->Bitmap.DotsPerInch = double(dpi);

  // The eye's views are computed before anything is written, so an error leaves no file behind.
  Bitmap preview, sceneView;
  Doing("beim Berechnen der Vorschau", [&] {
    if (!request.PreviewPath.empty()) preview = ViewInMirror(anamorph, painter->Bitmap, painter->Frame());
    if (!request.SceneViewPath.empty())
      sceneView = ViewOfScene(anamorph, painter->Bitmap, painter->Frame(), request.SceneWidening);
  });
  // A file that cannot be written takes the ones written before it away again.
  std::vector<std::string> written;
  // A PDF of a sheet is exactly the sheet's size.
  std::optional<PdfPageCm> sheetPage;
  if (const auto& placed = drawing.Placement())
    sheetPage = PdfPageCm{double(placed->Sheet.Size.WidthCm), double(placed->Sheet.Size.HeightCm)};
  const auto save = [&](const Bitmap& bitmap, const std::string& path, std::optional<PdfPageCm> page) {
    if (path.empty()) return;
    try {
      SaveDrawing(bitmap, path, DrawingFormatOfName(path).value_or(DrawingFormat::Bmp), page);
    } catch (...) {
      for (const std::string& done : written) std::remove(done.c_str());
      throw;
    }
    written.push_back(path);
  };
  if (!inBands) save(painter->Bitmap, request.OutPath, sheetPage);
  save(preview, request.PreviewPath, std::nullopt);
  save(sceneView, request.SceneViewPath, std::nullopt);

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
  // Only with a sheet: the whole drawing's report stays as it was.
  if (const auto& placed = drawing.Placement()) {
    const tSheet& sh = placed->Sheet;
    report["sheet"] = {{"width_cm", number(sh.Size.WidthCm)},
                       {"height_cm", number(sh.Size.HeightCm)},
                       {"origin_u", number(sh.Origin.U)},
                       {"origin_v", number(sh.Origin.V)}};
    report["coverage"] = placed->Coverage;
    if (placed->Footprint)
      report["footprint"] = {{"center_u", number(placed->Footprint->Center.U)},
                             {"center_v", number(placed->Footprint->Center.V)}};
    else report["footprint"] = nullptr;
  }
  if (!request.PreviewPath.empty()) {
    const tPreviewScore score = ScorePreview(anamorph.Picture, preview);
    report["preview_match"] = score.Match;
    report["preview_mean_abs_diff"] = score.MeanAbsDiff;
  }
  return report.dump();
}
