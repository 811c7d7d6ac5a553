#include "scene/SceneWriter.h"

#include "anamorphosis/Anamorphosis.h"
#include "objects/ObjectKinds.h"
#include "platform/Errors.h"
#include "platform/FileIo.h"
#include "scene/EmbeddedPicture.h"
#include "scene/SceneJson.h"
#include "scene/SceneKinds.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>

namespace {
using json = scene_json::ordered_json;
namespace fs = std::filesystem;

// A picture's pixels as a short text: FNV-1a over size and pixels.
std::string Digest(const Bitmap& picture) {
  std::uint64_t h = 1469598103934665603ULL;
  const auto mix = [&h](std::uint64_t v) {
    for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ULL;
  };
  mix(std::uint64_t(picture.Width()));
  mix(std::uint64_t(picture.Height()));
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) mix(picture.Pixel(x, y));
  return DigestPrefix + std::to_string(h);
}

std::string PictureText(const tAnamorph& ana, const std::string& folder, PictureForm form) {
  if (ana.PictureFile.empty())
    return form == PictureForm::Embedded ? EmbedPicture(ana.Picture) : Digest(ana.Picture);
  const fs::path picture = fs::absolute(ana.PictureFile).lexically_normal();
  const fs::path relative =
      picture.lexically_relative(fs::absolute(folder.empty() ? "." : folder).lexically_normal());
  return (relative.empty() ? picture : relative).generic_string();
}

// The fields of one object as the reader takes them.
json ObjectFields(const tRayObject& obj, const std::map<const tRayObject*, std::string>& named,
                  const std::string& folder, PictureForm pictures) {
  json out;
  if (const tSceneKind* row = SceneKindOf(obj.Kind)) {
    out["kind"] = row->Word;
    row->Write(obj, out, folder);
  } else if (const auto* ana = dynamic_cast<const tAnamorph*>(&obj)) {
    out["kind"] = "anamorphosis";
    const auto role = [&](const tRayObject* o) {
      const auto it = named.find(o);
      if (it == named.end()) throw VarIraError("Die Anamorphose nutzt ein Objekt außerhalb der Szene.");
      return it->second;
    };
    out["camera"] = role(ana->Camera);
    if (ana->Mirror) out["mirror"] = role(ana->Mirror);
    out["paper"] = role(ana->Paper);
    out["picture"] = PictureText(*ana, folder, pictures);
    // Any mode but the two of the mirror lets the light pass, as the setup dialog's third entry.
    out["mode"] = scene_json::NameOfValue(scene_json::ModeNames, ana->Mode, ModeNone);
    out["ior"] = SceneNumber(ana->IoR);
  } else {
    throw VarIraError("Ein Objekt dieser Art kann nicht gespeichert werden.");
  }
  return out;
}

// A fixed format by its name, any other size as [width_cm, height_cm].
json SheetValue(const tSheetSize& size) {
  if (const auto format = FixedFormatOfSize(size)) return SheetFormatKey(*format);
  return json::array({double(size.WidthCm), double(size.HeightCm)});
}

// The drawing block; new drawing options go here.
json DrawingBlock(const tDrawingSettings& drawing) {
  json out;
  out["painter"] = PainterName(drawing.Painter);
  out["dpi"] = double(drawing.Dpi);
  if (drawing.Sheet) out["sheet"] = SheetValue(*drawing.Sheet);
  if (drawing.SheetOrigin)
    out["sheet_origin"] = json::array({double(drawing.SheetOrigin->U), double(drawing.SheetOrigin->V)});
  // Only where it differs from its default: on with a sheet, off without.
  if (drawing.Marks && *drawing.Marks != drawing.Sheet.has_value()) out["marks"] = *drawing.Marks;
  if (drawing.Pages) {
    out["pages"] = SheetValue(drawing.Pages->Format);
    out["page_margin"] = double(drawing.Pages->MarginCm);
    out["page_overlap"] = double(drawing.Pages->OverlapCm);
  }
  if (drawing.Grid) {
    out["grid"] = json::array({drawing.Grid->Columns, drawing.Grid->Rows});
    if (drawing.GridOnly) out["grid_only"] = true;
  }
  if (drawing.Tolerance) out["tolerance"] = *drawing.Tolerance;
  return out;
}

json ViewBlock(const tViewOpt& opt) {
  json out;
  out["zoom"] = SceneNumber(opt.Scale);
  out["center"] = json::array({SceneNumber(opt.CenterY), SceneNumber(opt.CenterZ)});
  return out;
}
}  // namespace

double SceneNumber(Real r) {
  const double exact = double((long double)r);  // a Real's value is a double
  for (int digits = 1; digits < 17; ++digits) {
    char buf[40];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, exact, std::chars_format::scientific, digits - 1).ptr;
    double back = 0;
    std::from_chars(buf, end, back);
    try {
      if (Real::Store(back) == exact) return back;
    } catch (const OverflowError&) {
      // Rounded up beyond the largest Real: more digits.
    }
  }
  return exact;
}

std::string SceneText(const tView& view, const SceneNames& names, const tDrawingSettings& drawing,
                      const std::string& folder, PictureForm pictures) {
  json objects = json::array();
  std::map<const tRayObject*, std::string> named;
  std::set<std::string> taken;
  for (const auto& [id, name] : names) taken.insert(name);
  std::int32_t nextId = 0;
  for (const tRayObject* obj = view.First; obj; obj = obj->Next) {
    std::string name;
    if (const auto it = names.find(obj->Id); it != names.end()) {
      name = it->second;
    } else {
      // Appended piece by piece: g++ 12 at -O3 warns falsely about "literal" + temporary string.
      // An unknown kind is refused below.
      const char* word = obj->Kind == KindAnamorph ? AnamorphosisWord : KindWord(obj->Kind);
      const std::string base =
          std::string(word ? word : "Objekt").append(" ").append(std::to_string(obj->Id));
      name = base;
      for (int n = 2; taken.count(name); ++n) name = std::string(base).append("-").append(std::to_string(n));
      taken.insert(name);
    }
    named[obj] = name;
    json entry;
    entry["name"] = name;
    // The Id only where file order alone would give another one (an object deleted before it).
    if (obj->Id != nextId) entry["id"] = obj->Id;
    nextId = obj->Id + 1;
    entry.update(ObjectFields(*obj, named, folder, pictures));
    objects.push_back(std::move(entry));
  }
  // One line per object and block, so a scene reads (and compares) line by line.
  std::string text = "{\n  \"objects\": [";
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? ",\n    " : "\n    ") + objects[i].dump();
  text += objects.empty() ? "]" : "\n  ]";
  if (view.CurrentAna) text += ",\n  \"anamorphosis\": " + json(named.at(view.CurrentAna)).dump();
  text += ",\n  \"drawing\": " + DrawingBlock(drawing).dump();
  text += ",\n  \"view\": " + ViewBlock(view.Opt).dump() + "\n}\n";
  return text;
}

void SaveScene(const tView& view, const SceneNames& names, const tDrawingSettings& drawing,
               const std::string& path) {
  const std::string text = SceneText(view, names, drawing, fs::path(path).parent_path().string());
  AtomicFile file(path, "Die Szenendatei");
  if (!file.Write(text.data(), text.size())) file.Fail();
  file.Commit();
}

bool SameInScene(const tRayObject& old, const tRayObject& fresh) {
  if (old.Kind != fresh.Kind || old.Id != fresh.Id) return false;
  if (const tSceneKind* row = SceneKindOf(old.Kind)) {
    json a, b;
    row->Write(old, a, "/");
    row->Write(fresh, b, "/");
    return a == b;
  }
  const auto* x = dynamic_cast<const tAnamorph*>(&old);
  const auto* y = dynamic_cast<const tAnamorph*>(&fresh);
  if (!x || !y) return false;
  const auto id = [](const tRayObject* o) { return o ? o->Id : -1; };
  return id(x->Camera) == id(y->Camera) && id(x->Mirror) == id(y->Mirror) && id(x->Paper) == id(y->Paper) &&
         x->Mode == y->Mode && x->IoR == y->IoR && x->PictureFile == y->PictureFile &&
         Digest(x->Picture) == Digest(y->Picture);
}
