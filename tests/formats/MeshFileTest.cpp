// The OBJ and STL readers: what they take from a file, and the message for each kind of damage.
#include "formats/MeshFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A binary STL of the given triangles (nine floats each) under the count written in its header.
std::string BinaryStl(const std::vector<std::array<float, 9>>& triangles, std::uint32_t count) {
  // A binary STL has an 80-byte header, a 32-bit count and 50 bytes per triangle: 12 for the
  // normal, 36 for the corners and 2 more. The spaces keep the header from starting with "solid".
  std::string bytes(80, ' ');
  // Lowest byte first. The count is written as given, even if it does not match the triangles,
  // which the damaged files need.
  for (int k = 0; k < 4; ++k) bytes.push_back(char(count >> (8 * k)));
  for (const auto& t : triangles) {
    bytes.append(12, '\0');  // the normal, not read
    for (float f : t) {
      char b[4];
      // Copies the float in the machine's byte order, which is the order STL requires on a
      // little-endian machine.
      std::memcpy(b, &f, 4);
      bytes.append(b, 4);
    }
    bytes.append(2, '\0');
  }
  return bytes;
}

// The usual case, with a count that matches the triangles.
std::string BinaryStl(const std::vector<std::array<float, 9>>& triangles) {
  return BinaryStl(triangles, std::uint32_t(triangles.size()));
}

// Opens the messages for a model that the tests name "m"; the cases below give just the part after
// it.
const std::string Prefix = "Das 3D-Modell „m“ kann nicht gelesen werden: ";

}  // namespace

TEST(MeshFile, ObjFacesInEveryIndexFormFanAndWeld) {
  // A square as one polygon with v//n corners, then a triangle with negative and v/t/n indices
  // that repeats a point under a new index: it is welded onto the first.
  const std::string text =
      "# comment\n"
      "mtllib x.mtl\n"
      "v 0 0 0\r\n"
      "v 1 0 0\n"
      "v 1 1 0\n"
      "v 0 1 0\n"
      "vn 0 0 2\n"
      "vt 0.5 0.5\n"
      "g part\n"
      "f 1//1 2//1 3//1 4//1\n"
      "v 0 0 0\n"
      "v 0 0 1\n"
      "f -2/1/1 2/1/1 -1/1/1\n"
      "f 1/1 2 6\n";
  const tMeshData data = ParseObj(text, "m");
  ASSERT_EQ(data.Triangles.size(), 4u);
  EXPECT_EQ(data.Skipped, 0u);
  EXPECT_EQ(data.Points.size(), 5u);  // the second (0, 0, 0) is the first
  // The square is cut into a fan around its first corner: 1, 2, 3 and then 1, 3, 4, counted from 0
  // in the result.
  EXPECT_EQ(data.Triangles[0].P, (std::array<std::uint32_t, 3>{0, 1, 2}));
  EXPECT_EQ(data.Triangles[1].P, (std::array<std::uint32_t, 3>{0, 2, 3}));
  // Negative indices count back from the last point read so far. Six points are known here, so -2
  // is point 5, welded onto point 0, and -1 is point 6. That one gets number 4, because the welded
  // point takes no number of its own.
  EXPECT_EQ(data.Triangles[2].P, (std::array<std::uint32_t, 3>{0, 1, 4}));
  EXPECT_EQ(data.Triangles[3].P, (std::array<std::uint32_t, 3>{0, 1, 4}));
  EXPECT_EQ(data.Triangles[0].N, (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(data.Triangles[2].N, (std::array<std::int32_t, 3>{0, 0, 0}));
  // N holds indices of normals, and -1 stands for none. A single corner with a texture index and
  // no normal is enough to leave the triangle without normals.
  EXPECT_EQ(data.Triangles[3].N, (std::array<std::int32_t, 3>{-1, -1, -1}));  // not every corner has one
  EXPECT_EQ(data.Points[4], (tMeshPoint{0, 0, 1}));
}

TEST(MeshFile, ZeroAreaTrianglesAreSkippedAndCounted) {
  // Points 1, 2 and 3 lie on one line and the second face names point 1 twice, so the third face
  // alone has an area. Point 3 then belongs to no kept triangle and is dropped.
  const std::string obj = "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 0 1 0\nf 1 2 3\nf 1 1 4\nf 1 2 4\n";
  const tMeshData data = ParseObj(obj, "m");
  EXPECT_EQ(data.Triangles.size(), 1u);
  EXPECT_EQ(data.Skipped, 2u);
  EXPECT_EQ(data.Points.size(), 3u);  // only the points a kept triangle uses

  // The corners of the second triangle differ but lie on one diagonal, so comparing points would
  // not be enough to find it.
  const tMeshData stl = ParseStl(BinaryStl({{0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 1, 1, 2, 2, 2}}), "m");
  EXPECT_EQ(stl.Triangles.size(), 1u);
  EXPECT_EQ(stl.Skipped, 1u);
}

TEST(MeshFile, StlBinaryAndAsciiGiveTheSameWeldedMesh) {
  // Two triangles sharing an edge: six corners, four points.
  const std::string binary = BinaryStl({{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 0, 1, 0}});
  const std::string ascii =
      "solid square\n"
      " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n  endloop\n"
      " endfacet\n"
      " facet normal 0 0 1\n  outer loop\n   vertex 1 0 0\n   vertex 1 1 0\n   vertex 0 1 0\n  endloop\n"
      " endfacet\n"
      "endsolid square\n";
  // A binary file whose header begins with "solid" is still binary: its size says so.
  std::string solidHeader = binary;
  // The file has 80 + 4 + 2·50 = 184 bytes, exactly what its count of 2 calls for.
  solidHeader.replace(0, 5, "solid");
  for (const std::string& bytes : {binary, ascii, solidHeader}) {
    const tMeshData data = ParseStl(bytes, "m");
    ASSERT_EQ(data.Triangles.size(), 2u);
    EXPECT_EQ(data.Points.size(), 4u);
    EXPECT_EQ(data.Triangles[0].P, (std::array<std::uint32_t, 3>{0, 1, 2}));
    // Points are numbered in the order they first appear. The second triangle reuses 1 and 2 and
    // adds (1, 1, 0) as 3, and its corners keep their order.
    EXPECT_EQ(data.Triangles[1].P, (std::array<std::uint32_t, 3>{1, 3, 2}));
    EXPECT_EQ(data.Points[3], (tMeshPoint{1, 1, 0}));
  }
}

TEST(MeshFile, DamagedFilesAreRefusedWithFileAndPlace) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    bool obj;
    std::string bytes;
    std::string message;
  };
  const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  // The header promises three triangles, but the data holds two.
  std::string cut = BinaryStl({{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 0, 1, 0}}, 3);
  // Lines and triangles are counted from 1 in the messages. With three points -3 is the last valid
  // negative index, so -4 is refused. The STL with 5000001 triangles has no data at all, yet the
  // message must name the limit, so the limit is tested before the room in the file. An ASCII
  // triangle with too many corners is reported at its fourth vertex line, one with too few at
  // endfacet, where its corners are counted.
  const std::vector<Case> cases = {
      {"index beyond the points", true, tri + "f 1 2 4\n",
       "Zeile 4: der Index 4 liegt außerhalb der 3 Punkte."},
      {"negative index beyond", true, tri + "f -1 -2 -4\n",
       "Zeile 4: der Index -4 liegt außerhalb der 3 Punkte."},
      {"normal index beyond", true, tri + "vn 0 0 1\nf 1//1 2//2 3//1\n",
       "Zeile 5: der Index 2 liegt außerhalb der 1 Normalen."},
      {"index 0", true, tri + "f 0 1 2\n", "Zeile 4: der Index 0 gibt es nicht (die Zählung beginnt bei 1)."},
      {"not a corner", true, tri + "f 1 2 x\n", "Zeile 4: „x“ ist keine Ecke einer Fläche."},
      {"not a finite number", true, "v 0 0 0\nv 1 nan 0\n", "Zeile 2: „nan“ ist keine endliche Zahl."},
      {"not a number", true, "v 0 0 0\nv 1 1,5 0\n", "Zeile 2: „1,5“ ist keine endliche Zahl."},
      {"too large", true, "v 1e400 0 0\n", "Zeile 1: „1e400“ ist keine endliche Zahl."},
      {"two coordinates", true, "v 0 0\n", "Zeile 1: „v“ braucht drei Koordinaten."},
      {"two corners", true, tri + "f 1 2\n", "Zeile 4: eine Fläche braucht mindestens drei Ecken."},
      {"no triangle", true, tri, "es enthält kein Dreieck."},
      {"only zero-area triangles", true, tri + "f 1 1 2\n", "es enthält kein Dreieck."},
      {"STL too short", false, std::string(40, 'x'), "die Datei ist zu kurz für eine STL-Datei."},
      {"STL count larger than the file", false, cut, "sie nennt 3 Dreiecke, hat aber nur Platz für 2."},
      {"STL count beyond the limit", false, BinaryStl({}, 5'000'001),
       "es hat 5000001 Dreiecke, mehr als die erlaubten 5000000."},
      {"STL not finite", false, BinaryStl({{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, nan, 0, 0, 1, 0}}),
       "Dreieck 2: eine Koordinate ist keine endliche Zahl."},
      {"STL empty", false, BinaryStl({}), "es enthält kein Dreieck."},
      {"ASCII STL cut short", false, "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n",
       "Zeile 5: die Datei endet mitten im Dreieck 1."},
      {"ASCII STL four corners", false,
       "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nvertex 1 1 0\n",
       "Zeile 7: das Dreieck 1 hat mehr als drei Ecken."},
      {"ASCII STL two corners", false,
       "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\n",
       "Zeile 7: das Dreieck 1 hat 2 Ecken statt drei."},
      {"ASCII STL bad number", false, "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 inf\n",
       "Zeile 4: „inf“ ist keine endliche Zahl."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      if (c.obj) ParseObj(c.bytes, "m");
      else ParseStl(c.bytes, "m");
      // Reached if the reader throws nothing. An exception of another type is not caught and fails
      // the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const MeshFileError& e) {
      EXPECT_EQ(e.what(), Prefix + c.message);
    }
  }
}

TEST(MeshFile, ReadsByTheNamesEndingAndRefusesOthers) {
  const auto dir = std::filesystem::temp_directory_path() / "varira-meshfile-test";
  std::filesystem::create_directories(dir);
  // The ending in capitals must select the OBJ reader too.
  const std::string obj = (dir / "a.OBJ").string();
  std::ofstream(obj) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  EXPECT_EQ(ReadMeshFile(obj).Triangles.size(), 1u);
  // The file exists and can be read, so the refusal has to come from its ending.
  const std::string ply = (dir / "a.ply").string();
  std::ofstream(ply) << "ply\n";
  try {
    ReadMeshFile(ply);
    ADD_FAILURE() << "accepted";
  } catch (const MeshFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Das 3D-Modell „" + ply +
                                         "“ kann nicht gelesen werden: nur OBJ- und STL-Dateien (.obj, .stl) "
                                         "lassen sich laden.");
  }
  // The ending is a supported one, so the message must be about the missing file and not about the
  // format.
  const std::string missing = (dir / "fehlt.stl").string();
  try {
    ReadMeshFile(missing);
    ADD_FAILURE() << "accepted";
  } catch (const MeshFileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Das 3D-Modell „" + missing + "“ kann nicht gelesen werden: die Datei gibt es nicht.");
  }
  std::filesystem::remove_all(dir);
}

// A face may name a point whose line comes after it; the area is judged once every point is read
// (here the forward point equals the first, so the triangle has no area).
TEST(MeshFile, AFaceMayNameALaterPoint) {
  // The face 1 2 5 ends at (0, 0, 1) and is kept. The face 1 2 4 ends at (0, 0, 0), the same place
  // as point 1, and is skipped.
  const tMeshData data = ParseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 5\nf 1 2 4\nv 0 0 0\nv 0 0 1\n", "m");
  EXPECT_EQ(data.Skipped, 1u);
  ASSERT_EQ(data.Triangles.size(), 1u);
  // Looked up through the triangle, because unused points are dropped and the numbers in the file
  // no longer apply.
  EXPECT_EQ(data.Points[data.Triangles[0].P[2]], (tMeshPoint{0, 0, 1}));
}
