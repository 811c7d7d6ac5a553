// Scene files written and read again: every number comes back to the bit, every object with its
// kind, name, Id and fields, every anamorphosis with its roles and picture, and the drawing is the
// same byte for byte.
#include "formats/BmpFile.h"
#include "objects/Camera.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/ObjectKinds.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "painting/PainterChoice.h"
#include "platform/Errors.h"
#include "platform/FileIo.h"
#include "platform/TextConv.h"
#include "scene/EmbeddedPicture.h"
#include "scene/SceneFile.h"
#include "scene/SceneWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// The Real a scene file's number text reads back as, the way the reader reads it.
Real ReadBack(Real r) {
  // The value goes through real JSON text, dumped and parsed again, so the digits a file would
  // hold are tested and not just the number SceneNumber picks.
  const nlohmann::json written = SceneNumber(r);
  return Real((long double)nlohmann::json::parse(written.dump()).get<double>());
}

// Compares the six stored bytes rather than the numbers, so the round trip is held to the exact
// bit pattern, with no tolerance.
bool SameBits(Real a, Real b) {
  std::uint8_t x[6], y[6];
  a.ToBytes(x);
  b.ToBytes(y);
  return std::equal(x, x + 6, y);
}

// The bytes in ToBytes order for a failure message. The cast to int is needed because a
// std::uint8_t would be streamed as a character; there are no leading zeros, so a byte of 5 shows
// as "5".
std::string Hex(Real r) {
  std::uint8_t b[6];
  r.ToBytes(b);
  std::ostringstream out;
  for (std::uint8_t v : b) out << std::hex << int(v) << ' ';
  return out.str();
}
}  // namespace

// Values a form or a computation leaves in a field: typed decimals, thirds, the ends of the range,
// the largest significands, and random bit patterns of every exponent.
TEST(SceneNumberTest, EveryRealReadsBackToTheBit) {
  std::vector<Real> values;
  for (const char* typed : {"0.1", "0.3", "-2.7", "1E-6", "123456.789", "1.33", "0.04", "-0.08"})
    values.emplace_back(StrToFloat(typed));
  for (long double v :
       {1.0L / 3, -2.0L / 3, 1.0L / 7, std::sqrt(2.0L), 3.14159265358979323846L, 1e20L, -1e-30L})
    values.emplace_back(v);
  // A Real holds 39 fraction bits, so 2 - 2^-39 is the significand with all of them set; times
  // 2^126 it is the upper end of the range. The lower end is 2^-128, with no fraction bits set.
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  const long double smallest = std::ldexp(1.0L, -128);
  for (long double v : {largest, -largest, smallest, -smallest, smallest * 1.5L, std::ldexp(1.0L, 127 - 1)})
    values.emplace_back(v);
  // The two neighbours of 0.1 and 1, one step of the last bit away.
  for (long double v : {0.1L, 1.0L, 1e10L}) {
    // Scaling by 2^-39 lets the step follow the size of the value: it is 2^-39 at 1 and about
    // 0.018 at 1e10. A fixed step would vanish in rounding at the large value or be far too coarse
    // at the small one.
    const long double step = std::ldexp((long double)Real(v), -39);
    values.emplace_back((long double)Real(v) + step);
    values.emplace_back((long double)Real(v) - step);
  }
  // The fixed seed gives the same sequence on each run, so a failure can be repeated. The
  // significand, the exponent and the sign each take a draw of their own, in separate statements,
  // which keeps the order of the draws defined.
  std::mt19937_64 random(14);
  for (int i = 0; i < 100000; ++i) {
    // Shifting 64 random bits right by 25 leaves 39. Scaled by 2^-39 they are a fraction from 0 to
    // just below 1, so the significand lies in [1, 2) and fits a Real without rounding.
    const long double significand = 1 + std::ldexp((long double)(random() >> 25), -39);  // 39 random bits
    // The remainder is 0 to 253, so the exponent runs from -127 to 126. The lowest exponent, -128,
    // is covered by the smallest values added above.
    const int exponent = int(random() % 254) - 127;
    values.emplace_back(std::ldexp(random() & 1 ? -significand : significand, exponent));
  }
  int wrong = 0;
  // The counter goes up for each mismatch, but just the first five are printed, so a broken
  // conversion does not flood the log with up to 100000 lines. The total is checked after the
  // loop.
  for (const Real& r : values)
    if (!SameBits(ReadBack(r), r) && ++wrong <= 5) ADD_FAILURE() << "differs: " << Hex(r);
  EXPECT_EQ(wrong, 0);
  // And the text is the short one a user typed.
  EXPECT_EQ(nlohmann::json(SceneNumber(Real(StrToFloat("0.1")))).dump(), "0.1");
  EXPECT_EQ(nlohmann::json(SceneNumber(Real(StrToFloat("1.33")))).dump(), "1.33");
  // A whole value keeps its ".0", since it is written as a floating point number and not as an
  // integer.
  EXPECT_EQ(nlohmann::json(SceneNumber(Real(-8.0L))).dump(), "-8.0");
}

namespace {
// Gives each test a folder of its own with picture.bmp at the top and an empty "scenes" folder
// beside it. A scene saved in "scenes" therefore has to reach its picture by a path that goes up
// one level.
class SceneWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time in separate processes
    // out of each other's folder.
    Dir = fs::temp_directory_path() / ("varira-writer-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run may have left under the same name; SaveSceneWritesTheFile counts
    // the entries of "scenes" and needs it to start empty.
    fs::remove_all(Dir);
    fs::create_directories(Dir / "scenes");
    // The low byte depends on x (at most 210) and the next one on y (at most 200), so no two
    // pixels share a colour and a shifted or mirrored picture cannot pass for the right one.
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) Picture.SetPixel(x, y, TColor((x * 30) | ((y * 40) << 8) | (0x80 << 16)));
    SaveBmpFile(Picture, (Dir / "picture.bmp").string());
  }
  void TearDown() override { fs::remove_all(Dir); }

  fs::path Dir;
  Bitmap Picture{8, 6};
};

// Every field of two objects of the same kind, bit for bit.
void ExpectSameObject(const tRayObject& a, const tRayObject& b) {
  // Must come first and end the helper on a mismatch: the casts of b to a reference below would
  // throw std::bad_cast for another kind. An ASSERT here leaves just this function, and the
  // calling test goes on.
  ASSERT_EQ(a.Kind, b.Kind);
  EXPECT_EQ(a.Id, b.Id);
  const auto vec = [](const tVector& x, const tVector& y, const char* what) {
    EXPECT_TRUE(SameBits(x.x, y.x) && SameBits(x.y, y.y) && SameBits(x.z, y.z)) << what;
  };
  const auto real = [](Real x, Real y, const char* what) { EXPECT_TRUE(SameBits(x, y)) << what; };
  if (const auto* c = dynamic_cast<const tcamera*>(&a)) {
    const auto& d = dynamic_cast<const tcamera&>(b);
    vec(c->Eye, d.Eye, "eye");
    vec(c->Dir, d.Dir, "dir");
    vec(c->Up, d.Up, "up");
    vec(c->Side, d.Side, "side");
    EXPECT_EQ(c->ProjType, d.ProjType);
  } else if (const auto* s = dynamic_cast<const tSphere*>(&a)) {
    vec(s->Center, dynamic_cast<const tSphere&>(b).Center, "center");
    real(s->Rad, dynamic_cast<const tSphere&>(b).Rad, "radius");
  } else if (const auto* y = dynamic_cast<const tCyl*>(&a)) {
    vec(y->Center, dynamic_cast<const tCyl&>(b).Center, "center");
    real(y->Rad, dynamic_cast<const tCyl&>(b).Rad, "radius");
  } else if (const auto* k = dynamic_cast<const tCone*>(&a)) {
    const auto& d = dynamic_cast<const tCone&>(b);
    vec(k->Center, d.Center, "center");
    real(k->Rad, d.Rad, "radius");
    real(k->Height, d.Height, "height");
  } else if (const auto* e = dynamic_cast<const tEllips*>(&a)) {
    const auto& d = dynamic_cast<const tEllips&>(b);
    vec(e->Center, d.Center, "center");
    vec(tVector{e->XRad, e->YRad, e->ZRad}, tVector{d.XRad, d.YRad, d.ZRad}, "radii");
  } else if (const auto* p = dynamic_cast<const tPlane*>(&a)) {
    vec(p->Anchor, dynamic_cast<const tPlane&>(b).Anchor, "anchor");
    vec(p->HitNormal, b.HitNormal, "normal");
  } else if (const auto* n = dynamic_cast<const tAnamorph*>(&a)) {
    const auto& d = dynamic_cast<const tAnamorph&>(b);
    // The two objects live in different views, so their roles are compared by Id and not by
    // pointer. Camera and paper must be set; the mirror may be null, and -1 stands for that, so a
    // mirror present on one side alone is a failure.
    EXPECT_EQ(n->Camera->Id, d.Camera->Id);
    EXPECT_EQ(n->Mirror ? n->Mirror->Id : -1, d.Mirror ? d.Mirror->Id : -1);
    EXPECT_EQ(n->Paper->Id, d.Paper->Id);
    EXPECT_EQ(n->Mode, d.Mode);
    real(n->IoR, d.IoR, "ior");
    EXPECT_EQ(n->PictureFile, d.PictureFile);
    EXPECT_TRUE(EncodeBmp(n->Picture) == EncodeBmp(d.Picture)) << "picture";
  } else {
    // A kind without a branch above fails here instead of passing with its fields uncompared.
    ADD_FAILURE() << "unknown kind " << a.Kind;
  }
}

// The bytes of a drawing of the anamorphosis, computed first.
std::vector<std::uint8_t> Drawing(tAnamorph& ana, PainterChoice painter) {
  // Compute has to run before the painter draws. The round trip test also reads PaperHit, PaperU
  // and PaperV of its anamorphoses after calling this function, so it relies on the lattices being
  // left filled.
  ana.Compute();
  const auto p = MakePainter(painter, ana, ScaleForDpi(5));
  p->Paint();
  return EncodeBmp(p->Bitmap);
}

// A number as typed into a form (with the default separator, the point).
Real Typed(const char* text) { return Real(StrToFloat(text)); }

// A scene as the window leaves it: made, moved and typed into, one object deleted (so the Ids
// have a gap), zoomed and moved.
struct Build {
  // Factories rather than objects: the table is const, and a case makes its objects when its turn
  // comes, in the order in which they enter the view. The raw pointer returned goes straight to
  // view.Add.
  std::function<tRayObject*()> mirror;  // null for none
  std::function<tRayObject*()> paper;
  tVector eye, dir;
  std::int32_t projection;
  std::int32_t mode;
};
}  // namespace

TEST_F(SceneWriterTest, SaveThenOpenGivesTheSameSceneAndDrawing) {
  const tVector up{Typed("1"), 0, Typed("0.001")};
  // A third plus 0.7 has no short decimal form, so this radius needs the writer's full precision,
  // while the centre holds typed decimals.
  const auto sphere = [] { return new tSphere({Typed("0.001"), 0, Typed("1.0000001")}, 1.0L / 3 + 0.7L); };
  const auto floor = [] { return new tPlane({0, 0, Typed("-0.1")}, ZAxis); };
  const auto lowEye = tVector{0, -8, Typed("4.1")}, lowDir = tVector{0, 1, Typed("-0.4")};
  struct Case {
    const char* what;
    Build build;
  };
  const Case cases[] = {
      {"sphere, perspective", {sphere, floor, lowEye, lowDir, ProjPerspective, ModeReflection}},
      {"sphere, parallel", {sphere, floor, lowEye, lowDir, ProjParallel, ModeReflection}},
      {"refracting sphere", {sphere, floor, lowEye, lowDir, ProjPerspective, ModeRefraction}},
      {"cylinder, perspective",
       {[] {
          return new tCyl({0, Typed("0.01"), 0}, Typed("0.9"));
        },
        floor,
        {0, -8, 5},
        {0, 1, Typed("-0.6")},
        ProjPerspective,
        ModeReflection}},
      {"cylinder, parallel",
       {[] {
          return new tCyl({0, Typed("0.01"), 0}, Typed("0.9"));
        },
        floor,
        {0, -8, 5},
        {0, 1, Typed("-0.6")},
        ProjParallel,
        ModeReflection}},
      {"cone",
       {[] {
          return new tCone({0, 0, Typed("0.02")}, Typed("1.1"), 2.0L / 3 + 1);
        },
        floor,
        {0, Typed("-0.5"), 10},
        {0, Typed("0.05"), -1},
        ProjPerspective,
        ModeReflection}},
      {"ellipsoid, parallel",
       {[] {
          return new tEllips({0, 0, 1}, Typed("1.1"), 2, Typed("0.9"));
        },
        floor, lowEye, lowDir, ProjParallel, ModeReflection}},
      {"plane mirror",
       {[] {
          // Loading brings a normal to unit length, so the plane is built with a normalised one;
          // with (0, -4, -1.3) itself the comparison of the normals would fail.
          tVector n{0, -4, Typed("-1.3")};
          VecNormalize(n);
          return new tPlane({0, Typed("0.3"), 0}, n);
        },
        floor, lowEye, lowDir, ProjPerspective, ModeReflection}},
      {"cylinder paper without mirror",
       {nullptr,
        [] {
          return new tCyl({0, 0, 0}, Typed("1.3"));
        },
        {0, -8, 0},
        {0, 1, 0},
        ProjPerspective,
        ModeReflection}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadedScene before;
    tView& view = *before.View;
    view.Add(NewDefaultObject(KindSphere).release());  // deleted below: the Ids have a gap
    auto* camera = new tcamera(c.build.eye, c.build.dir, up, NullVec);
    camera->ProjType = c.build.projection;
    view.Add(camera);
    tRayObject* mirror = c.build.mirror ? c.build.mirror() : nullptr;
    if (mirror) view.Add(mirror);
    tRayObject* paper = c.build.paper();
    view.Add(paper);
    // Takes out the sphere added first, so the remaining Ids no longer start where a fresh count
    // would. A reader that numbered the objects anew would be caught by the Id check in
    // ExpectSameObject.
    view.Remove(view.First);
    // An earlier anamorphosis from the clipboard, then the current one from the file.
    Bitmap clip(5, 4);
    // x stays below 7, so x + 7 * y differs for each pixel and so does the colour. At 5 by 4 the
    // picture also differs in size from the 8 by 6 one in the file, which shows up any mix-up of
    // the two.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) clip.SetPixel(x, y, TColor(0x10203 * (x + 7 * y)));
    auto* first = new tAnamorph(camera, mirror, paper, clip, ModeReflection, 1.0L);
    view.CurrentAna = first;
    view.Add(first);
    auto* current = new tAnamorph(camera, mirror, paper, (Dir / "picture.bmp").string(), c.build.mode,
                                  c.build.mode == ModeRefraction ? Typed("1.5") : Real(1.0L));
    view.CurrentAna = current;
    view.Add(current);
    view.Add(NewDefaultObject(KindEllipsoid).release());  // an object after the anamorphoses
    view.Opt.Scale = view.Opt.Scale * 8.0L;
    view.Opt.CenterY = Typed("0.3");
    view.Opt.CenterZ = Typed("-1.7");
    // Just the camera is given a name. The other objects have to get one made of their kind's
    // German word and their Id, which is checked for the paper below.
    const SceneNames names{{camera->Id, "Auge"}};
    const tDrawingSettings drawing{
        PainterChoice::Plasma, 12.5L, FormatSize(SheetFormat::A4Landscape),
        tPaperPoint{-3, 2.5L}, false, tPageSettings{tSheetSize{20, 25}, 0.25L, 1.5L},
        tGridSettings{5, 3},   true,  0.035};

    // The folder is passed both to the writer, which makes the picture's path relative to it, and
    // to the reader, which resolves the path from it. They must be the same folder for the picture
    // to be found.
    const std::string folder = (Dir / "scenes").string();
    const std::string text = SceneText(view, names, drawing, folder);
    std::unique_ptr<LoadedScene> after;
    ASSERT_NO_THROW(after = LoadSceneText(text, folder)) << text;
    ASSERT_NE(after->Anamorph, nullptr);

    // The same list, object by object, and the same text once more.
    const tRayObject* b = after->View->First;
    // Both lists are walked in step. The ASSERT in the loop catches a loaded list that is too
    // short, the check for null after the loop one that is too long.
    for (const tRayObject* a = view.First; a; a = a->Next, b = b->Next) {
      ASSERT_NE(b, nullptr);
      ExpectSameObject(*a, *b);
    }
    EXPECT_EQ(b, nullptr);
    // The current anamorphosis is neither the first one nor the last object in the list, so the
    // right one is found only if the file says which it is.
    EXPECT_EQ(after->Anamorph->Id, current->Id);
    EXPECT_EQ(after->View->Selected->Id, view.Selected->Id);
    EXPECT_EQ(after->Names.at(camera->Id), "Auge");
    EXPECT_EQ(after->Names.at(paper->Id),
              (paper->Kind == KindPlane ? "Ebene " : "Zylinder ") + std::to_string(paper->Id));
    const tDrawingSettings& read = after->Drawing;
    EXPECT_EQ(read.Painter, PainterChoice::Plasma);
    EXPECT_EQ(read.Dpi, 12.5L);
    // These fields are optional and are dereferenced below, so a missing one has to end the test
    // here.
    ASSERT_TRUE(read.Sheet && read.SheetOrigin && read.Marks);
    EXPECT_EQ(FixedFormatOfSize(*read.Sheet), SheetFormat::A4Landscape);
    EXPECT_EQ(read.SheetOrigin->U, -3);
    EXPECT_EQ(read.SheetOrigin->V, 2.5L);
    EXPECT_FALSE(*read.Marks);
    EXPECT_EQ(read.Pages, drawing.Pages);
    EXPECT_EQ(read.Tolerance, 0.035);
    // The text itself is checked too: the tolerance appears as typed, and a sheet of a fixed
    // format by its name instead of its measures.
    EXPECT_NE(text.find(R"("tolerance":0.035)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("sheet":"A4-landscape")"), std::string::npos) << text;
    EXPECT_TRUE(SameBits(after->View->Opt.Scale, view.Opt.Scale));
    EXPECT_TRUE(SameBits(after->View->Opt.CenterY, view.Opt.CenterY));
    EXPECT_TRUE(SameBits(after->View->Opt.CenterZ, view.Opt.CenterZ));
    // The first text was written with one name in the map, this one with the names the reader
    // filled in. Equal texts show that a name made up by the writer comes back unchanged as a
    // given one.
    EXPECT_EQ(SceneText(*after->View, after->Names, after->Drawing, folder), text);
    EXPECT_NE(text.find(R"("picture":"../picture.bmp")"), std::string::npos) << text;

    // The same drawings, byte for byte.
    auto* firstAfter = dynamic_cast<tAnamorph*>(after->Anamorph->Prev);
    ASSERT_NE(firstAfter, nullptr);
    EXPECT_TRUE(Drawing(*current, PainterChoice::Rechteck) ==
                Drawing(*after->Anamorph, PainterChoice::Rechteck));
    EXPECT_TRUE(Drawing(*first, PainterChoice::Punkt) == Drawing(*firstAfter, PainterChoice::Punkt));
    // The lattices behind them, point by point.
    int hits = 0, differ = 0;
    // The lattice has one more point than the picture has pixels in each direction, hence <= in
    // both loops: 9 by 7 points for 8 by 6 pixels.
    for (int i = 0; i <= current->Picture.Width(); ++i)
      for (int j = 0; j <= current->Picture.Height(); ++j) {
        hits += current->PaperHit[i][j];
        differ += current->PaperHit[i][j] != after->Anamorph->PaperHit[i][j] ||
                  !SameBits(current->PaperU[i][j], after->Anamorph->PaperU[i][j]) ||
                  !SameBits(current->PaperV[i][j], after->Anamorph->PaperV[i][j]);
      }
    // Without a hit the two lattices could agree by being empty, and the comparison would prove
    // nothing.
    EXPECT_GT(hits, 0);
    EXPECT_EQ(differ, 0);
  }
}

// A scene written to a file and read from it: the picture is found from the scene's folder, the
// file is replaced whole, and a folder that cannot be written is named.
TEST_F(SceneWriterTest, SaveSceneWritesTheFile) {
  LoadedScene scene;
  scene.View->Add(NewDefaultObject(KindCamera).release());
  scene.View->Add(NewDefaultObject(KindPlane).release());
  const std::string path = (Dir / "scenes" / "szene.json").string();
  std::ofstream(path) << "old";
  SaveScene(*scene.View, {}, {}, path);
  const auto loaded = LoadScene(path);
  EXPECT_EQ(loaded->Anamorph, nullptr);
  EXPECT_EQ(loaded->Names.at(0), "Kamera 0");
  EXPECT_EQ(loaded->Names.at(1), "Ebene 1");
  // Exactly one entry may remain: the scene itself, with no helper file left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir / "scenes"), fs::directory_iterator()), 1);
  const std::string nowhere = (Dir / "missing" / "szene.json").string();
  try {
    SaveScene(*scene.View, {}, {}, nowhere);
    // Reached when SaveScene does not throw; without it a silent success would let the test pass.
    ADD_FAILURE() << "written";
  } catch (const VarIraError& e) {
    EXPECT_EQ(std::string(e.what()), "Die Szenendatei „" + nowhere +
                                         "“ kann nicht geschrieben werden: " + FileErrorReason(ENOENT) + ".");
  }
}

// The window's keys are checked like every other key.
TEST_F(SceneWriterTest, TheWindowsKeysAreChecked) {
  // Leaves the array open, so that a case can append objects; the lambda below adds the closing
  // bracket, the top-level keys and the last brace.
  const std::string objects =
      R"("objects": [{"name": "eye", "kind": "camera", "eye": [0,-8,4], "dir": [0,1,-0.4]},
      {"name": "paper", "kind": "plane", "id": 4})";
  const auto scene = [&](const std::string& more, const std::string& rest) {
    return "{" + objects + more + "]" + rest + "}";
  };
  // Stops just before the picture's value; the case supplies that value together with the brace
  // that closes the object.
  const std::string ana =
      R"(, {"name": "a", "kind": "anamorphosis", "camera": "eye", "paper": "paper", "picture": )";
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // The paper has Id 4, so a following object needs at least 5: 3 goes back, and 7.5 is large
  // enough but not whole. Both get the same message.
  const Case cases[] = {
      {"an Id going back", scene(R"(, {"name": "s", "kind": "sphere", "id": 3})", ""),
       "objects[2].id: eine ganze Zahl ab 5 erwartet"},
      {"an Id that is no whole number", scene(R"(, {"name": "s", "kind": "sphere", "id": 7.5})", ""),
       "objects[2].id: eine ganze Zahl ab 5 erwartet"},
      {"current anamorphosis that is none", scene("", R"(, "anamorphosis": "paper")"),
       "anamorphosis: keine Anamorphose heißt „paper“"},
      {"unknown key in the view", scene("", R"(, "view": {"zoom": 20, "angle": 3})"),
       "view: unbekannter Schlüssel „angle“"},
      {"zoom of 0", scene("", R"(, "view": {"zoom": 0})"), "view.zoom: der Zoom muss größer als 0 sein"},
      {"centre of three numbers", scene("", R"(, "view": {"center": [1, 2, 3]})"),
       "view.center: zwei Zahlen [y, z] erwartet"},
      {"a kind in the renderer's block", scene("", R"(, "anamorphosis": {"kind": "anamorphosis"})"),
       "anamorphosis: unbekannter Schlüssel „kind“"},
      {"embedded picture of another type", scene(ana + R"("data:image/png;base64,AAAA"})", ""),
       "Ein eingebettetes Bild muss mit „data:image/bmp;base64,“ beginnen."},
      {"embedded picture that is no base64", scene(ana + R"("data:image/bmp;base64,Qk0*"})", ""),
       "Das eingebettete Bild ist kein gültiges Base64."},
      {"a scene without an anamorphosis", scene("", ""), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message;
    try {
      const auto loaded = LoadSceneText(c.text, Dir.string());
      // Runs just for a scene that loads, and checks that the paper, second in the list, kept the
      // Id given in the file. A faulty scene that loads leaves the message empty and fails the
      // comparison below.
      EXPECT_EQ(loaded->View->First->Next->Id, 4);
    } catch (const InputError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
  }
}

// Base64 turns three bytes into four characters, and a remainder of one or two bytes is filled up
// with "==" or "=". A fault in one of these endings would damage just the last bytes, so whole
// encoded files are compared.
TEST(EmbeddedPictureTest, EveryLengthOfDataComesBack) {
  // Pictures whose BMP files end on each of the three base64 paddings.
  for (int width = 1; width <= 3; ++width) {
    Bitmap picture(width, 1);
    for (int x = 0; x < width; ++x) picture.SetPixel(x, 0, TColor(0x123456 * (x + 1) & 0xFFFFFF));
    const std::string text = EmbedPicture(picture);
    ASSERT_TRUE(IsEmbeddedPicture(text));
    EXPECT_TRUE(EncodeBmp(DecodeEmbeddedPicture(text)) == EncodeBmp(picture)) << width;
  }
}
