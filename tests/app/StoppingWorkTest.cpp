// Long work in the window: the progress window shows as the work starts, lets events in while it
// runs, and its "Abbrechen" stops computing or painting with the scene and the previous drawing
// exactly as they were.
#include "forms/DrawingOptionsDialog.h"
#include "forms/OutputWindow.h"
#include "support/AnamorphosisDialogFixture.h"
#include "support/SamePixels.h"

#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {
using Strings = std::vector<std::string>;

class StoppingWorkTest : public AnaFormFixture {
protected:
  // What the progress window looked like when the event loop first ran during the work.
  struct Seen {
    bool Ran = false;
    bool Visible = false;
    bool ComputedYet = false;
  };

  // Once the work lets events in: note the window, then press "Abbrechen" when cancel is true.
  void DuringTheWork(tAnamorph* ana, bool cancel) {
    QTimer::singleShot(0, Done, [this, ana, cancel] {
      SeenThen = {true, Done->isVisible(), !ana->OutOfDate()};
      if (cancel) Done->Abbrechen->click();
    });
  }

  // The lattices and pixel size of the anamorphosis.
  static std::vector<long double> Result(const tAnamorph& ana) {
    std::vector<long double> values{ana.PixelSize};
    for (int i = 0; i <= ana.Picture.Width(); ++i)
      for (int j = 0; j <= ana.Picture.Height(); ++j)
        values.insert(values.end(), {ana.PaperHit[i][j] ? 1.0L : 0.0L, ana.PaperU[i][j], ana.PaperV[i][j]});
    return values;
  }

  Seen SeenThen;
};

}  // namespace

TEST_F(StoppingWorkTest, TheProgressWindowHasAnAbbrechenButton) {
  EXPECT_EQ(Done->size(), QSize(290, 59));
  EXPECT_EQ(Done->ProgressBar1->geometry(), QRect(0, 0, 290, 18));
  EXPECT_EQ(Done->Abbrechen->text().toStdString(), "Abbrechen");
  EXPECT_EQ(Done->Abbrechen->geometry(), QRect(107, 26, 75, 25));
  EXPECT_EQ(Done->windowModality(), Qt::ApplicationModal);
  // Escape is "Abbrechen" here too.
  Done->Start();
  EXPECT_FALSE(Done->CancelRequested());
  QTest::keyClick(Done, Qt::Key_Escape);
  EXPECT_TRUE(Done->CancelRequested());
  Done->Finish();
  Done->Start();  // a new piece of work starts afresh
  EXPECT_FALSE(Done->CancelRequested());
  Done->Finish();
}

TEST_F(StoppingWorkTest, TheWindowShowsWhileTheComputationRuns) {
  tAnamorph* ana = MakeAnamorph(Ball);
  ASSERT_NE(ana, nullptr);
  DuringTheWork(ana, false);
  Trigger("Zeichnen1");
  EXPECT_TRUE(SeenThen.Ran);  // events came in during the work
  EXPECT_TRUE(SeenThen.Visible);
  EXPECT_FALSE(SeenThen.ComputedYet);
  EXPECT_TRUE(ana->Computed);
  EXPECT_FALSE(Done->isVisible());
}

TEST_F(StoppingWorkTest, AbbrechenWhileComputingKeepsTheScene) {
  tAnamorph* ana = MakeAnamorph(Ball);
  ASSERT_NE(ana, nullptr);
  Trigger("Zeichnen1");
  ASSERT_TRUE(ana->Computed);
  TZeichnenOpt* const options = ZeichnenOpt;
  options->hide();
  const std::vector<long double> before = Result(*ana);
  // The camera moves: the next "Zeichnen" computes anew, and is stopped.
  Camera->Eye.x = 0.5L;
  Camera->Modified = true;
  DuringTheWork(ana, true);
  Trigger("Zeichnen1");
  EXPECT_TRUE(SeenThen.Ran);
  EXPECT_TRUE(Messages.empty());  // stopping is not an error
  EXPECT_FALSE(Done->isVisible());
  EXPECT_EQ(Result(*ana), before);
  EXPECT_TRUE(Camera->Modified);
  EXPECT_TRUE(ana->OutOfDate());
  EXPECT_EQ(ZeichnenOpt, options);  // no drawing options for a computation that did not end
  EXPECT_FALSE(options->isVisible());

  // Not stopped, the same command computes the new result.
  Trigger("Zeichnen1");
  EXPECT_FALSE(ana->OutOfDate());
  EXPECT_NE(Result(*ana), before);
}

TEST_F(StoppingWorkTest, AbbrechenWhilePaintingKeepsThePreviousDrawing) {
  tAnamorph* ana = MakeAnamorph(Ball);
  ASSERT_NE(ana, nullptr);
  Trigger("Zeichnen1");
  ZeichnenOpt->PainterKind->setCurrentIndex(1);
  ZeichnenOpt->OK->click();
  const QPointer<TAusgabe> drawn = ZeichnenOpt->Output.get();
  ASSERT_NE(drawn, nullptr);
  const Bitmap drawing = drawn->Image->Picture;
  const QRect place = drawn->geometry();
  Messages.clear();

  for (int painter = 0; painter < 3; ++painter) {
    SCOPED_TRACE(painter);
    Trigger("Zeichnen1");
    ZeichnenOpt->PainterKind->setCurrentIndex(painter);
    ZeichnenOpt->ResVal->setText("150");
    DuringTheWork(ana, true);
    ZeichnenOpt->OK->click();
    EXPECT_TRUE(SeenThen.Ran);
    EXPECT_TRUE(Messages.empty());  // neither an error nor the size of a drawing
    EXPECT_FALSE(Done->isVisible());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(ZeichnenOpt->Output.get(), drawn.data());
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_EQ(drawn->geometry(), place);
    EXPECT_TRUE(SamePixels(drawn->Image->Picture, drawing));
  }
}
