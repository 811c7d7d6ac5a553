#include "objects/Mesh.h"

#include "core/ObjectEdit.h"
#include "objects/Sizes.h"
#include "platform/Errors.h"
#include "platform/TextConv.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const ScaleZeroMessage = "Der Maßstab darf nicht 0 sein.";
const char* const ScaleNegativeMessage = "Der Maßstab darf nicht negativ sein.";
// Never shown: the preview of a typed file name stays as it was until OK reads the file.
const char* const PreviewFileMessage = "Die Datei wird erst mit OK gelesen.";

tPoint3 Wide(const tVector& v) { return {v.x, v.y, v.z}; }

int Sign(long double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

long double MaxMeshScale(const tMeshModel* model) {
  constexpr long double most = 1e30L;
  if (model == nullptr || !(model->Reach > 0)) return MaxSceneSize;
  const long double exact = std::min(MaxSceneSize / model->Reach, most);
  // Three digits: floor(exact · 10^k) / 10^k with k = 2 − floor(log10 exact); dividing by an
  // exact power of ten gives the number the text of those digits reads as.
  const int k = 2 - int(std::floor(std::log10(exact)));
  if (k >= 0) {
    const long double ten = std::pow(10.0L, k);
    return std::floor(exact * ten) / ten;
  }
  const long double ten = std::pow(10.0L, -k);
  return std::floor(exact / ten) * ten;
}

tMesh::tMesh() : tMesh(nullptr, NullVec, 1.0L, NullVec, MeshSmooth) {}

tMesh::tMesh(std::shared_ptr<const tMeshModel> model, const tVector& center, Real scale,
             const tVector& rotation, std::int32_t normals)
    : Model(std::move(model)), Center(center), Scale(scale), Rotation(rotation), Normals(normals) {
  Kind = KindMesh;
  DragState = 0;
  Modified = false;
}

tMeshPlacement tMesh::Placement() const {
  return {Wide(Center), Scale, Wide(Rotation), Normals == MeshFlat ? MeshFlat : MeshSmooth};
}

bool tMesh::PlacedIsCurrent() const {
  const tPlacedFor& f = PlacedFor;
  return Placed && Placed->Model == Model && f.X == Center.x && f.Y == Center.y && f.Z == Center.z &&
         f.Scale == Scale && f.RX == Rotation.x && f.RY == Rotation.y && f.RZ == Rotation.z &&
         f.Normals == Normals;
}

const tMeshShape* tMesh::Shape() const {
  if (!Model) return nullptr;
  if (PlacedIsCurrent()) return Placed.get();
  const tMeshPlacement place = Placement();
  if (!Placed || Placed->Model != Model || !(Placed->Place == place))
    Placed = tMeshModel::Placed(Model, place);
  PlacedFor = {Center.x, Center.y, Center.z, Scale, Rotation.x, Rotation.y, Rotation.z, Normals};
  return Placed.get();
}

std::unique_ptr<tRayObject> tMesh::Clone() const {
  Shape();  // a copy shares the placed mesh instead of making its own
  return CopyOf(*this);
}

void tMesh::AddReportFacts(std::vector<tReportFact>& facts) const {
  facts.push_back({"mesh", "triangles", std::int64_t(TriangleCount())});
  facts.push_back({"mesh", "skipped", std::int64_t(SkippedCount())});
}

std::int32_t tMesh::Intersect(const tRay& ray) {
  // Local copy.
  const tRay r = ray;

  // Early rejection.
  const tMeshShape* shape = Shape();
  if (shape == nullptr) return 0;
  // A ray from the last hit leaves that triangle out; leaving a convex mesh outward, it meets
  // nothing more of it. (Asked before anything is widened: every reflected ray asks.)
  const bool fromLastHit = r.Start.x == HitPoint.x && r.Start.y == HitPoint.y && r.Start.z == HitPoint.z;
  if (fromLastHit && LastTriangle < shape->FaceNormals.size() && shape->Model->Convex) {
    const tPoint3& f = shape->FaceNormals[LastTriangle];
    const long double along = r.Dir.x * f[0] + r.Dir.y * f[1] + r.Dir.z * f[2];
    if (shape->Model->OutwardSign * along > 0) return 0;
  }
  const tPoint3 s = Wide(r.Start);
  const tPoint3 d = Wide(r.Dir);

  // Search.
  // The hierarchy chooses the triangle.
  const std::uint32_t tri = shape->Nearest(s, d, fromLastHit ? LastTriangle : NoTriangle);
  if (tri == NoTriangle) return 0;

  // Root.
  // Worked out again in extended precision on the chosen triangle, by the search's own test
  // without its slack: the distance t along the ray and the barycentric coordinates (u, v) of the hit.
  const auto& p = shape->Model->Data.Triangles[tri].P;
  const auto meeting = MeetTriangle<long double>(
      s, d, EdgesOf(shape->Points[p[0]], shape->Points[p[1]], shape->Points[p[2]]), std::nullopt);
  // The search's slack can choose a triangle the ray runs along: a miss.
  if (!meeting) return 0;
  const long double t = meeting->Dist;
  long double u = meeting->U;
  long double v = meeting->V;

  // Hit point.
  RayPoint(r, t, HitPoint);
  LastTriangle = tri;

  // Normal.
  // Smooth: the corners' normals weighted by the hit's barycentric coordinates, taken onto the
  // triangle first (the search lets a hit lie a hair outside), then normalised. Flat: the
  // triangle's own.
  u = std::max(u, 0.0L);
  v = std::max(v, 0.0L);
  if (u + v > 1) {
    const long double sum = u + v;
    u /= sum;
    v /= sum;
  }
  const auto& n = shape->Normals[tri];
  const long double w = 1 - u - v;
  tVector normal{w * n[0][0] + u * n[1][0] + v * n[2][0], w * n[0][1] + u * n[1][1] + v * n[2][1],
                 w * n[0][2] + u * n[1][2] + v * n[2][2]};
  // Opposite corner normals can cancel: the face's own then.
  if (normal.x == 0 && normal.y == 0 && normal.z == 0) {
    const tPoint3& f = shape->FaceNormals[tri];
    normal = {f[0], f[1], f[2]};
  }
  VecNormalize(normal);
  HitNormal = normal;
  return 1;
}

void tMesh::GetNormal(tVector& n) { n = HitNormal; }

void tMesh::Draw() {
  // The outline seen along the x axis: the edges at a border, and those between a triangle that
  // faces the viewer and one that does not (their normals' x parts differ in sign).
  const tMeshShape* shape = Shape();
  if (shape == nullptr) return;
  const tViewOpt& o = *ViewOpt;
  for (const tMeshModel::tEdge& e : shape->Model->Edges) {
    if (e.B != NoTriangle && Sign(shape->FaceNormals[e.A][0]) == Sign(shape->FaceNormals[e.B][0])) continue;
    const tPoint3& p = shape->Points[e.P0];
    const tPoint3& q = shape->Points[e.P1];
    o.Canvas->MoveTo(ToPixelX(o, p[1]), ToPixelY(o, p[2]));
    o.Canvas->LineTo(ToPixelX(o, q[1]), ToPixelY(o, q[2]));
  }
}

void tMesh::DrawSelected() {
  const tViewOpt& o = *ViewOpt;
  DrawHandle(ToPixelX(o, Center.y), ToPixelY(o, Center.z), *o.Canvas);
}

bool tMesh::HitTest(std::int32_t x, std::int32_t y) {
  // The open bounding rectangle of the outline, in scene units.
  const tMeshShape* shape = Shape();
  if (shape == nullptr) return false;
  const long double sy = ToSceneY(*ViewOpt, x);
  const long double sz = ToSceneZ(*ViewOpt, y);
  return sy > shape->Lo[1] && sy < shape->Hi[1] && sz > shape->Lo[2] && sz < shape->Hi[2];
}

std::array<tHandle, 1> tMesh::Handles() const {
  const tViewOpt& o = *ViewOpt;
  return {{{CenterHandle, ToPixelX(o, Center.y), ToPixelY(o, Center.z)}}};
}

void tMesh::MoveHandle(std::int32_t x, std::int32_t y) {
  if (DragState == CenterHandle) {
    Center.y = ToSceneY(*ViewOpt, x);
    Center.z = ToSceneZ(*ViewOpt, y);
  }
}

bool tMesh::Drag(std::int32_t x, std::int32_t y, std::int32_t phase) {
  return tSolidDrag::Drag(*this, x, y, phase);
}

void tMesh::EditProperties() {
  tPropertiesForm* form = PropertiesFormOf(Kind);
  if (!form) throw VarIraError("Das Eigenschaftenfenster fehlt.");
  std::vector<std::string> texts{File()};
  for (const Real r : {Center.x, Center.y, Center.z, Scale, Rotation.x, Rotation.y, Rotation.z})
    texts.push_back(FloatToStr(r));
  texts.push_back(Summary());
  form->Open(Id, texts, Normals == MeshFlat ? 1 : 0,
             [this](const std::vector<std::string>& t, int choice) { ApplyDialog(t, choice); });
}

std::string tMesh::Summary() const {
  const tMeshShape* shape = Shape();
  if (shape == nullptr) return "Keine Datei geladen.";
  std::string text = std::to_string(TriangleCount()) + " Dreiecke";
  if (SkippedCount() > 0) text += " (" + std::to_string(SkippedCount()) + " ohne Fläche übersprungen)";
  text += ", ";
  // To a hundredth of a centimetre: the form shows a size, not a coordinate.
  for (int i = 0; i < 3; ++i)
    text += (i > 0 ? " × " : "") + FloatToStr(Real(std::round((shape->Hi[i] - shape->Lo[i]) * 100) / 100));
  return text + " cm";
}

std::function<void()> tMesh::ReadProperties(const std::vector<std::string>& texts, int choice, TextsFor use) {
  if (texts.size() != 8)
    throw VarIraError(
        "Das Netz braucht eine Datei und sieben Werte: Mitte X, Y, Z, Maßstab und Drehung X, Y, Z.");
  // The numbers first (field 0 is the file's), each rounded to Real, then the file. The scale's
  // bound depends on the model: before the file only its sign is judged (as stored), after it its
  // size, and only then is it stored.
  std::vector<Real> values;  // the centre and the rotation
  long double typedScale = 0;
  for (int field = 1; field < 8; ++field) {
    const std::string& text = texts[std::size_t(field)];
    if (field == 4) typedScale = FieldNumber(field, text);
    else values.push_back(ReadField(field, text, field < 4 ? MaxSceneSize : NoFieldBound));
  }
  const Real sign = Real::Store(std::clamp(typedScale, -1.0L, 1.0L));
  if (sign == 0) throw VarIraError(ScaleZeroMessage);
  if (sign < 0) throw VarIraError(ScaleNegativeMessage);
  std::shared_ptr<const tMeshModel> model = Model;
  if (!model || texts[0] != model->Path) {
    // Typing a name must not read every file it passes on the way.
    if (use == TextsFor::Preview) throw VarIraError(PreviewFileMessage);
    model = tMeshModel::Load(texts[0]);
  }
  const Real scale = ReadField(4, texts[4], MaxMeshScale(model.get()));
  return [this, model, values, scale, choice] {
    Model = model;
    Center = {values[0], values[1], values[2]};
    Scale = scale;
    Rotation = {values[3], values[4], values[5]};
    Normals = choice == 1 ? MeshFlat : MeshSmooth;
  };
}

void tMesh::ApplyDialog(const std::vector<std::string>& texts, int choice) {
  StoreOutline(*this, ReadProperties(texts, choice, TextsFor::Ok));
}
