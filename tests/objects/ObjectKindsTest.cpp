// The table of object kinds: its rows agree with the objects they make and with the refusals of
// the roles, and every kind copies itself for the threads.
#include "objects/ObjectKinds.h"

#include "objects/Sphere.h"
#include "support/ObjectFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace objfix;

namespace {
bool SameBits(const tVector& a, const tVector& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// A row's code, word and menu object belong together, and no two rows share a code or a word.
TEST(ObjectKinds, EachRowMakesAnObjectOfItsKind) {
  std::set<std::int32_t> codes;
  std::set<std::string> words;
  for (const tObjectKind& row : ObjectKinds()) {
    SCOPED_TRACE(row.Word);
    EXPECT_TRUE(codes.insert(row.Kind).second);
    EXPECT_TRUE(words.insert(row.Word).second);
    EXPECT_NE(row.Kind, KindAnamorph);
    EXPECT_EQ(ObjectKindOf(row.Kind), &row);
    EXPECT_EQ(std::string(KindWord(row.Kind)), row.Word);
    EXPECT_EQ(NewDefaultObject(row.Kind)->Kind, row.Kind);
  }
  EXPECT_EQ(KindWord(KindAnamorph), nullptr);
  EXPECT_THROW(NewDefaultObject(KindAnamorph), AbstractError);
}

// The refusal of a role names exactly the kinds that can take it.
TEST(ObjectKinds, RefusalsNameTheKindsThatTakeTheRole) {
  for (const AnaRole role : {AnaRole::Camera, AnaRole::Mirror, AnaRole::Paper}) {
    const std::string refusal = RoleRefusal(role);
    for (const tObjectKind& row : ObjectKinds()) {
      SCOPED_TRACE(refusal + " / " + row.Word);
      EXPECT_EQ(refusal.find(row.Word) != std::string::npos, row.Plays(role));
      EXPECT_EQ(KindPlays(row.Kind, role), row.Plays(role));
    }
    EXPECT_FALSE(KindPlays(KindAnamorph, role));
  }
}

// Each role's refusal as the table builds it, and as a table with a kind added, one taken away or
// a single kind of its own would build it: the words in their places, "und" before the last, and
// a single kind with its article.
TEST(ObjectKinds, RefusalsAreBuiltFromTheTable) {
  std::vector<tObjectKind> more(ObjectKinds().begin(), ObjectKinds().end());
  more.push_back({99, "Torus", "ein", {.Mirror = 3, .Paper = 3}, nullptr});
  const std::vector<tObjectKind> lessPaper(ObjectKinds().begin(), ObjectKinds().begin() + 1);
  const std::vector<tObjectKind> twoCameras = {{KindCamera, "Kamera", "eine", {.Camera = 2}, nullptr},
                                               {98, "Lochkamera", "eine", {.Camera = 1}, nullptr}};
  struct Refusal {
    AnaRole Role;
    std::span<const tObjectKind> Kinds;
    std::string Text;
  };
  const Refusal refusals[] = {
      {AnaRole::Camera, ObjectKinds(), "Als Kamera eignet sich nur eine Kamera."},
      {AnaRole::Mirror, ObjectKinds(),
       "Als Spiegel eignen sich nur Kugel, Zylinder, Kegel, Ellipsoid, Netz und Ebene."},
      {AnaRole::Paper, ObjectKinds(), "Als Papier eignen sich nur Ebene und Zylinder."},
      {AnaRole::Mirror, more,
       "Als Spiegel eignen sich nur Kugel, Zylinder, Kegel, Torus, Ellipsoid, Netz und Ebene."},
      {AnaRole::Paper, more, "Als Papier eignen sich nur Ebene, Zylinder und Torus."},
      {AnaRole::Paper, lessPaper, "Als Papier eignet sich nur ein Zylinder."},
      {AnaRole::Camera, twoCameras, "Als Kamera eignen sich nur Lochkamera und Kamera."},
  };
  for (const Refusal& r : refusals) EXPECT_EQ(RoleRefusalAmong(r.Role, r.Kinds), r.Text);
  for (const AnaRole role : {AnaRole::Camera, AnaRole::Mirror, AnaRole::Paper})
    EXPECT_EQ(RoleRefusal(role), RoleRefusalAmong(role, ObjectKinds()));
}

class CloneTest : public ViewOptTest {};

// Every kind's copy is of its own class with the same fields (it draws the same pixels and meets a
// ray at the same point), keeps its last hit to itself, and belongs to no scene list.
TEST_F(CloneTest, EveryKindGivesAnEqualIndependentCopy) {
  const tRay ray{{0.3L, -6, 0.2L}, {0.05L, 1, 0.1L}};
  for (const tObjectKind& row : ObjectKinds()) {
    SCOPED_TRACE(row.Word);
    const std::unique_ptr<tRayObject> obj = row.NewDefault();
    tRayObject neighbour;
    obj->Id = 7;
    obj->Modified = true;
    obj->ViewOpt = &Opt;
    obj->Prev = obj->Next = &neighbour;
    const std::unique_ptr<tRayObject> copy = obj->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typeid(*copy), typeid(*obj));
    EXPECT_EQ(copy->Kind, row.Kind);
    EXPECT_EQ(copy->Id, 7);
    EXPECT_TRUE(copy->Modified);
    EXPECT_EQ(copy->Prev, nullptr);
    EXPECT_EQ(copy->Next, nullptr);

    Clear();
    obj->Draw();
    const Bitmap drawn = Image;
    Clear();
    copy->Draw();
    EXPECT_TRUE(SamePixels(Image, drawn));

    if (row.Roles.Camera) continue;  // a camera meets no ray
    const tVector before = obj->HitPoint;
    const std::int32_t hits = copy->Intersect(ray);
    EXPECT_TRUE(SameBits(obj->HitPoint, before));
    EXPECT_EQ(obj->Intersect(ray), hits);
    EXPECT_TRUE(SameBits(obj->HitPoint, copy->HitPoint));
    EXPECT_TRUE(SameBits(obj->HitNormal, copy->HitNormal));
  }
  // A class of its own that does not clone itself is not cut down to its base.
  struct OwnSphere : tSphere {
    using tSphere::tSphere;
  };
  EXPECT_THROW(OwnSphere(NullVec, 1).Clone(), AbstractError);
}
