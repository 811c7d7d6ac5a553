// The marks on a print: the mirror's footprint, the viewing direction and the scale bar, in pixels.
#include "print/Marks.h"

#include "objects/Cylinder.h"
#include "painting/PainterChoice.h"
#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using namespace paintfix;

// A cylinder of radius 1 standing at the paper's origin, the eye at (0, −8, 4), on a sheet of
// 10 × 10 cm from (−5, −5) at 300 DPI: the footprint's centre is pixel (591, 590).
class MarksTest : public ::testing::Test {
protected:
  MarksTest() : Sheet(MakeSheet({10, 10}, {-5, -5}, 300)), Frame(SheetFrame(Sheet, ScaleForDpi(300))) {
    Ana.Mirror = &Mirror;
    Image.SetSize(Frame.Width, Frame.Height);
  }
  void Draw() { DrawMarks(Image.GetCanvas(), Frame, Ana, MirrorFootprint(Ana)); }
  bool Black(int x, int y) const { return Image.Pixel(x, y) == clBlack; }

  tcamera Camera{tVector{0, -8, 4}, tVector{0, 1, -0.4L}, XAxis, NullVec};
  tPlane Paper{NullVec, ZAxis};
  tCyl Mirror{NullVec, 1};
  tAnamorph Ana{&Camera, nullptr, &Paper, Bitmap(2, 2), ModeReflection, 1.0L};
  tSheet Sheet;
  tPixelFrame Frame;
  Bitmap Image;
};

TEST_F(MarksTest, FootprintOfACylinderOfRadius1At300Dpi) {
  const auto f = MirrorFootprint(Ana);
  ASSERT_TRUE(f);
  // 1 cm at 300 / 2.54 pixels per cm.
  EXPECT_NEAR(double(f->HalfWidth() * Frame.Scale), 118.11, 0.005);
  EXPECT_NEAR(double(Frame.X(f->Center.U)), 591, 1e-9);
  EXPECT_NEAR(double(Frame.Y(f->Center.V)), 590, 1e-9);
  // The line is 0.3 mm: 3.54 pixels, so the pixels within 1.77 of radius 118.11 are black.
  EXPECT_NEAR(double(HalfLinePixels(Frame)), 1.7717, 1e-4);

  Draw();
  // Right, left and up from the centre (the arrow runs down, toward the eye at v = −8).
  const int dirs[3][2] = {{1, 0}, {-1, 0}, {0, -1}};
  for (const auto& d : dirs) {
    SCOPED_TRACE(std::to_string(d[0]) + "," + std::to_string(d[1]));
    for (int r = 110; r <= 125; ++r)
      EXPECT_EQ(Black(591 + d[0] * r, 590 + d[1] * r), r >= 117 && r <= 119) << "r = " << r;
  }
  // The cross at the centre, 0.3 cm (35 pixels) to each side.
  EXPECT_TRUE(Black(591, 590));
  EXPECT_TRUE(Black(591 + 35, 590));
  EXPECT_TRUE(Black(591, 590 - 35));
  EXPECT_FALSE(Black(591 + 50, 590));
  EXPECT_FALSE(Black(591, 590 - 50));
  // The arrow: down from the centre past the outline (1 + 2 cm, to row 590 + 354), not upward.
  EXPECT_TRUE(Black(591, 590 + 200));
  EXPECT_TRUE(Black(591, 590 + 350));
  EXPECT_FALSE(Black(591, 590 + 360));
}

// 5 cm from 1 cm in from the lower-left corner: x 117.6 to 708.2 in row 1062.4, a tick every cm.
TEST_F(MarksTest, ScaleBarIsFiveCentimetres) {
  Ana.Mirror = nullptr;  // only the bar
  Draw();
  std::vector<int> bar;
  for (int x = 0; x < Frame.Width; ++x)
    if (Black(x, 1062)) bar.push_back(x);
  ASSERT_FALSE(bar.empty());
  EXPECT_EQ(bar.front(), 116);  // ceil(117.61 − 1.77)
  EXPECT_EQ(bar.back(), 709);   // floor(708.16 + 1.77)
  EXPECT_EQ(int(bar.size()), 709 - 116 + 1);
  // Above the bar only the ticks: six runs, each about one line wide, one centimetre apart.
  std::vector<int> starts;
  for (int x = 0; x < Frame.Width; ++x)
    if (Black(x, 1062 - 20) && !Black(x - 1, 1062 - 20)) starts.push_back(x);
  ASSERT_EQ(starts.size(), 6u);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(starts[k], 117.61 + k * 118.11 - 1.77, 1.0);
  // Nothing else on the sheet: every black pixel lies within the bar and its end ticks (0.4 cm,
  // 47.2 pixels up).
  for (int y = 0; y < Frame.Height; ++y)
    for (int x = 0; x < Frame.Width; ++x)
      if (Black(x, y)) {
        ASSERT_TRUE(x >= 116 && x <= 709 && y >= 1062 - 49 && y <= 1064) << x << "," << y;
      }
}

// On a cylinder paper only the scale bar.
TEST_F(MarksTest, CylinderPaperGetsOnlyTheBar) {
  tCyl paper{NullVec, 3};
  tAnamorph onCylinder{&Camera, nullptr, &paper, Bitmap(2, 2), ModeReflection, 1.0L};
  onCylinder.Mirror = &Mirror;
  DrawMarks(Image.GetCanvas(), Frame, onCylinder, MirrorFootprint(onCylinder));
  EXPECT_FALSE(Black(591 + 118, 590));
  EXPECT_FALSE(Black(591, 590));
  EXPECT_TRUE(Black(400, 1062));
}

}  // namespace
