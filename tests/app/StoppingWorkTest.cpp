// Long work in the window: the progress window shows as the work starts, lets events in while it
// runs, and its "Abbrechen" stops computing or painting with the scene and the previous drawing
// exactly as they were.
#include "forms/DrawingOptionsDialog.h"
#include "forms/OutputWindow.h"
#include "support/AnamorphosisDialogFixture.h"
#include "support/SamePixels.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>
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
    std::string Activity;  // what the window says it is doing
  };

  // Once the work lets events in: note the window, then press "Abbrechen" when cancel is true.
  void DuringTheWork(tAnamorph* ana, bool cancel) {
    QTimer::singleShot(0, Done, [this, ana, cancel] {
      SeenThen = {true, Done->isVisible(), !ana->OutOfDate(), Done->ProgressBar1->text().toStdString()};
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
  // Not modal for the toolkit, which would drop the main window's close request during the work;
  // the window keeps other input away itself (OnlyTheProgressWindowTakesInputDuringTheWork).
  EXPECT_EQ(Done->windowModality(), Qt::NonModal);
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
  EXPECT_EQ(SeenThen.Activity, "Berechnen der Lichtwege …");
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
    EXPECT_EQ(SeenThen.Activity, "Zeichnen …");
    EXPECT_TRUE(Messages.empty());  // neither an error nor the size of a drawing
    EXPECT_FALSE(Done->isVisible());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(ZeichnenOpt->Output.get(), drawn.data());
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_EQ(drawn->geometry(), place);
    EXPECT_TRUE(SamePixels(drawn->Image->Picture, drawing));
  }
}

// While the work runs, a click in the scene or a menu's key changes nothing; "Abbrechen" is
// clicked as ever.
TEST_F(StoppingWorkTest, OnlyTheProgressWindowTakesInputDuringTheWork) {
  tAnamorph* ana = MakeAnamorph(Ball);
  ASSERT_NE(ana, nullptr);
  SceneView->Selected = Ball;
  bool ran = false;
  QTimer::singleShot(0, Done, [&] {
    ran = true;
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    QTest::mouseClick(VarIra->Image1, Qt::LeftButton, {}, QPoint(5, 193));  // the floor's trace
    EXPECT_EQ(SceneView->Selected, Ball);
    QTest::mouseClick(Done->Abbrechen, Qt::LeftButton);
    EXPECT_TRUE(Done->CancelRequested());
  });
  Trigger("Zeichnen1");
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ana->OutOfDate());  // stopped
  EXPECT_TRUE(Messages.empty());
  // Afterwards the scene takes clicks again.
  QTest::mouseClick(VarIra->Image1, Qt::LeftButton, {}, QPoint(5, 193));
  EXPECT_EQ(SceneView->Selected, Floor);
}

// A close request during the work stops the work; the window then closes as usual, with the
// question about unsaved changes: "Nein" ends the program, "Abbrechen" keeps it, and the next
// work runs to its end.
TEST_F(StoppingWorkTest, ClosingDuringTheWorkStopsItAndThenCloses) {
  struct Case {
    const char* name;
    bool painting;  // else computing
    DialogAnswer answer;
  };
  const Case cases[] = {
      {"computing, Nein", false, DialogAnswer::No},
      {"painting, Nein", true, DialogAnswer::No},
      {"computing, Abbrechen", false, DialogAnswer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    tAnamorph* ana = MakeAnamorph(Ball);
    ASSERT_NE(ana, nullptr);
    if (c.painting) {
      Trigger("Zeichnen1");
      ZeichnenOpt->PainterKind->setCurrentIndex(1);
      ZeichnenOpt->ResVal->setText("150");
    }
    Dialogs().YesNoCancel = [&](const std::string& text) {
      Questions.push_back(text);
      return c.answer;
    };
    QObject calls;
    bool workSeen = false;
    QTimer::singleShot(0, &calls, [&] {
      QTimer::singleShot(0, Done, [&] {
        workSeen = Done->isVisible();
        VarIra->close();  // as the window's close button
        EXPECT_TRUE(VarIra->isVisible());
        EXPECT_TRUE(Questions.empty());  // not yet: the work stops first
      });
      if (c.painting) {
        ZeichnenOpt->OK->click();
      } else {
        Trigger("Zeichnen1");
      }
      EXPECT_FALSE(Done->isVisible());
      if (!c.painting) {
        EXPECT_TRUE(ana->OutOfDate());
      }
      // Once the window has closed or stayed, the loop ends with another code.
      QTimer::singleShot(0, &calls, [] {
        if (VarIra->isVisible()) QCoreApplication::exit(1);
      });
    });
    const int code = QApplication::exec();
    EXPECT_TRUE(workSeen);
    EXPECT_EQ(Questions.size(), 1u);
    EXPECT_TRUE(Messages.empty());  // neither an error nor the size of a drawing
    if (c.answer == DialogAnswer::No) {
      EXPECT_EQ(code, 0);
      EXPECT_FALSE(VarIra->isVisible());
      EXPECT_EQ(SceneView, nullptr);
    } else {
      EXPECT_EQ(code, 1);
      ASSERT_TRUE(VarIra->isVisible());
      Trigger("Zeichnen1");
      EXPECT_FALSE(ana->OutOfDate());
      EXPECT_TRUE(ZeichnenOpt->isVisible());
    }
    Questions.clear();
  }
}
