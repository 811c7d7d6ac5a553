#include "scene/SceneFile.h"

#include "objects/ObjectKinds.h"
#include "platform/Errors.h"
#include "scene/EmbeddedPicture.h"
#include "scene/SceneJson.h"
#include "scene/SceneKinds.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

using namespace scene_json;

namespace {

// One object of the file, made with the menu's defaults for what the file leaves out.
tRayObject* MakeObject(const json& obj, const std::string& where, const std::string& folder) {
  if (!obj.is_object() || !obj.contains("kind")) Fail(where, "„kind“ fehlt");
  const std::string kind = Text(obj, "kind", where);
  const tSceneKind* row = SceneKindOf(kind);
  if (!row) Fail(where, "unbekannte Art „" + kind + "“");
  std::set<std::string> keys{"name", "kind", "id"};
  keys.insert(row->Keys.begin(), row->Keys.end());
  CheckKeys(obj, where, keys);
  return row->Read(obj, where, *NewDefaultObject(row->Kind), folder);
}

// The text is no JSON at all. LoadScene names the file in the message.
class JsonSyntaxError : public InputError {
public:
  explicit JsonSyntaxError(const std::string& detail)
      : InputError("Der Szenentext ist kein gültiges JSON: " + detail), Detail(detail) {}
  std::string Detail;
};

// "Zeile 3, Spalte 7" of the byte at in text, both counted from 1; a column counts characters,
// not the bytes of their UTF-8 form.
std::string PlaceIn(const std::string& text, std::size_t at) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < at && i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "Zeile " + std::to_string(line) + ", Spalte " + std::to_string(column);
}

// Where the number literal stands in text as a token of its own (not within a name), or npos.
std::size_t NumberAt(const std::string& text, const std::string& literal) {
  const auto apart = [](char c) {
    return std::string_view(" \t\r\n:,[]{}").find(c) != std::string_view::npos;
  };
  for (std::size_t at = text.find(literal); at != std::string::npos; at = text.find(literal, at + 1)) {
    const std::size_t end = at + literal.size();
    if ((at == 0 || apart(text[at - 1])) && (end == text.size() || apart(text[end]))) return at;
  }
  return std::string::npos;
}

// The parser's complaint in German, with the line and column where it stumbled.
JsonSyntaxError ParseProblem(const std::string& text, const json::parse_error& e) {
  // The library counts the bytes read up to and with the one it stumbled on, one more than the
  // text holds where the text ended too early.
  const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
  const std::string where = PlaceIn(text, at);
  if (at >= text.size()) return JsonSyntaxError("der Text endet in " + where + " vorzeitig");
  const auto c = static_cast<unsigned char>(text[at]);
  if (c == '\n' || c == '\r') return JsonSyntaxError("unerwartetes Zeilenende in " + where);
  if (c < 0x20 || c == 0x7F) return JsonSyntaxError("unerwartetes Steuerzeichen in " + where);
  // A character beyond ASCII is shown whole, its lead byte and continuation bytes, where they
  // form one; other bytes are no text to show.
  const std::size_t length = c < 0x80 ? 1 : c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
  bool whole = length > 0 && at + length <= text.size();
  for (std::size_t i = at + 1; whole && i < at + length; ++i)
    whole = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  if (!whole) return JsonSyntaxError("ungültiges UTF-8 in " + where);
  return JsonSyntaxError("unerwartetes Zeichen „" + text.substr(at, length) + "“ in " + where);
}

// A number beyond the double's range; the library's text ends with its literal in quotes.
JsonSyntaxError NumberProblem(const std::string& text, const json::out_of_range& e) {
  const std::string what = e.what();
  const std::size_t open = what.find('\'');
  if (open == std::string::npos || what.back() != '\'') return JsonSyntaxError("eine Zahl ist zu groß");
  const std::string literal = what.substr(open + 1, what.size() - open - 2);
  const std::size_t at = NumberAt(text, literal);
  return JsonSyntaxError("die Zahl " + literal + (at == std::string::npos ? "" : " in " + PlaceIn(text, at)) +
                         " ist zu groß");
}

// A sheet's or page's format: a fixed format's name or [width_cm, height_cm].
tSheetSize ReadFormat(const json& v, const std::string& at) {
  if (v.is_string()) {
    const auto format = SheetFormatByKey(v.get<std::string>());
    if (!format) Fail(at, "unbekanntes Format „" + v.get<std::string>() + "“ (" + SheetFormatKeys + ")");
    return *FormatSize(*format);
  }
  if (!v.is_array() || v.size() != 2) Fail(at, "ein Format oder zwei Zahlen [Breite, Höhe] in cm erwartet");
  const tSheetSize size{Number(v[0], at), Number(v[1], at)};
  try {
    CheckSheetSize(size);
  } catch (const VarIraError& e) {
    Fail(at, e.what());
  }
  return size;
}

// The drawing block: "painter", "dpi", "sheet" (a format's name or [width_cm, height_cm]),
// "sheet_origin" ([u, v]), "marks", "pages" (a format as for "sheet") with "page_margin" and
// "page_overlap" (cm), "grid" ([columns, rows]) with "grid_only", and "tolerance" (the
// tolerance's limit); a key left out keeps its default.
tDrawingSettings ReadDrawing(const json& drawing) {
  CheckKeys(drawing, "drawing",
            {"painter", "dpi", "sheet", "sheet_origin", "marks", "pages", "page_margin", "page_overlap",
             "grid", "grid_only", "tolerance"});
  tDrawingSettings settings;
  if (drawing.contains("painter")) settings.Painter = PainterByName(Text(drawing, "painter", "drawing"));
  if (drawing.contains("dpi")) settings.Dpi = Number(drawing["dpi"], "drawing.dpi");
  if (drawing.contains("sheet")) settings.Sheet = ReadFormat(drawing["sheet"], "drawing.sheet");
  if (drawing.contains("sheet_origin")) {
    const json& v = drawing["sheet_origin"];
    const std::string at = "drawing.sheet_origin";
    if (!v.is_array() || v.size() != 2) Fail(at, "zwei Zahlen [u, v] in cm erwartet");
    settings.SheetOrigin = tPaperPoint{Number(v[0], at), Number(v[1], at)};
  }
  if (drawing.contains("marks")) {
    if (!drawing["marks"].is_boolean()) Fail("drawing.marks", "true oder false erwartet");
    settings.Marks = drawing["marks"].get<bool>();
  }
  if (drawing.contains("pages")) {
    tPageSettings pages;
    pages.Format = ReadFormat(drawing["pages"], "drawing.pages");
    if (drawing.contains("page_margin"))
      pages.MarginCm = Number(drawing["page_margin"], "drawing.page_margin");
    if (drawing.contains("page_overlap"))
      pages.OverlapCm = Number(drawing["page_overlap"], "drawing.page_overlap");
    try {
      CheckPageSettings(pages);
    } catch (const VarIraError& e) {
      Fail("drawing.pages", e.what());
    }
    settings.Pages = pages;
  } else {
    for (const char* key : {"page_margin", "page_overlap"})
      if (drawing.contains(key)) Fail(std::string("drawing.") + key, "nur zusammen mit „pages“");
  }
  if (drawing.contains("grid")) {
    const json& v = drawing["grid"];
    const std::string at = "drawing.grid";
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
      Fail(at, "zwei ganze Zahlen [Spalten, Zeilen] erwartet");
    // Counts far beyond the limit are refused as they are, not cut to an int first.
    const auto count = [](const json& n) {
      const long long k = n.is_number_unsigned()
                              ? std::min<unsigned long long>(n.get<unsigned long long>(), 1000000ULL)
                              : n.get<long long>();
      return int(std::clamp<long long>(k, -1, 1000000));
    };
    const tGridSettings grid{count(v[0]), count(v[1])};
    try {
      CheckGridSettings(grid);
    } catch (const VarIraError& e) {
      Fail(at, e.what());
    }
    settings.Grid = grid;
  }
  if (drawing.contains("grid_only")) {
    if (!drawing["grid_only"].is_boolean()) Fail("drawing.grid_only", "true oder false erwartet");
    settings.GridOnly = drawing["grid_only"].get<bool>();
    if (settings.GridOnly && !settings.Grid) Fail("drawing.grid_only", "nur zusammen mit „grid“");
  }
  if (drawing.contains("tolerance")) {
    const double limit = double(Number(drawing["tolerance"], "drawing.tolerance"));
    try {
      CheckToleranceLimit(limit);
    } catch (const VarIraError& e) {
      Fail("drawing.tolerance", e.what());
    }
    settings.Tolerance = limit;
  }
  return settings;
}

using NamedObjects = std::map<std::string, tRayObject*>;

// An anamorphosis block: the top-level "anamorphosis" of the batch renderer's files, or an entry of
// kind "anamorphosis" in the objects list (the window saves every anamorphosis there, in scene
// order). Its roles name objects that come before it.
tAnamorph* MakeAnamorphosis(const json& ana, const std::string& where, const NamedObjects& byName,
                            const std::string& folder, bool inList, const PictureSupply& pictures) {
  std::set<std::string> keys{"camera", "mirror", "paper", "picture", "mode", "ior"};
  if (inList) keys.insert({"name", "kind", "id"});
  CheckKeys(ana, where, keys);
  const auto named = [&](const char* key) -> tRayObject* {
    if (!ana.contains(key)) return nullptr;
    const std::string name = Text(ana, key, where);
    const auto it = byName.find(name);
    if (it == byName.end()) Fail(where + "." + key, "kein Objekt heißt „" + name + "“");
    return it->second;
  };
  tRayObject* camera = named("camera");
  tRayObject* mirror = named("mirror");
  tRayObject* paper = named("paper");
  // The setup dialog's checks, in its order and with its messages.
  if (const char* problem = SetupProblem(camera, paper, ana.contains("picture"))) throw InputError(problem);
  const std::string picture = Text(ana, "picture", where);
  const std::int32_t mode = ana.contains("mode")
                                ? ValueOfName(ModeNames, Text(ana, "mode", where), where + ".mode")
                                : ModeReflection;
  const Real ior = Scalar(ana, "ior", DefaultIoR, where);
  if (ior <= 0) Fail(where + ".ior", "der Brechungsindex muss größer als 0 sein, nicht " + ana["ior"].dump());

  // The constructor's checks of the roles, with the objects named as the file names them.
  const auto fileName = [&](const tRayObject& obj) {
    for (const auto& [name, o] : byName)
      if (o == &obj) return "„" + name + "“";
    return ObjectLabel(obj);
  };
  if (const std::string problem = RolesProblem(camera, mirror, paper, fileName); !problem.empty())
    throw InputError(problem);

  const Bitmap* supplied = pictures ? pictures(picture) : nullptr;
  if (IsEmbeddedPicture(picture) || (supplied && picture.rfind(DigestPrefix, 0) == 0))
    return new tAnamorph(camera, mirror, paper, supplied ? *supplied : DecodeEmbeddedPicture(picture), mode,
                         ior);
  const std::filesystem::path picturePath = std::filesystem::path(folder) / std::filesystem::path(picture);
  auto* anamorph = new tAnamorph(camera, mirror, paper,
                                 supplied ? *supplied : LoadPictureSource(picturePath.string()), mode, ior);
  anamorph->PictureFile = std::filesystem::absolute(picturePath).lexically_normal().string();
  return anamorph;
}

// The window's view block: the zoom (pixels per scene unit) and the scene point at the centre.
void ReadView(const json& block, tView& view) {
  CheckKeys(block, "view", {"zoom", "center"});
  const Real zoom = Scalar(block, "zoom", StartScale, "view");
  if (zoom <= 0) Fail("view.zoom", "der Zoom muss größer als 0 sein");
  view.Opt.Scale = zoom;
  if (block.contains("center")) {
    const json& c = block["center"];
    if (!c.is_array() || c.size() != 2) Fail("view.center", "zwei Zahlen [y, z] erwartet");
    view.Opt.CenterY = StoredNumber(c[0], "view.center");
    view.Opt.CenterZ = StoredNumber(c[1], "view.center");
  }
}

// The "id" an object asks for: none, or a whole number not below the next Id, so Ids still follow
// the file order.
void TakeId(const json& obj, const std::string& where, tView& view) {
  if (!obj.contains("id")) return;
  const json& id = obj["id"];
  if (!id.is_number_integer() || id.get<std::int64_t>() < view.NextId || id.get<std::int64_t>() > INT32_MAX)
    Fail(where + ".id", "eine ganze Zahl ab " + std::to_string(view.NextId) + " erwartet");
  view.NextId = std::int32_t(id.get<std::int64_t>());
}
}  // namespace

PainterChoice PainterByName(const std::string& name) {
  for (PainterChoice c : {PainterChoice::Plasma, PainterChoice::Rechteck, PainterChoice::Punkt})
    if (name == PainterName(c)) return c;
  throw InputError("Unbekannter Zeichen-Algorithmus „" + name + "“ (Plasma, Rechteck oder Punkt)");
}

// The main window's image and start scale, so the scene view is the one the program has.
LoadedScene::LoadedScene() : Image(SceneImageWidth, SceneImageHeight) {
  View =
      std::make_unique<tView>(Image.GetCanvas(), 0.0L, 0.0L, StartScale, SceneImageWidth, SceneImageHeight);
}

std::unique_ptr<LoadedScene> LoadSceneText(const std::string& text, const std::string& folder,
                                           const PictureSupply& pictures) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw ParseProblem(text, e);
  } catch (const json::out_of_range& e) {
    throw NumberProblem(text, e);
  } catch (const json::exception&) {
    throw JsonSyntaxError("der Text ist nicht lesbar");
  }
  CheckKeys(root, "Szene", {"objects", "anamorphosis", "drawing", "view"});

  auto scene = std::make_unique<LoadedScene>();
  tView& view = *scene->View;
  NamedObjects byName;
  try {
    if (root.contains("view")) ReadView(root["view"], view);
    if (root.contains("objects")) {
      const json& objects = root["objects"];
      if (!objects.is_array()) Fail("objects", "eine Liste […] erwartet");
      for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string where = "objects[" + std::to_string(i) + "]";
        const json& obj = objects[i];
        if (!obj.is_object() || !obj.contains("name")) Fail(where, "„name“ fehlt");
        const std::string name = Text(obj, "name", where);
        if (byName.count(name)) Fail(where, "der Name „" + name + "“ kommt zweimal vor");
        const bool isAnamorphosis = obj.contains("kind") && obj["kind"] == "anamorphosis";
        TakeId(obj, where, view);
        tRayObject* made = isAnamorphosis ? MakeAnamorphosis(obj, where, byName, folder, true, pictures)
                                          : MakeObject(obj, where, folder);
        // As the setup dialog makes it: current from the start.
        if (isAnamorphosis) view.CurrentAna = made;
        Doing("beim Zeichnen der Szene", [&] { view.Add(made); });
        byName[name] = made;
        scene->Names[made->Id] = name;
      }
    }

    // The current anamorphosis: a block of its own, built after the objects, or the name of one
    // in the list.
    view.CurrentAna = nullptr;
    if (root.contains("anamorphosis")) {
      const json& ana = root["anamorphosis"];
      tAnamorph* anamorph = nullptr;
      if (ana.is_string()) {
        const auto it = byName.find(ana.get<std::string>());
        anamorph = it == byName.end() ? nullptr : dynamic_cast<tAnamorph*>(it->second);
        if (!anamorph) Fail("anamorphosis", "keine Anamorphose heißt „" + ana.get<std::string>() + "“");
        view.CurrentAna = anamorph;
      } else {
        anamorph = MakeAnamorphosis(ana, "anamorphosis", byName, folder, false, pictures);
        view.CurrentAna = anamorph;
        Doing("beim Zeichnen der Szene", [&] { view.Add(anamorph); });
      }
      scene->Anamorph = anamorph;
    }

    if (root.contains("drawing")) scene->Drawing = ReadDrawing(root["drawing"]);
  } catch (const InputError&) {
    throw;
  } catch (const VarIraError& e) {
    // A picture that cannot be read or is refused, a paper without surface coordinates, ...
    throw InputError(e.what());
  }
  return scene;
}

std::unique_ptr<LoadedScene> LoadScene(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError("Die Szenendatei „" + path + "“ kann nicht geöffnet werden.");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    return LoadSceneText(text, std::filesystem::path(path).parent_path().string());
  } catch (const JsonSyntaxError& e) {
    throw InputError("Die Szenendatei „" + path + "“ ist kein gültiges JSON: " + e.Detail);
  }
}
