// Scene files as the properties forms would take their values: directions normalised where the
// forms normalise them, zero sizes and vectors refused with the key named.
#include "cli/Render.h"
#include "formats/BmpFile.h"
#include "objects/Plane.h"
#include "scene/SceneFile.h"
#include "support/RendererFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
class SceneFileTest : public RendererFixture {
protected:
  SceneFileTest() : RendererFixture("varira-scene-") {}

  std::unique_ptr<LoadedScene> Load(const std::string& text) const {
    return LoadSceneText(text, Dir.string());
  }

  // The message LoadSceneText raises for text, "" when it loads.
  std::string Refusal(const std::string& text) const {
    try {
      Load(text);
    } catch (const InputError& e) {
      return e.what();
    }
    return "";
  }

  // Renders text as varira-render would: the report and the bytes of the picture.
  std::pair<std::string, std::string> Render(const std::string& text, const std::string& stem) const {
    RenderRequest request;
    request.ScenePath = Write(stem + ".json", text).string();
    request.OutPath = (Dir / (stem + ".bmp")).string();
    const std::string report = RenderScene(request);
    return {report, ReadAll(request.OutPath)};
  }
};

// A scene of a camera, the given mirror and paper objects and the anamorphosis "ana" keys.
std::string Scene(const std::string& camera, const std::string& objects, const std::string& ana) {
  return R"({"objects": [{"name": "eye", "kind": "camera", "eye": [0,-8,4], )" + camera + "}, " + objects +
         R"(], "anamorphosis": {"camera": "eye", "paper": "paper", "picture": "picture.bmp")" + ana +
         R"(}, "drawing": {"painter": "Rechteck", "dpi": 10}})";
}

const char* const Camera = R"("dir": [0,1,-0.4], "up": [1,0,0])";
const char* const Floor = R"({"name": "paper", "kind": "plane", "normal": [0,0,1]})";
const char* const Ball = R"({"name": "ball", "kind": "sphere", "center": [0,0,1], "radius": 1})";
}  // namespace

// Text that is no JSON is refused in German, with the line and column where it goes wrong (a
// column counts characters) and the character found there; never with the JSON library's words.
TEST_F(SceneFileTest, TextThatIsNoJsonSaysWhereItGoesWrong) {
  struct Case {
    const char* what;
    std::string text;
    std::string detail;
  };
  const Case cases[] = {
      {"empty", "", "der Text endet in Zeile 1, Spalte 1 vorzeitig"},
      {"cut short", "{\"objects\": [", "der Text endet in Zeile 1, Spalte 14 vorzeitig"},
      {"cut short on line 2",
       "{\"objects\": [\n  {\"name\": ", "der Text endet in Zeile 2, Spalte 12 vorzeitig"},
      {"a stray letter", "{\n  \"objects\": [],\n  x\n}", "unerwartetes Zeichen „x“ in Zeile 3, Spalte 3"},
      {"a letter beyond ASCII", "{\"name\": \"Käse\", ü}", "unerwartetes Zeichen „ü“ in Zeile 1, Spalte 18"},
      {"a line break in a name", "{\"objects\": [{\"name\": \"a\nb\"}]}",
       "unerwartetes Zeilenende in Zeile 1, Spalte 25"},
      {"a control character", "{\"a\": 1,\n\x01}", "unerwartetes Steuerzeichen in Zeile 2, Spalte 1"},
      {"no UTF-8", "{\"a\": \xff}", "ungültiges UTF-8 in Zeile 1, Spalte 7"},
      {"too large a number", "{\"name\": \"1e400\",\n \"view\": {\"zoom\": 1e400}}",
       "die Zahl 1e400 in Zeile 2, Spalte 19 ist zu groß"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Refusal(c.text), "Der Szenentext ist kein gültiges JSON: " + c.detail);
  }
}

// A normal or a camera vector of any length behaves as the unit vector along it: the lattices,
// the report and the picture are the same to the last bit. (The scales are powers of two or
// give exact quotients, so the unit vectors are the same to the last bit too.)
TEST_F(SceneFileTest, ScaledDirectionsBehaveAsUnitOnes) {
  struct Case {
    const char* what;
    std::string unit;
    std::string scaled;
  };
  // A vertical plane mirror at y = 0 facing the eye sends the rays back down to the floor.
  const auto planeMirror = [](const char* normal) {
    return Scene(Camera,
                 std::string(R"({"name": "glass", "kind": "plane", "anchor": [0,0,0], "normal": )") + normal +
                     "}, " + Floor,
                 R"(, "mirror": "glass")");
  };
  const auto paper = [](const char* normal) {
    return Scene(Camera,
                 std::string(Ball) + R"(, {"name": "paper", "kind": "plane", "normal": )" + normal + "}",
                 R"(, "mirror": "ball")");
  };
  const auto camera = [](const char* vectors) {
    return Scene(vectors, std::string(Ball) + ", " + Floor, R"(, "mirror": "ball")");
  };
  const Case cases[] = {
      {"plane mirror", planeMirror("[0,-1,0]"), planeMirror("[0,-2.5,0]")},
      {"tilted plane mirror", planeMirror("[0,-1,-0.25]"), planeMirror("[0,-4,-1]")},
      {"paper", paper("[0,0,1]"), paper("[0,0,2]")},
      {"camera up and side", camera(R"("dir": [0,1,-0.4], "up": [1,0,0], "side": [0,0,1])"),
       camera(R"("dir": [0,1,-0.4], "up": [3,0,0], "side": [0,0,3])")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto unit = Load(c.unit);
    const auto scaled = Load(c.scaled);
    tAnamorph& a = *unit->Anamorph;
    tAnamorph& b = *scaled->Anamorph;
    a.Compute();
    b.Compute();
    EXPECT_EQ((long double)a.PixelSize, (long double)b.PixelSize);
    int hits = 0, differ = 0;
    for (int i = 0; i <= a.Picture.Width(); ++i) {
      for (int j = 0; j <= a.Picture.Height(); ++j) {
        hits += a.PaperHit[i][j] ? 1 : 0;
        if (a.PaperHit[i][j] != b.PaperHit[i][j] || a.PaperU[i][j] != b.PaperU[i][j] ||
            a.PaperV[i][j] != b.PaperV[i][j])
          ++differ;
      }
    }
    EXPECT_GT(hits, 0);
    EXPECT_EQ(differ, 0);
    const auto [unitReport, unitBytes] = Render(c.unit, "unit");
    const auto [scaledReport, scaledBytes] = Render(c.scaled, "scaled");
    EXPECT_EQ(unitReport, scaledReport);
    EXPECT_TRUE(unitBytes == scaledBytes) << "the pictures differ";
  }
}

TEST_F(SceneFileTest, APlaneKeepsTheUnitNormal) {
  const auto scene =
      Load(Scene(Camera, std::string(Ball) + R"(, {"name": "paper", "kind": "plane", "normal": [0,3,4]})",
                 R"(, "mirror": "ball")"));
  const auto* plane = dynamic_cast<const tPlane*>(scene->Anamorph->Paper);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ((long double)plane->HitNormal.x, 0.0L);
  EXPECT_EQ((long double)plane->HitNormal.y, (long double)Real(0.6L));
  EXPECT_EQ((long double)plane->HitNormal.z, (long double)Real(0.8L));
}

// Sizes of 0 (also one too small to store) and vectors of length 0 leave nothing to draw or to
// follow, negative sizes leave a body no click can pick: the file is refused with the key named.
TEST_F(SceneFileTest, SizesNotAboveZeroAndZeroVectorsAreRefused) {
  struct Case {
    const char* what;
    std::string scene;
    const char* message;  // "" for a scene that loads
  };
  const auto solid = [](const std::string& keys) {
    return Scene(Camera, R"({"name": "body", )" + keys + "}, " + Floor, R"(, "mirror": "body")");
  };
  const Case cases[] = {
      {"sphere radius", solid(R"("kind": "sphere", "radius": 0)"),
       "objects[1].radius: der Radius darf nicht 0 sein"},
      {"radius too small to store", solid(R"("kind": "sphere", "radius": 1e-50)"),
       "objects[1].radius: der Radius darf nicht 0 sein"},
      {"cylinder radius", solid(R"("kind": "cylinder", "radius": -0.0)"),
       "objects[1].radius: der Radius darf nicht 0 sein"},
      {"cone radius", solid(R"("kind": "cone", "radius": 0, "height": 2)"),
       "objects[1].radius: der Radius darf nicht 0 sein"},
      {"cone height", solid(R"("kind": "cone", "radius": 1, "height": 0)"),
       "objects[1].height: die Höhe darf nicht 0 sein"},
      {"ellipsoid semi-axis", solid(R"("kind": "ellipsoid", "radii": [1,2,0])"),
       "objects[1].radii: die Radien dürfen nicht 0 sein"},
      {"negative sphere radius", solid(R"("kind": "sphere", "radius": -1)"),
       "objects[1].radius: der Radius darf nicht negativ sein"},
      {"negative cylinder radius", solid(R"("kind": "cylinder", "radius": -0.5)"),
       "objects[1].radius: der Radius darf nicht negativ sein"},
      {"negative cone radius", solid(R"("kind": "cone", "radius": -1, "height": 2)"),
       "objects[1].radius: der Radius darf nicht negativ sein"},
      {"negative cone height", solid(R"("kind": "cone", "radius": 1, "height": -2)"),
       "objects[1].height: die Höhe darf nicht negativ sein"},
      {"negative semi-axis", solid(R"("kind": "ellipsoid", "radii": [1,-2,1])"),
       "objects[1].radii: die Radien dürfen nicht negativ sein"},
      {"negative semi-axis before a zero one", solid(R"("kind": "ellipsoid", "radii": [-1,0,1])"),
       "objects[1].radii: die Radien dürfen nicht negativ sein"},
      {"positive sizes", solid(R"("kind": "cone", "radius": 0.5, "height": 2)"), ""},
      {"plane normal", Scene(Camera, R"({"name": "paper", "kind": "plane", "normal": [0,0,0]})", ""),
       "objects[1]: die Normale darf nicht die Länge 0 haben"},
      {"camera up", Scene(R"("dir": [0,1,0], "up": [0,0,0])", Floor, ""),
       "objects[0]: „up“ darf nicht die Länge 0 haben"},
      {"camera direction with a side of its own", Scene(R"("dir": [0,0,0], "side": [0,0,1])", Floor, ""),
       "objects[0]: „dir“ darf nicht die Länge 0 haben"},
      {"camera direction without a side", Scene(R"("dir": [0,0,0])", Floor, ""),
       "objects[0]: „dir“ darf nicht die Länge 0 haben"},
      {"camera direction along up", Scene(R"("dir": [1,0,0], "up": [1,0,0])", Floor, ""),
       "objects[0]: Die Blickrichtung darf nicht parallel zur Hochachse sein."},
      {"index of refraction 0", Scene(Camera, Floor, R"(, "mode": "refraction", "ior": 0)"),
       "anamorphosis.ior: der Brechungsindex muss größer als 0 sein, nicht 0"},
      {"negative index of refraction", Scene(Camera, Floor, R"(, "ior": -1.5)"),
       "anamorphosis.ior: der Brechungsindex muss größer als 0 sein, nicht -1.5"},
      {"index too small to store", Scene(Camera, Floor, R"(, "mode": "refraction", "ior": 1e-50)"),
       "anamorphosis.ior: der Brechungsindex muss größer als 0 sein, nicht 1e-50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Refusal(c.scene), c.message);
  }
}

// Sizes and coordinates end where the computation still carries them (objects/Sizes.h), a mesh's
// scale where its model would reach past that; a number too large for a Real is refused for that
// reason too. The bounds themselves load.
TEST_F(SceneFileTest, SizesAndCoordinatesBeyondTheLargestAreRefused) {
  // A triangle reaching 2.5 from the file's origin: the largest scale is 40000.
  std::ofstream(Dir / "tri.obj") << "v 2.5 0 0\nv 0 1 0\nv 0 0 0\nf 1 2 3\n";
  struct Case {
    const char* what;
    std::string scene;
    std::string message;  // "" for a scene that loads
  };
  // body: an object beside the anamorphosis' own.
  const auto body = [](const std::string& keys) {
    return Scene(Camera, Ball + std::string(R"(, {"name": "body", )") + keys + "}, " + Floor,
                 R"(, "mirror": "ball")");
  };
  const std::string coordinate = ": eine Koordinate ist dem Betrag nach zu groß: höchstens 100000";
  const Case cases[] = {
      {"sphere radius", body(R"("kind": "sphere", "radius": 1e20)"),
       "objects[2].radius: der Radius ist zu groß: höchstens 100000"},
      {"radius too large for a Real", body(R"("kind": "sphere", "radius": 1e300)"),
       "objects[2].radius: der Radius ist zu groß: höchstens 100000"},
      {"negative before too large", body(R"("kind": "sphere", "radius": -1e300)"),
       "objects[2].radius: der Radius darf nicht negativ sein"},
      {"cylinder radius", body(R"("kind": "cylinder", "radius": 100000.01)"),
       "objects[2].radius: der Radius ist zu groß: höchstens 100000"},
      {"cone height", body(R"("kind": "cone", "radius": 1, "height": 1e15)"),
       "objects[2].height: die Höhe ist zu groß: höchstens 100000"},
      {"ellipsoid semi-axis", body(R"("kind": "ellipsoid", "radii": [1, 2e5, 1])"),
       "objects[2].radii: ein Radius ist zu groß: höchstens 100000"},
      {"semi-axis too large for a Real", body(R"("kind": "ellipsoid", "radii": [1, 1, 1e300])"),
       "objects[2].radii: ein Radius ist zu groß: höchstens 100000"},
      {"a zero semi-axis before a large one", body(R"("kind": "ellipsoid", "radii": [1e300, 0, 1])"),
       "objects[2].radii: die Radien dürfen nicht 0 sein"},
      {"centre", body(R"("kind": "sphere", "center": [0, -1e20, 0])"), "objects[2].center" + coordinate},
      {"anchor", body(R"("kind": "plane", "anchor": [0, 0, 1e300])"), "objects[2].anchor" + coordinate},
      {"eye",
       R"({"objects": [{"name": "eye", "kind": "camera", "eye": [0, -8, 4e20]}, )" + std::string(Floor) +
           R"(], "anamorphosis": {"camera": "eye", "paper": "paper", "picture": "picture.bmp"}})",
       "objects[0].eye" + coordinate},
      {"direction", Scene(R"("dir": [0, 1e20, -0.4])", Floor, ""), "objects[0].dir" + coordinate},
      {"mesh scale", body(R"("kind": "mesh", "file": "tri.obj", "scale": 1e30)"),
       "objects[2].scale: der Maßstab ist zu groß: höchstens 40000"},
      {"mesh scale too large for a Real", body(R"("kind": "mesh", "file": "tri.obj", "scale": 1e300)"),
       "objects[2].scale: der Maßstab ist zu groß: höchstens 40000"},
      {"negative mesh scale", body(R"("kind": "mesh", "file": "tri.obj", "scale": -1e300)"),
       "objects[2].scale: der Maßstab darf nicht negativ sein"},
      {"mesh centre", body(R"("kind": "mesh", "center": [1e6, 0, 0])"), "objects[2].center" + coordinate},
      {"the largest mesh scale", body(R"("kind": "mesh", "file": "tri.obj", "scale": 40000)"), ""},
      {"the largest sizes and coordinates",
       body(R"("kind": "cone", "center": [-100000, 100000, -100000], "radius": 100000, "height": 100000)"),
       ""},
      {"the largest semi-axes", body(R"("kind": "ellipsoid", "radii": [100000, 100000, 100000])"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Refusal(c.scene), c.message);
  }
}

// One object in two roles gives no drawing: the file is refused with the object named as the file
// names it, also in the window's list form; a role the object's kind cannot take is refused first.
TEST_F(SceneFileTest, OneObjectInTwoRolesIsRefused) {
  const std::string objects = R"({"name": "eye", "kind": "camera", "eye": [0,-8,4], )" + std::string(Camera) +
                              "}, " + Floor + R"(, {"name": "tube", "kind": "cylinder", "radius": 2})";
  const auto block = [&](const std::string& mirror, const std::string& paper) {
    return R"({"objects": [)" + objects + R"(], "anamorphosis": {"camera": "eye", "mirror": ")" + mirror +
           R"(", "paper": ")" + paper + R"(", "picture": "picture.bmp"}})";
  };
  const auto listed = [&](const std::string& mirror, const std::string& paper) {
    return R"({"objects": [)" + objects +
           R"(, {"name": "ana", "kind": "anamorphosis", "camera": "eye", "mirror": ")" + mirror +
           R"(", "paper": ")" + paper + R"(", "picture": "picture.bmp"}], "anamorphosis": "ana"})";
  };
  struct Case {
    const char* what;
    std::string scene;
    const char* message;  // "" for a scene that loads
  };
  const Case cases[] = {
      {"a plane as mirror and paper", block("paper", "paper"),
       "„paper“ kann nicht zugleich Spiegel und Papier sein."},
      {"a cylinder as mirror and paper", block("tube", "tube"),
       "„tube“ kann nicht zugleich Spiegel und Papier sein."},
      {"in the list", listed("tube", "tube"), "„tube“ kann nicht zugleich Spiegel und Papier sein."},
      {"the camera as mirror", block("eye", "paper"),
       "Als Spiegel eignen sich nur Kugel, Zylinder, Kegel, Ellipsoid, Netz und Ebene."},
      {"the camera as paper", block("tube", "eye"), "Als Papier eignen sich nur Ebene und Zylinder."},
      {"three objects", block("tube", "paper"), ""},
      {"three objects in the list", listed("paper", "tube"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Refusal(c.scene), c.message);
  }
}
