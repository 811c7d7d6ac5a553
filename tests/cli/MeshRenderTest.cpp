// A mesh mirror in a scene file and in varira-render: its file named relative to the scene file,
// written back so, the report's triangle counts, and a damaged file refused with exit code 2.
#include "objects/Mesh.h"
#include "scene/SceneFile.h"
#include "scene/SceneWriter.h"
#include "support/MeshFixtures.h"
#include "support/RendererFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

// Checks a mesh mirror along two routes: the renderer run as a program, judged by exit code, JSON
// report and output file, and LoadScene with SceneText called in the test itself. Scene() only
// splices the mesh's name in as text, so even a file that does not exist can be named. The mirror
// is the second object of the list, which the tests rely on when they take First->Next or
// objects[1].
class MeshRenderTest : public RendererFixture {
protected:
  MeshRenderTest() : RendererFixture("varira-mesh-") {}

  // A scene in the test's folder whose mirror is the mesh file `file` (as the scene names it).
  std::filesystem::path Scene(const std::string& file, const std::string& mode = "reflection") {
    // Neither string is escaped, so a quote or backslash in them would break the JSON.
    return Write("scene.json", R"({"objects": [
     {"name": "eye", "kind": "camera", "eye": [0,-8,4], "dir": [0,1,-0.4], "up": [1,0,0]},
     {"name": "mirror", "kind": "mesh", "file": ")" +
                                   file + R"(", "center": [0,0,1], "scale": 0.5},
     {"name": "paper", "kind": "plane"}],
   "anamorphosis": {"camera": "eye", "mirror": "mirror", "paper": "paper", "picture": "picture.bmp",
                    "mode": ")" + mode +
                                   R"("},
   "drawing": {"painter": "Rechteck", "dpi": 10}})");
  }
};

}  // namespace

TEST_F(MeshRenderTest, TheReportCountsTrianglesAndTheSkippedOnes) {
  std::filesystem::create_directories(Dir / "models");
  // A ball of radius 2 (0.5 × 2 = 1 in the scene) and one triangle of zero area.
  tMeshData ball = meshfix::Ball(12, 24, 2);
  meshfix::WriteObj(ball, (Dir / "models" / "ball.obj").string());
  // The temporary stream closes at the end of this statement, so the line is on disk before the
  // run. OBJ counts points from 1; naming point 1 twice gives the triangle no area.
  std::ofstream((Dir / "models" / "ball.obj").string(), std::ios::app) << "f 1 1 2\n";
  const auto scene = Scene("models/ball.obj");
  const RunResult r = Run(scene.string() + " -o " + (Dir / "out.bmp").string());
  ASSERT_EQ(r.Code, 0) << r.Err;
  // Parsing throws on anything besides the report, so standard output has to hold the JSON alone.
  const auto report = nlohmann::json::parse(r.Out);
  // 528 triangles: 12 bands of 24 cells at two each are 576, less 48 because the cells of the two
  // pole bands need only one. The appended triangle counts as skipped, not here.
  EXPECT_EQ(report["mesh"]["triangles"], 2 * 12 * 24 - 2 * 24);
  EXPECT_EQ(report["mesh"]["skipped"], 1);
  EXPECT_GT(report["lattice_hits"].get<int>(), 0);
  EXPECT_TRUE(std::filesystem::exists(Dir / "out.bmp"));
}

TEST_F(MeshRenderTest, TheFileIsNamedRelativeToTheSceneFile) {
  std::filesystem::create_directories(Dir / "models");
  std::filesystem::create_directories(Dir / "elsewhere");
  meshfix::WriteObj(meshfix::Ball(6, 12, 2), (Dir / "models" / "ball.obj").string());
  const auto scene = LoadScene(Scene("models/ball.obj").string());
  // A raw pointer into the loaded scene, so `scene` has to outlive it; the cast gives null if the
  // second object is no mesh.
  const auto* mesh = dynamic_cast<const tMesh*>(scene->View->First->Next);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->File(), (Dir / "models" / "ball.obj").string());
  // The last argument is the folder the text is meant for. The mesh keeps its full path, and only
  // the writing makes it relative, so one loaded scene serves for both folders.
  const auto there = nlohmann::json::parse(SceneText(*scene->View, {}, {}, Dir.string()));
  EXPECT_EQ(there["objects"][1]["file"], "models/ball.obj");
  const auto elsewhere = nlohmann::json::parse(SceneText(*scene->View, {}, {}, (Dir / "elsewhere").string()));
  EXPECT_EQ(elsewhere["objects"][1]["file"], "../models/ball.obj");
  EXPECT_EQ(elsewhere["objects"][1]["scale"], 0.5);
  // Scene() gives no "normals" key; the writer states the value in use all the same.
  EXPECT_EQ(elsewhere["objects"][1]["normals"], "smooth");
}

TEST_F(MeshRenderTest, ABadFileOrAnOpenMeshForRefractionExitsWithTwo) {
  Write("bad.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n");
  // A binary STL: an 80-byte header, the count 5 in four little-endian bytes, then 60 bytes, which
  // hold one whole 50-byte triangle. The explicit length 4 keeps the zero bytes, at which the
  // literal would otherwise end.
  Write("cut.stl", std::string(80, ' ') + std::string("\x05\x00\x00\x00", 4) + std::string(60, '\0'));
  // This file can be read; it is the tube's open ends, whose edges lie on one triangle only, that
  // rule out refraction.
  meshfix::WriteObj(meshfix::Tube(12, 2, 1, 0, 2), (Dir / "tube.obj").string());
  // The messages quote the absolute, normalized path, so the expected text is built from the same
  // form.
  const std::string dir = std::filesystem::absolute(Dir).lexically_normal().string() + "/";
  struct Case {
    const char* file;
    const char* mode;
    std::string message;
  };
  const Case cases[] = {
      {"bad.obj", "reflection",
       "Das 3D-Modell „" + dir +
           "bad.obj“ kann nicht gelesen werden: Zeile 4: der Index 4 liegt außerhalb der 3 Punkte."},
      {"cut.stl", "reflection",
       "Das 3D-Modell „" + dir +
           "cut.stl“ kann nicht gelesen werden: sie nennt 5 Dreiecke, hat aber nur Platz für 1."},
      {"missing.obj", "reflection",
       "Das 3D-Modell „" + dir + "missing.obj“ kann nicht gelesen werden: die Datei gibt es nicht."},
      {"tube.obj", "refraction",
       "Netz 1 ist nicht geschlossen und kann kein Licht brechen: Refraktion braucht einen Körper, dessen "
       "Kanten "
       "jede an genau zwei Dreiecken liegen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto scene = Scene(c.file, c.mode);
    const RunResult r = Run(scene.string() + " -o " + (Dir / "out.bmp").string());
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
    // No case may write the file, so it is not removed between them; one left behind would fail
    // the later cases too.
    EXPECT_FALSE(std::filesystem::exists(Dir / "out.bmp"));
  }
}
