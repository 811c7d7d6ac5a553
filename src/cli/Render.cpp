#include "cli/Render.h"

#include "anamorphosis/EyeView.h"
#include "formats/PictureFile.h"
#include "formats/SvgFile.h"
#include "platform/Errors.h"
#include "print/ToleranceMap.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <vector>

namespace {
using json = nlohmann::ordered_json;

// The output's name must ask for a format, checked before any work.
void CheckOutputName(const std::string& path) {
  if (!DrawingFormatOfName(path))
    throw InputError("-o: „" + path + "“ endet nicht auf .bmp, .png, .pdf oder .svg");
}

tAnamorph& CurrentAnamorph(const LoadedScene& scene) {
  if (!scene.Anamorph) throw InputError("Die Szene hat keine „anamorphosis“.");
  return *scene.Anamorph;
}

// The scene's drawing block with the command line's options over it.
tDrawingSettings RequestedSettings(const RenderRequest& request, tDrawingSettings settings) {
  if (request.Painter) settings.Painter = *request.Painter;
  if (request.Dpi) settings.Dpi = *request.Dpi;
  if (request.Sheet) settings.Sheet = request.Sheet;
  if (request.SheetOrigin) settings.SheetOrigin = request.SheetOrigin;
  if (request.Marks) settings.Marks = request.Marks;
  if (request.Pages) {
    if (!settings.Pages) settings.Pages = tPageSettings{};
    settings.Pages->Format = *request.Pages;
  }
  const auto pagesOnly = [&](const char* option) {
    if (!settings.Pages) throw InputError(std::string(option) + ": nur zusammen mit --pages oder „pages“");
    return &*settings.Pages;
  };
  if (request.PageMargin) pagesOnly("--page-margin")->MarginCm = *request.PageMargin;
  if (request.PageOverlap) pagesOnly("--page-overlap")->OverlapCm = *request.PageOverlap;
  if (request.Grid) settings.Grid = request.Grid;
  if (request.Tolerance) settings.Tolerance = request.Tolerance;
  if (request.GridOnly) {
    if (!settings.Grid) throw InputError("--grid-only: nur zusammen mit --grid oder „grid“");
    settings.GridOnly = true;
  }
  if (settings.Pages) {
    try {
      CheckPageSettings(*settings.Pages);
    } catch (const VarIraError& e) {
      throw InputError(std::string("--pages: ") + e.what());
    }
    if (DrawingFormatOfName(request.OutPath) != DrawingFormat::Pdf)
      throw InputError(std::string("-o: ") + PagesNeedPdfMessage);
  }
  return settings;
}

// The views of the eye and the tolerance's map, each empty when not asked for.
struct tEyeViews {
  Bitmap Preview;       // "Im Spiegel"
  Bitmap Scene;         // "Szene"
  Bitmap ToleranceMap;  // PaintToleranceMap
};

bool WantsViews(const RenderRequest& request) {
  return !request.PreviewPath.empty() || !request.SceneViewPath.empty();
}

// The views of the drawing painted whole. They are computed before anything is written, so an
// error leaves no file behind.
tEyeViews ViewsOfTheEye(const RenderRequest& request, tAnamorph& anamorph, const tDrawing& drawing) {
  tEyeViews views;
  const Bitmap& pixels = drawing.Painter().Bitmap;
  Doing("beim Berechnen der Vorschau", [&] {
    if (!request.PreviewPath.empty()) views.Preview = ViewInMirror(anamorph, pixels, drawing.Frame());
    if (!request.SceneViewPath.empty())
      views.Scene = ViewOfScene(anamorph, pixels, drawing.Frame(), request.SceneWidening);
  });
  return views;
}

// The drawing (painted now, band by band into a BMP or PNG, when nothing painted it whole yet),
// then the views. A file that cannot be written takes the ones written before it away again.
void SaveFiles(const RenderRequest& request, tDrawing& drawing, const tEyeViews& views) {
  Doing("beim Zeichnen", [&] { drawing.Save(request.OutPath); });
  std::vector<std::string> written{request.OutPath};
  const auto save = [&](const Bitmap& bitmap, const std::string& path) {
    if (path.empty()) return;
    try {
      SaveByName(bitmap, path);
    } catch (...) {
      for (const std::string& done : written) std::remove(done.c_str());
      throw;
    }
    written.push_back(path);
  };
  save(views.Preview, request.PreviewPath);
  save(views.Scene, request.SceneViewPath);
  save(views.ToleranceMap, request.ToleranceMapPath);
}

// The tolerance's limit: the option's or the drawing key's, else the default when only the map
// is asked for; none: no tolerance.
std::optional<double> ToleranceLimit(const RenderRequest& request, const tDrawingSettings& settings) {
  if (settings.Tolerance) return settings.Tolerance;
  if (!request.ToleranceMapPath.empty()) return DefaultToleranceLimit;
  return std::nullopt;
}

json Interval(const tInterval& in) { return json::array({in.Low, in.High}); }

// The tolerance's block, its keys in this order; the mirror's size only for a solid mirror.
json ToleranceReport(const tTolerance& t) {
  json out;
  out["limit"] = t.Limit;
  out["design_distortion"] = t.DesignDistortion;
  out["sideways_cm"] = Interval(t.SidewaysCm);
  out["height_cm"] = Interval(t.HeightCm);
  out["distance_cm"] = Interval(t.DistanceCm);
  out["eyes"] = {{"residual_arcmin", t.EyesResidualArcmin}, {"vertical_arcmin", t.EyesVerticalArcmin}};
  if (t.HasMirror)
    out["mirror_shift_mm"] = {{"sideways", Interval(t.MirrorSidewaysMm)},
                              {"towards", Interval(t.MirrorTowardsMm)}};
  if (t.MirrorSizePercent) out["mirror_size_percent"] = Interval(*t.MirrorSizePercent);
  return out;
}

// Lattice points that reached the paper.
int LatticeHits(const tAnamorph& anamorph) {
  int hits = 0;
  const int w = anamorph.Picture.Width(), h = anamorph.Picture.Height();
  for (int i = 0; i <= w; ++i)
    for (int j = 0; j <= h; ++j) hits += anamorph.PaperHit[i][j] ? 1 : 0;
  return hits;
}

// Doubles hold every Real exactly; they print as the shortest text that reads back the same.
double Number(long double v) { return double(v); }

// Only with a sheet: the whole drawing's report goes without these keys.
void ReportSheet(const tSheetPlacement& placed, json& report) {
  const tSheet& sheet = placed.Sheet;
  report["sheet"] = {{"width_cm", Number(sheet.Size.WidthCm)},
                     {"height_cm", Number(sheet.Size.HeightCm)},
                     {"origin_u", Number(sheet.Origin.U)},
                     {"origin_v", Number(sheet.Origin.V)}};
  report["coverage"] = placed.Coverage;
  if (placed.Footprint)
    report["footprint"] = {{"center_u", Number(placed.Footprint->Center.U)},
                           {"center_v", Number(placed.Footprint->Center.V)}};
  else report["footprint"] = nullptr;
}

// The facts the object's kind tells (tRayObject::AddReportFacts), each group in the place of its
// first fact.
void ReportFacts(const tRayObject& obj, json& report) {
  std::vector<tReportFact> facts;
  obj.AddReportFacts(facts);
  for (const tReportFact& fact : facts) report[fact.Group][fact.Key] = fact.Value;
}

json Report(const RenderRequest& request, const tAnamorph& anamorph, const tDrawing& drawing,
            const tEyeViews& views, const std::optional<tTolerance>& tolerance) {
  const tPainter& painter = drawing.Painter();
  json report;
  report["picture"] = {{"width", anamorph.Picture.Width()}, {"height", anamorph.Picture.Height()}};
  report["pixel_size"] = Number(anamorph.PixelSize);
  report["scale"] = Number(painter.ScaleX);
  report["lattice_hits"] = LatticeHits(anamorph);
  report["min_u"] = Number(painter.MinU);
  report["max_u"] = Number(painter.MaxU);
  report["min_v"] = Number(painter.MinV);
  report["max_v"] = Number(painter.MaxV);
  report["out_width"] = painter.OutWidth;
  report["out_height"] = painter.OutHeight;
  report["width_cm"] = Number(painter.MaxU - painter.MinU);
  report["height_cm"] = Number(painter.MaxV - painter.MinV);
  report["cells_left_out"] = painter.CellsLeftOut;
  // What the mirror's kind tells of it (a mesh: its triangles).
  if (anamorph.Mirror != nullptr) ReportFacts(*anamorph.Mirror, report);
  if (const auto& placed = drawing.Placement()) ReportSheet(*placed, report);
  if (const auto pages = drawing.PageLayout())
    report["pages"] = {{"rows", pages->Rows}, {"columns", pages->Columns}, {"count", pages->Count()}};
  if (!request.PreviewPath.empty()) {
    const tPreviewScore score = ScorePreview(anamorph.Picture, views.Preview);
    report["preview_match"] = score.Match;
    report["preview_mean_abs_diff"] = score.MeanAbsDiff;
  }
  if (tolerance) report["tolerance"] = ToleranceReport(*tolerance);
  return report;
}
}  // namespace

std::string RenderScene(const RenderRequest& request) {
  CheckOutputName(request.OutPath);
  const std::unique_ptr<LoadedScene> scene = LoadScene(request.ScenePath);
  tAnamorph& anamorph = CurrentAnamorph(*scene);
  const tDrawingSettings settings = RequestedSettings(request, scene->Drawing);
  Doing("beim Berechnen der Lichtwege", [&] { anamorph.Compute(); });
  tDrawing drawing(anamorph, settings);
  // The views look at the whole drawing; without them Save paints a BMP or PNG band by band.
  if (WantsViews(request)) Doing("beim Zeichnen", [&] { drawing.Paint(); });
  tEyeViews views = ViewsOfTheEye(request, anamorph, drawing);
  // The tolerance over the drawing's frame; the marks' print line found it already.
  std::optional<tTolerance> tolerance;
  if (const auto limit = ToleranceLimit(request, settings))
    Doing("beim Berechnen des Spielraums", [&] {
      tolerance = drawing.ToleranceFor(*limit);
      if (!request.ToleranceMapPath.empty())
        views.ToleranceMap = PaintToleranceMap(drawing.ToleranceProbe().Map(*limit), *tolerance);
    });
  SaveFiles(request, drawing, views);
  return Report(request, anamorph, drawing, views, tolerance).dump();
}
