// The mesh mirror: its light paths against the analytic mirrors it approximates, several
// reflections, refraction only through a closed mesh, placement and normals.
#include "objects/Mesh.h"

#include "anamorphosis/Anamorphosis.h"
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace meshfix;

namespace {

// The largest difference of the paper coordinates between the two mirrors over the lattice points
// of a 40 × 40 picture fitted to the analytic one, where both light paths reach the paper; and how
// many points both reach.
struct tDifference {
  long double Largest = 0;
  int Both = 0;
};

tDifference CompareMirrors(tcamera& cam, tRayObject& analytic, tRayObject& mesh, tRayObject& paper) {
  tAnamorph a(&cam, &analytic, &paper, Bitmap(40, 40), ModeReflection, 1.5L);
  tLightPath one{&cam, &analytic, &paper, ModeReflection, 1.5L};
  tLightPath two{&cam, &mesh, &paper, ModeReflection, 1.5L};
  tDifference diff;
  for (int i = 0; i <= 40; ++i)
    for (int j = 0; j <= 40; ++j) {
      tRay r1{}, r2{};
      if (!one.FollowToPaper(a.LatticeS(i), a.LatticeT(j), r1)) continue;
      Real u1, v1;
      paper.GetSurfaceCoords(u1, v1);
      if (!two.FollowToPaper(a.LatticeS(i), a.LatticeT(j), r2)) continue;
      Real u2, v2;
      paper.GetSurfaceCoords(u2, v2);
      ++diff.Both;
      diff.Largest = std::max({diff.Largest, std::fabs(u1 - u2), std::fabs(v1 - v2)});
    }
  return diff;
}

}  // namespace

// A finely tessellated ball and tube with exact normals converge to the analytic sphere and
// cylinder: the largest lattice difference falls with the square of the triangles' size.
TEST(Mesh, TessellationsConvergeToTheAnalyticMirror) {
  struct Level {
    int Around;
    long double Bound;
  };
  for (const char* kind : {"sphere", "cylinder"}) {
    std::vector<long double> errors;
    for (const int around : {32, 128, 512}) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(around));
      tcamera cam({0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, {0, 0, 0});
      tPlane paper({0, 0, 0}, {0, 0, 1});
      const bool sphere = std::string(kind) == "sphere";
      tSphere ball({0, 0, 1}, 1);
      tCyl tube({0, 0, 0}, 1);
      const auto mesh =
          sphere ? MeshOf(Ball(around / 2, around, 1), {0, 0, 1}) : MeshOf(Tube(around, 4, 1, -1, 6));
      const tDifference d = CompareMirrors(cam, sphere ? static_cast<tRayObject&>(ball) : tube, *mesh, paper);
      EXPECT_GT(d.Both, 1000);
      std::printf("%s, %d around: largest difference %.3Lg over %d points\n", kind, around, d.Largest,
                  d.Both);
      errors.push_back(d.Largest);
    }
    // Four times the triangles along each way: at least ten times closer.
    EXPECT_LT(errors[1] * 10, errors[0]) << kind;
    EXPECT_LT(errors[2] * 10, errors[1]) << kind;
  }
}

// One flat triangle in the plane of a plane mirror sends every ray it meets where the plane does.
TEST(Mesh, OneTriangleAgreesWithThePlaneMirror) {
  // The mirror sends the camera's light upward, onto a paper above.
  tcamera cam({0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, {0, 0, 0});
  tPlane paper({0, 0, 10}, {0, 0, 1});
  tVector n{0, -1, 2};
  VecNormalize(n);
  tPlane plane({0, 0, 1}, n);
  // A triangle in that plane (z = 1 + y/2), about 6 units across.
  const auto mesh = MeshOf(Triangles({{{{-3, -2, 0}, {3, -2, 0}, {0, 3, 2.5}}}}), {0, 0, 0}, 1, MeshFlat);
  int both = 0, planeOnly = 0;
  for (int i = -20; i <= 20; ++i)
    for (int j = -20; j <= 20; ++j) {
      const long double s = i * 0.02L, t = j * 0.02L;
      tLightPath p1{&cam, &plane, &paper, ModeReflection, 1.5L};
      tLightPath p2{&cam, mesh.get(), &paper, ModeReflection, 1.5L};
      tRay r{};
      ASSERT_TRUE(p1.EyeRay(s, t, r));
      if (mesh->Intersect(r) <= 0) {
        ++planeOnly;
        continue;
      }
      ASSERT_GT(plane.Intersect(r), 0);
      EXPECT_NEAR(mesh->HitPoint.x, plane.HitPoint.x, 1e-10L);
      EXPECT_NEAR(mesh->HitPoint.y, plane.HitPoint.y, 1e-10L);
      EXPECT_NEAR(mesh->HitPoint.z, plane.HitPoint.z, 1e-10L);
      tRay q1{}, q2{};
      const bool hit1 = p1.FollowToPaper(s, t, q1);
      Real u1, v1;
      paper.GetSurfaceCoords(u1, v1);
      const bool hit2 = p2.FollowToPaper(s, t, q2);
      Real u2, v2;
      paper.GetSurfaceCoords(u2, v2);
      ASSERT_EQ(hit1, hit2);
      if (!hit1) continue;
      ++both;
      EXPECT_NEAR(u1, u2, 1e-9L);
      EXPECT_NEAR(v1, v2, 1e-9L);
    }
  EXPECT_GT(both, 200);
  EXPECT_GT(planeOnly, 0);  // the triangle is smaller than the plane
}

// Two perpendicular faces (a corner along the y axis) send every ray back with its x and z parts
// reversed after exactly two reflections; between parallel plates a ray reflects as often as it
// meets them, up to 16 times, and is lost when a 17th meeting is due.
TEST(Mesh, ReflectsAgainAtEveryFurtherMeeting) {
  const auto corner = MeshOf(Triangles({{{{0, -10, 0}, {10, -10, 0}, {0, 10, 0}}},
                                        {{{10, -10, 0}, {10, 10, 0}, {0, 10, 0}}},
                                        {{{0, -10, 0}, {0, 10, 0}, {0, -10, 10}}},
                                        {{{0, 10, 0}, {0, 10, 10}, {0, -10, 10}}}}),
                             {0, 0, 0}, 1, MeshFlat);
  tcamera cam({0, 0, 10}, {0, 0, -1}, {1, 0, 0}, {0, 0, 0});
  tPlane paper({0, 0, 100}, {0, 0, 1});
  tLightPath path{&cam, corner.get(), &paper, ModeReflection, 1.5L};
  const tVector dirs[] = {{-1, 0, -1}, {-0.3L, 0.25L, -1}, {-2, -0.5L, -1.5L}};
  for (const tVector& dir : dirs) {
    SCOPED_TRACE(double(dir.x));
    tRay ray{dir, {4, 0.5L, 5}};
    ASSERT_GT(corner->Intersect(ray), 0);
    const tVector first = corner->HitPoint;
    ASSERT_TRUE(path.PassHitMirror(ray));
    // The ray leaves from its second meeting, on the other face.
    const auto onFace = [](Real c) { return std::fabs((long double)c) < 1e-12L; };
    EXPECT_NE(onFace(first.x), onFace(first.z));
    EXPECT_EQ(onFace(ray.Start.x), onFace(first.z));
    EXPECT_EQ(onFace(ray.Start.z), onFace(first.x));
    EXPECT_EQ((long double)ray.Dir.x, -dir.x);
    EXPECT_EQ((long double)ray.Dir.y, dir.y);
    EXPECT_EQ((long double)ray.Dir.z, -dir.z);
  }

  // Plates z = 0 and z = 1 from x = -0.5 to x = length; the ray from (0, 0, 0.5) along (1, 0, -1)
  // meets them at x = 0.5, 1.5, 2.5, ...
  struct Case {
    double Length;
    bool Leaves;
  };
  for (const Case c : {Case{15.9, true}, Case{16.9, false}}) {
    SCOPED_TRACE(c.Length);
    const double l = c.Length;
    const auto plates = MeshOf(Triangles({{{{-0.5, -1, 0}, {l, -1, 0}, {l, 1, 0}}},
                                          {{{-0.5, -1, 0}, {l, 1, 0}, {-0.5, 1, 0}}},
                                          {{{-0.5, -1, 1}, {l, 1, 1}, {l, -1, 1}}},
                                          {{{-0.5, -1, 1}, {-0.5, 1, 1}, {l, 1, 1}}}}),
                               {0, 0, 0}, 1, MeshFlat);
    tLightPath between{&cam, plates.get(), &paper, ModeReflection, 1.5L};
    tRay ray{{1, 0, -1}, {0, 0, 0.5L}};
    ASSERT_GT(plates->Intersect(ray), 0);
    EXPECT_EQ(between.PassHitMirror(ray), c.Leaves);
    // Having left, it starts from its 16th meeting, at x = 15.5 on the upper plate.
    if (c.Leaves) {
      EXPECT_NEAR((long double)ray.Start.x, 15.5L, 1e-9L);
      EXPECT_NEAR((long double)ray.Start.z, 1.0L, 1e-9L);
    }
  }
}

// Refraction needs a closed mesh: an open one is refused by name, a closed ball is taken.
TEST(Mesh, RefractsOnlyThroughAClosedMesh) {
  tcamera cam({0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, {0, 0, 0});
  tPlane paper({0, 0, 0}, {0, 0, 1});
  auto open = MeshOf(Tube(16, 2, 1, 0, 2));
  open->Id = 4;
  try {
    tAnamorph a(&cam, open.get(), &paper, Bitmap(8, 8), ModeRefraction, 1.5L);
    ADD_FAILURE() << "accepted";
  } catch (const VarIraError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Netz 4 ist nicht geschlossen und kann kein Licht brechen: Refraktion braucht einen Körper, "
              "dessen Kanten jede an genau zwei Dreiecken liegen.");
  }
  EXPECT_NO_THROW(tAnamorph(&cam, open.get(), &paper, Bitmap(8, 8), ModeReflection, 1.5L));
  auto ball = MeshOf(Ball(8, 16, 1), {0, 0, 1});
  EXPECT_TRUE(ball->EnclosesBody());
  tAnamorph a(&cam, ball.get(), &paper, Bitmap(8, 8), ModeRefraction, 1.5L);
  a.Compute(1);
  int hits = 0;
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j) hits += a.PaperHit[i][j];
  EXPECT_GT(hits, 0);
}

// A file point p goes to Rz·Ry·Rx·(scale·p) + center; right angles are exact.
TEST(Mesh, PlacementScalesRotatesAndMoves) {
  struct Case {
    tVector Rotation;
    tPoint3 Expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1 + 2 * 1, 2 + 2 * 2, 3 + 2 * 3}},
      {{90, 0, 0}, {1 + 2, 2 - 6, 3 + 4}},      // (1, 2, 3) → (1, −3, 2)
      {{0, 90, 0}, {1 + 6, 2 + 4, 3 - 2}},      // → (3, 2, −1)
      {{0, 0, 90}, {1 - 4, 2 + 2, 3 + 6}},      // → (−2, 1, 3)
      {{90, 0, 90}, {1 + 6, 2 + 2, 3 + 4}},     // x first: (1, −3, 2), then z: (3, 1, 2)
      {{-270, 450, 0}, {1 + 4, 2 - 6, 3 - 2}},  // x: (1, −3, 2), then y: (2, −3, −1)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(double(c.Rotation.x) * 1000 + double(c.Rotation.y));
    auto mesh =
        MeshOf(Triangles({{{{1, 2, 3}, {0, 0, 0}, {1, 0, 0}}}}), {1, 2, 3}, 2, MeshSmooth, c.Rotation);
    const tMeshShape* shape = mesh->Shape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Points[0], c.Expected);
    EXPECT_EQ(shape->Points[1], (tPoint3{1, 2, 3}));
  }
}

// The preview of the form's texts takes the numbers of the loaded file, but reads no file while a
// name is typed, even one that exists: the mesh stays as it was until OK.
TEST(Mesh, PreviewReadsNoFile) {
  const std::string ball =
      (std::filesystem::temp_directory_path() / ("varira-preview-" + std::to_string(::getpid()) + ".obj"))
          .string();
  WriteObj(Ball(4, 8, 1), ball);
  tMesh mesh(tMeshModel::Load(ball), {0, 0, 0}, 1, {0, 0, 0}, MeshSmooth);
  const std::string other = ball + ".obj";
  std::filesystem::copy_file(ball, other);
  EXPECT_THROW(mesh.PreviewProperties({other, "0", "0", "0", "2", "0", "0", "0"}, 0), VarIraError);
  EXPECT_EQ(mesh.File(), ball);
  EXPECT_EQ(mesh.Scale, 1);
  mesh.PreviewProperties({ball, "1", "0", "0", "2", "0", "0", "90"}, 1);
  EXPECT_EQ(mesh.Scale, 2);
  EXPECT_EQ(mesh.Center.x, 1);
  EXPECT_EQ(mesh.Rotation.z, 90);
  EXPECT_EQ(mesh.Normals, MeshFlat);
  std::filesystem::remove(ball);
  std::filesystem::remove(other);
}

// Only a closed convex mesh in one piece lets a ray that leaves it outward go without a search; the
// side its triangles' corners turn to does not matter.
TEST(Mesh, ConvexOnlyWhenClosedInOnePieceAndBulgingEverywhere) {
  tMeshData inverted = Ball(6, 12, 1);
  for (tMeshTriangle& t : inverted.Triangles) std::swap(t.P[1], t.P[2]);
  tMeshData dented = Ball(6, 12, 1);
  dented.Points[20] = {dented.Points[20][0] * 0.5, dented.Points[20][1] * 0.5, dented.Points[20][2] * 0.5};
  tMeshData two = Ball(6, 12, 1);
  {
    const tMeshData other = Ball(6, 12, 1);
    const auto offset = std::uint32_t(two.Points.size());
    for (const tMeshPoint& p : other.Points) two.Points.push_back({p[0] + 5, p[1], p[2]});
    for (tMeshTriangle t : other.Triangles) {
      for (auto& p : t.P) p += offset;
      t.N = {-1, -1, -1};
      two.Triangles.push_back(t);
    }
  }
  struct Case {
    const char* What;
    tMeshData Data;
    bool Closed;
    bool Convex;
    int OutwardSign;
  };
  const Case cases[] = {
      {"ball", Ball(6, 12, 1), true, true, 1},         {"ball wound the other way", inverted, true, true, -1},
      {"dented ball", dented, true, false, 1},         {"two balls", two, true, false, 1},
      {"tube", Tube(12, 2, 1, 0, 1), false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const auto model = tMeshModel::FromData(c.Data, "test");
    EXPECT_EQ(model->Closed, c.Closed);
    EXPECT_EQ(model->Convex, c.Convex);
    if (c.Convex) {
      EXPECT_EQ(model->OutwardSign, c.OutwardSign);
    }
  }
}

// The largest scale puts the model's farthest point MaxSceneSize from its centre, rounded down to
// three digits so that the bound reads as typed.
TEST(Mesh, TheLargestScaleFollowsTheModelsReach) {
  struct Case {
    double Reach;  // of the model's farthest corner from the file's origin
    long double Largest;
  };
  const Case cases[] = {{1, 100000}, {0.5, 200000}, {2.5, 40000}, {3, 33300}, {7, 14200}, {3e7, 0.00333L}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Reach);
    const auto model =
        tMeshModel::FromData(Triangles({{{{c.Reach, 0, 0}, {0, c.Reach / 2, 0}, {0, 0, 0}}}}), "test");
    EXPECT_EQ(MaxMeshScale(model.get()), c.Largest);
  }
  EXPECT_EQ(MaxMeshScale(nullptr), 100000);
}

// The form's scale ends at the model's largest scale, its centre at 100000 by magnitude; the scale's
// sign is judged (as stored) after every number is read, its size once the model is known. A
// refusal changes nothing.
TEST(Mesh, TheFormRefusesAScaleOrCentreBeyondTheLargest) {
  struct Case {
    const char* What;
    std::vector<std::string> Typed;  // centre, scale, rotation
    int Field;                       // -1: taken, or a refusal without a field
    std::string Message;
  };
  const Case cases[] = {
      {"the largest scale", {"0", "0", "0", "33300", "0", "0", "0"}, -1, ""},
      {"past it", {"0", "0", "0", "33301", "0", "0", "0"}, 4, "'33301' ist zu groß: höchstens 33300"},
      {"far past it", {"0", "0", "0", "1e30", "0", "0", "0"}, 4, "'1e30' ist zu groß: höchstens 33300"},
      {"too large for a Real",
       {"0", "0", "0", "1e300", "0", "0", "0"},
       4,
       "'1e300' ist zu groß: höchstens 33300"},
      {"negative", {"0", "0", "0", "-1e300", "0", "0", "0"}, -1, "Der Maßstab darf nicht negativ sein."},
      {"0 as stored", {"0", "0", "0", "1e-50", "0", "0", "0"}, -1, "Der Maßstab darf nicht 0 sein."},
      {"a centre past the largest",
       {"1e20", "0", "0", "1", "0", "0", "0"},
       1,
       "'1e20' ist zu groß: höchstens 100000"},
      {"a rotation is bound only by a Real",
       {"0", "0", "0", "1", "0", "0", "1e300"},
       7,
       "'1e300' ist zu groß für einen Gleitkommawert"},
      {"every number before the sign",
       {"0", "0", "0", "0", "0", "0", "x"},
       7,
       "'x' ist kein gültiger Gleitkommawert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    auto mesh = MeshOf(Ball(4, 8, 3), {1, 2, 3}, 2);
    std::vector<std::string> texts{"test"};
    texts.insert(texts.end(), c.Typed.begin(), c.Typed.end());
    try {
      mesh->PreviewProperties(texts, 0);
      EXPECT_EQ(c.Message, "");
      EXPECT_EQ(mesh->Scale, 33300);
      continue;
    } catch (const FieldRangeError& e) {
      EXPECT_EQ(e.Field, c.Field);
      EXPECT_EQ(e.what(), c.Message);
    } catch (const FieldError& e) {
      EXPECT_EQ(e.Field, c.Field);
      EXPECT_EQ(e.what(), c.Message);
    } catch (const FieldOverflowError& e) {
      EXPECT_EQ(e.Field, c.Field);
      EXPECT_EQ(e.what(), c.Message);
    } catch (const VarIraError& e) {
      EXPECT_EQ(c.Field, -1);
      EXPECT_EQ(e.what(), c.Message);
    }
    EXPECT_EQ(mesh->Scale, 2);
    EXPECT_EQ(mesh->Center.x, 1);
  }
}
