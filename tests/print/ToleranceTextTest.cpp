// The tolerance in words: the summary and the print's line, from hand-made values.
#include "print/ToleranceText.h"

#include <gtest/gtest.h>

namespace {
// The design's tolerance in the headers' example.
tTolerance Example() {
  tTolerance t;
  // One decimal keeps these bounds apart in the summary (−2,1 … +2,4), while the print's line
  // rounds them to whole centimetres, where both become 2 and merge into ±2.
  t.SidewaysCm = {-2.1, 2.4};
  t.HeightCm = {-3.0, 1.8};
  t.DistanceCm = {-6.2, 9.4};
  t.EyesVerticalArcmin = 4.4;
  t.HasMirror = true;
  t.MirrorSidewaysMm = {-4.2, 3.8};
  t.MirrorTowardsMm = {-3, 5};
  t.EyeAbovePaperCm = 14;
  t.EyeBeforeMirrorCm = 25;
  return t;
}

TEST(ToleranceTextTest, SummaryWritesEachIntervalByItsRule) {
  struct tCase {
    const char* Name;
    // A plain function pointer, so the lambdas capture nothing; each edits a fresh Example(), and
    // fields it leaves alone appear in Expected with the example's values.
    void (*Change)(tTolerance&);
    const char* Expected;
  };
  const tCase cases[] = {
      {"example", [](tTolerance&) {},
       "Seitlich −2,1 … +2,4 cm, Höhe −3,0 … +1,8 cm, Abstand −6 … +9 cm; beide Augen: 4′ senkrecht; "
       "Spiegel: seitlich ±4 mm, zum Auge −3 … +5 mm"},
      {"halves away from zero, ± when both round alike",
       [](tTolerance& t) {
         // Exact binary halves: both round outward to 2,3 and so share one ±.
         t.SidewaysCm = {-2.25, 2.25};
         // −0.04 rounds to zero and must lose its minus sign: 0,0, not −0,0.
         t.HeightCm = {-0.04, 0.96};
         // Precision goes by each bound's own size: −12.5 becomes the whole number −13, but 0.45
         // keeps a decimal as 0,5.
         t.DistanceCm = {-12.5, 0.45};
         t.EyesVerticalArcmin = 0.34;
       },
       "Seitlich ±2,3 cm, Höhe 0,0 … +1,0 cm, Abstand −13 … +0,5 cm; beide Augen: 0,3′ senkrecht; "
       "Spiegel: seitlich ±4 mm, zum Auge −3 … +5 mm"},
      {"bounds at the search's limit",
       [](tTolerance& t) {
         t.SidewaysCm = {-MaxEyeOffsetCm, MaxEyeOffsetCm};
         // Only the bound that reaches the limit gets "über"; the other keeps its number.
         t.HeightCm = {-1.2, MaxEyeOffsetCm};
         t.DistanceCm = {-MaxEyeOffsetCm, 9.6};
         t.MirrorTowardsMm = {-MaxMirrorShiftMm, MaxMirrorShiftMm};
       },
       "Seitlich über ±50 cm, Höhe −1,2 … über +50 cm, Abstand über −50 … +10 cm; beide Augen: 4′ "
       "senkrecht; Spiegel: seitlich ±4 mm, zum Auge über ±50 mm"},
      {"a solid mirror's size, nothing seen by the eyes",
       [](tTolerance& t) {
         t.MirrorSizePercent = tInterval{-2.4, 3.5};
         // An infinite angle is written as "nicht messbar" instead of a number.
         t.EyesVerticalArcmin = INFINITY;
         t.MirrorSidewaysMm = {0, 0};
       },
       "Seitlich −2,1 … +2,4 cm, Höhe −3,0 … +1,8 cm, Abstand −6 … +9 cm; beide Augen: nicht messbar; "
       "Spiegel: seitlich ±0,0 mm, zum Auge −3 … +5 mm, Größe −2 … +4 %"},
      {"no mirror", [](tTolerance& t) { t.HasMirror = false; },
       "Seitlich −2,1 … +2,4 cm, Höhe −3,0 … +1,8 cm, Abstand −6 … +9 cm; beide Augen: 4′ senkrecht"},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tTolerance t = Example();
    c.Change(t);
    EXPECT_EQ(ToleranceSummary(t), c.Expected);
  }
}

TEST(ToleranceTextTest, PrintLineWritesThePlaceAndTheEyesRoom) {
  struct tCase {
    const char* Name;
    void (*Change)(tTolerance&);
    const char* Expected;
  };
  const tCase cases[] = {
      {"example", [](tTolerance&) {},
       "Augpunkt: 25,0 cm vor der Spiegelmitte, 14,0 cm über dem Papier · Spielraum seitlich ±2 cm, "
       "Höhe −3/+2 cm"},
      {"no mirror's centre, small and rounded room",
       [](tTolerance& t) {
         t.EyeBeforeMirrorCm.reset();
         t.EyeAbovePaperCm = 8.25;
         // Below 1 cm a decimal is kept, so −0.44 and 0.5 stay distinct as −0,4/+0,5.
         t.SidewaysCm = {-0.44, 0.5};
         t.HeightCm = {-2.5, 2.4};
       },
       "Augpunkt: 8,3 cm über dem Papier · Spielraum seitlich −0,4/+0,5 cm, Höhe −3/+2 cm"},
      {"an eye below the paper's level, room at the limit",
       [](tTolerance& t) {
         // Place values carry a minus sign when negative but no plus when positive, and one
         // decimal at every size here: −1.04 gives −1,0, 25 gives 25,0.
         t.EyeBeforeMirrorCm = -1.04;
         t.EyeAbovePaperCm = -0.5;
         t.SidewaysCm = {-MaxEyeOffsetCm, 3};
       },
       "Augpunkt: −1,0 cm vor der Spiegelmitte, −0,5 cm über dem Papier · Spielraum seitlich über −50/+3 cm, "
       "Höhe −3/+2 cm"},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tTolerance t = Example();
    c.Change(t);
    EXPECT_EQ(TolerancePrintLine(t), c.Expected);
  }
}
}  // namespace
