// The drawing options and the output window, in the real forms.
#include "anamorphosis/Anamorphosis.h"
#include "formats/BmpFile.h"
#include "formats/PictureFile.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/FormKit.h"
#include "forms/OutputWindow.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "support/MainWindowFixture.h"
#include "support/ReadAll.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {
// A scene with an anamorphosis whose lattice the test fills by hand, and a fresh drawing options
// form for it.
class DrawingOptionsTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Camera = new tcamera(NullVec, YAxis, XAxis, NullVec);
    Paper = new tPlane(NullVec, ZAxis);
    SceneView->Add(Camera);
    SceneView->Add(Paper);
    // Cell (i, 0) shows picture pixel (i, 1), the bottom row.
    Bitmap picture(3, 2);
    picture.SetPixel(0, 1, 0x0000FF);
    picture.SetPixel(1, 1, 0x00FF00);
    Ana = new tAnamorph(Camera, nullptr, Paper, picture, ModeReflection, 1.0L);
    SceneView->CurrentAna = Ana;
    SceneView->Add(Ana);
    // u = 5·i, v = 5·j − 2: the measured points (i < 3, j < 2) span u 0 to 10 and v −2 to 3.
    for (int i = 0; i <= 3; ++i)
      for (int j = 0; j <= 2; ++j) Place(i, j, 5 * i, 5 * j - 2);
    Ana->Computed = true;
    Form = std::make_unique<TZeichnenOpt>();
    Form->SetSource(*SceneView, Ana);
    Form->show();
    Dir = fs::temp_directory_path() / ("varira-drawing-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
  }
  void TearDown() override {
    Form.reset();
    fs::remove_all(Dir);
    FormFixture::TearDown();
  }

  void Place(int i, int j, long double u, long double v) {
    Ana->PaperHit[i][j] = true;
    Ana->PaperU[i][j] = u;
    Ana->PaperV[i][j] = v;
  }
  void Choose(int painter, const char* resolution) {
    Form->PainterKind->setCurrentIndex(painter);
    Form->ResVal->setText(resolution);
  }

  tcamera* Camera = nullptr;
  tPlane* Paper = nullptr;
  tAnamorph* Ana = nullptr;
  std::unique_ptr<TZeichnenOpt> Form;
  fs::path Dir;
};
}  // namespace

TEST_F(DrawingOptionsTest, StartsAsTheFormIsLaidOut) {
  EXPECT_EQ(Form->windowTitle(), "ZeichnenOpt");
  EXPECT_EQ(Form->PainterKind->currentIndex(), -1);
  EXPECT_EQ(Form->PainterKind->placeholderText(), "Zeichen-Algorithmus");
  ASSERT_EQ(Form->PainterKind->count(), 3);
  EXPECT_EQ(Form->PainterKind->itemText(0), "Plasma");
  EXPECT_EQ(Form->PainterKind->itemText(1), "Rechteck");
  EXPECT_EQ(Form->PainterKind->itemText(2), "Punkt");
  EXPECT_EQ(Form->ResVal->text(), "72");
  EXPECT_EQ(Form->findChild<QLabel*>("Res")->text(), "Auflösung:");
}

TEST_F(DrawingOptionsTest, RectangleAt72GivesTheSizedWindowAndTheMessage) {
  Choose(1, "72");
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(Form->Output->isVisible());
  const Bitmap& drawing = Form->Output->Image->Picture;
  EXPECT_EQ(drawing.Width(), 283);
  EXPECT_EQ(drawing.Height(), 142);
  EXPECT_EQ(Form->Output->Image->width(), 283);
  EXPECT_EQ(Form->Output->Image->height(), 142);
  EXPECT_EQ(Form->Output->Scroller->viewport()->width(), 283);
  EXPECT_EQ(drawing.Pixel(10, 70), TColor(0x0000FF));   // the first cell
  EXPECT_EQ(drawing.Pixel(270, 70), TColor(0x00FF00));  // the second
  EXPECT_EQ(drawing.DotsPerInch, 72);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Breite 10 cm\rHöhe 5 cm"}));
}

TEST_F(DrawingOptionsTest, NumbersInTheUsersFormat) {
  Place(2, 0, 12.5L, -2);
  Place(2, 1, 12.5L, 3);
  Choose(2, "150,5");
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  EXPECT_EQ(Form->Output->Image->Picture.DotsPerInch, 150.5);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Breite 12,5 cm\rHöhe 5 cm"}));
}

TEST_F(DrawingOptionsTest, RefusalsLeaveTheFormOpenAndMakeNothing) {
  struct Case {
    int painter;
    const char* resolution;
    const char* message;  // none: nothing happens
  };
  const Case cases[] = {
      {-1, "72", "Bitte als Zeichen-Algorithmus \"Plasma\", \"Rechteck\" oder \"Punkt\" wählen."},
      {1, "zwei", "Auflösung: 'zwei' ist kein gültiger Gleitkommawert"},
      {1, "1e300", "Auflösung: '1e300' ist zu groß für einen Gleitkommawert"},
      {1, "0", "Die Auflösung muss größer als 0 sein."},
      {1, "-72", "Die Auflösung muss größer als 0 sein."},
      {1, "1000000", "Die Zeichnung wäre mit 3937008 × 1968504 Pixeln zu groß."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resolution);
    Messages.clear();
    Choose(c.painter, c.resolution);
    Form->OK->click();
    EXPECT_EQ(Form->Output, nullptr);
    EXPECT_TRUE(Form->isVisible());
    if (c.message) EXPECT_EQ(Messages, (std::vector<std::string>{c.message}));
    else EXPECT_TRUE(Messages.empty());
  }
  // A number now makes the drawing.
  Choose(0, "72");
  Form->OK->click();
  EXPECT_NE(Form->Output, nullptr);
}

TEST_F(DrawingOptionsTest, AbbrechenOnlyHides) {
  Form->Abbrechen->click();
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->Output, nullptr);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(DrawingOptionsTest, DeletedAnamorphosisIsNeverDrawn) {
  Trigger("Anamorphose2");  // "Löschen" → "Anamorphose"
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->Source, nullptr);
  Choose(1, "72");
  Form->OK->click();
  EXPECT_EQ(Form->Output, nullptr);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(DrawingOptionsTest, StaleLatticesAreComputedAgain) {
  // A picture brought in after the computation: the scene marks the anamorphosis out of date.
  Bitmap picture(3, 2);
  Ana->SetPicture(picture);
  Camera->Modified = true;
  SceneView->Redraw();
  Choose(2, "72");
  Form->OK->click();
  EXPECT_TRUE(Ana->Computed);
  EXPECT_FALSE(Camera->Modified);
}

TEST_F(DrawingOptionsTest, SpeichernWritesABitmapUnderAnyName) {
  Choose(1, "72");
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  const fs::path target = Dir / "drawing.emf";
  Dialogs().SaveFile = [&](const std::string&) { return std::optional<std::string>(target.string()); };
  Form->Output->Speichern1->trigger();
  const Bitmap saved = LoadBmpFile(target.string());
  EXPECT_EQ(saved.Width(), 283);
  EXPECT_EQ(saved.Height(), 142);
  EXPECT_NEAR(saved.DotsPerInch, 72, 0.02);  // 2835 pixels per metre
  EXPECT_EQ(saved.Pixel(10, 70), TColor(0x0000FF));

  // Saving over a file asks first; "no" keeps the file as it was.
  std::ofstream(Dir / "old.bmp") << "keep me";
  std::vector<std::string> asked;
  Dialogs().Confirm = [&](const std::string& text) {
    asked.push_back(text);
    return false;
  };
  Dialogs().SaveFile = [&](const std::string&) {
    return std::optional<std::string>((Dir / "old.bmp").string());
  };
  Form->Output->Speichern1->trigger();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(ReadAll(Dir / "old.bmp"), "keep me");

  // "SVG-Vektorgrafik": the drawing as lines, of the drawing's size (283 × 142 pixels at 72 DPI).
  Dialogs().SaveFile = [&](const std::string&) {
    return std::optional<std::string>((Dir / "lines.svg").string());
  };
  Form->Output->Speichern1->trigger();
  const std::string svg = ReadAll(Dir / "lines.svg");
  EXPECT_NE(svg.find(R"(width="9.983611cm" height="5.009444cm")"), std::string::npos) << svg.substr(0, 300);
  EXPECT_EQ(svg.find("<image"), std::string::npos);

  // Cancelling writes nothing and says nothing.
  Dialogs().SaveFile = [](const std::string&) { return std::optional<std::string>(); };
  Form->Output->Speichern1->trigger();
  EXPECT_EQ(Messages.size(), 1u);  // only the size message of the drawing
}

// A drawing larger than the output window shows is offered to be saved straight into a file,
// painted band by band: the same pixels as the window would show.
TEST_F(DrawingOptionsTest, ADrawingTooLargeForTheWindowGoesIntoAFile) {
  Choose(1, "72");
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  const Bitmap shown = Form->Output->Image->Picture;
  Messages.clear();

  std::vector<std::string> asked;
  bool answer = false;
  Dialogs().Confirm = [&](const std::string& text) {
    asked.push_back(text);
    return answer;
  };
  fs::path target = Dir / "large.png";
  std::string filter;
  Dialogs().SaveFile = [&](const std::string& offered) {
    filter = offered;
    return std::optional<std::string>(target.string());
  };
  const auto draw = [&] {
    Form = std::make_unique<TZeichnenOpt>();
    Form->SetSource(*SceneView, Ana);
    Form->show();
    Form->ShownPixelLimit = 40000;  // the drawing has 283 × 142 = 40186
    Choose(1, "72");
    Form->OK->click();
  };

  // "Nein": nothing is drawn, the form stays open.
  draw();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(
      asked[0],
      "Die Zeichnung mit 283 × 142 Pixeln (1 MB) ist zu groß für das Ausgabefenster. Soll sie gleich in "
      "eine Datei gespeichert werden?");
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->Output, nullptr);
  EXPECT_TRUE(Messages.empty());

  // "Ja": BMP or PNG as chosen, then the size message; no output window.
  answer = true;
  for (const char* name : {"large.png", "large.bmp"}) {
    SCOPED_TRACE(name);
    target = Dir / name;
    Messages.clear();
    draw();
    EXPECT_EQ(filter, LargeDrawingFileFilter);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->Output, nullptr);
    const Bitmap saved = LoadPictureFile(target.string());
    ASSERT_EQ(saved.Width(), shown.Width());
    ASSERT_EQ(saved.Height(), shown.Height());
    EXPECT_NEAR(saved.DotsPerInch, 72, 0.02);
    int differing = 0;
    for (int y = 0; y < saved.Height(); ++y)
      for (int x = 0; x < saved.Width(); ++x) differing += saved.Pixel(x, y) != shown.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind("Breite ", 0), 0u) << Messages[0];
  }

  // A PDF page is made whole: refused with a message, no file.
  target = Dir / "large.pdf";
  Messages.clear();
  draw();
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Eine so große Zeichnung kann nur als Bitmap oder PNG-Bild gespeichert werden."});
}

// The save dialog offers BMP first, PNG and PDF; the name's extension chooses.
TEST_F(DrawingOptionsTest, SpeichernWritesPngOrPdfByTheName) {
  Choose(1, "72");
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  std::vector<std::string> filters;
  for (const char* name : {"drawing.png", "drawing.PDF"}) {
    const fs::path target = Dir / name;
    Dialogs().SaveFile = [&](const std::string& filter) {
      filters.push_back(filter);
      return std::optional<std::string>(target.string());
    };
    Form->Output->Speichern1->trigger();
  }
  EXPECT_EQ(filters, (std::vector<std::string>(2, DrawingFileFilter)));
  const Bitmap png = LoadPictureFile((Dir / "drawing.png").string());
  EXPECT_EQ(png.Width(), 283);
  EXPECT_NEAR(png.DotsPerInch, 72, 0.02);
  EXPECT_EQ(png.Pixel(10, 70), TColor(0x0000FF));
  const std::string pdf = ReadAll(Dir / "drawing.PDF");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 283 142 ]"), std::string::npos);  // 72 DPI: a point per pixel
  EXPECT_EQ(Messages.size(), 1u);  // only the size message of the drawing
}

TEST_F(DrawingOptionsTest, KopierenPutsTheDrawingOnTheClipboard) {
  Choose(1, "72");
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  std::vector<Bitmap> copies;
  Dialogs().SetClipboardBitmap = [&](const Bitmap& b) { copies.push_back(b); };
  Form->Output->Kopieren->trigger();
  Form->Output->Kopieren->trigger();
  ASSERT_EQ(copies.size(), 2u);
  for (const Bitmap& copy : copies) {
    EXPECT_EQ(copy.Width(), 283);
    EXPECT_EQ(copy.Pixel(270, 70), TColor(0x00FF00));
  }
  EXPECT_EQ(Form->Output->Image->Picture.Width(), 283);
}

// A drawing larger than the screen opens whole, reduced to fit; the zoom keys, the context menu's
// entries and Ctrl with the wheel change only the display, while "Kopieren" and "Speichern" take
// the drawing's own pixels.
TEST_F(DrawingOptionsTest, LargeDrawingOpensWholeAndZooms) {
  Choose(1, "2000");  // about 7874 × 3937 pixels
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  TAusgabe& out = *Form->Output;
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(out.Image->Picture.Width(), 7874);
  EXPECT_TRUE(free.contains(out.frameGeometry()));
  const double fit = out.Zoom();
  ASSERT_LT(fit, 0.25);  // so the steps below stay under 100 % (a screen up to 1968 pixels wide)
  EXPECT_TRUE(out.Fitted());
  QWidget* viewport = out.Scroller->viewport();
  // The whole drawing in sight, filling the window's width (it is twice as wide as high).
  EXPECT_EQ(out.Image->width(), viewport->width());
  EXPECT_LE(out.Image->height(), viewport->height());
  EXPECT_EQ(out.Image->width(), int(7874 * fit));
  EXPECT_FALSE(out.Scroller->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(out.Scroller->verticalScrollBar()->isVisible());
  EXPECT_EQ(out.Image->ShownRect(), out.Image->rect());

  out.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&out));
  struct Step {
    const char* what;
    std::function<void()> act;
    double zoom;
    bool fitted;
  };
  const auto key = [&](Qt::Key k) { return [&out, k] { QTest::keyClick(&out, k, Qt::ControlModifier); }; };
  const Step steps[] = {
      {"Ctrl++", key(Qt::Key_Plus), 2 * fit, false},
      {"Ctrl+=", key(Qt::Key_Equal), 4 * fit, false},
      {"Ctrl+-", key(Qt::Key_Minus), 2 * fit, false},
      {"Ctrl+0", key(Qt::Key_0), fit, true},
      {"Ctrl+-", key(Qt::Key_Minus), fit / 2, false},
      {"Alles zeigen from the context menu", [&] { out.AllesZeigen->trigger(); }, fit, true},
      {"twice Zoom+ from the context menu", [&] { out.ZoomIn->trigger(), out.ZoomIn->trigger(); }, 4 * fit,
       false},
      {"up to 100 % on the way to twice",
       [&] {
         for (int i = 0; i < 8 && out.Zoom() < 1; ++i) out.ZoomIn->trigger();
       },
       1, false},
      {"twice, and 100 % on the way back", [&] { out.ZoomIn->trigger(), out.ZoomOut->trigger(); }, 1, false},
      {"half", [&] { out.ZoomOut->trigger(); }, 0.5, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_DOUBLE_EQ(out.Zoom(), s.zoom);
    EXPECT_EQ(out.Fitted(), s.fitted);
    EXPECT_EQ(out.Image->width(), std::max(1, int(std::floor(7874 * s.zoom))));
    EXPECT_EQ(out.Image->Picture.Width(), 7874);
  }
  EXPECT_EQ(out.Image->actions(), (QList<QAction*>{out.ZoomIn, out.ZoomOut, out.AllesZeigen}));
  EXPECT_EQ(out.ZoomIn->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}));

  // Ctrl with the wheel: a notch up doubles the display and keeps the drawing's point under the
  // pointer where it was; without Ctrl the wheel scrolls.
  const QPoint at(viewport->width() / 3, viewport->height() / 3);
  const QPointF before = QPointF(out.Image->mapFrom(viewport, at)) / out.Zoom();
  const auto turn = [&](Qt::KeyboardModifiers modifiers, int delta) {
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
  };
  turn(Qt::ControlModifier, 60);  // half a notch: nothing yet
  EXPECT_DOUBLE_EQ(out.Zoom(), 0.5);
  turn(Qt::ControlModifier, 60);
  EXPECT_DOUBLE_EQ(out.Zoom(), 1);
  const QPointF after = QPointF(out.Image->mapFrom(viewport, at)) / out.Zoom();
  EXPECT_NEAR(after.x(), before.x(), 2);
  EXPECT_NEAR(after.y(), before.y(), 2);
  turn(Qt::ControlModifier, -120);
  EXPECT_DOUBLE_EQ(out.Zoom(), 0.5);
  out.Scroller->verticalScrollBar()->setValue(0);
  turn(Qt::NoModifier, -120);
  EXPECT_DOUBLE_EQ(out.Zoom(), 0.5);
  EXPECT_GT(out.Scroller->verticalScrollBar()->value(), 0);

  // "Kopieren" still takes the whole drawing.
  Bitmap copy;
  Dialogs().SetClipboardBitmap = [&](const Bitmap& b) { copy = b; };
  out.Kopieren->trigger();
  EXPECT_EQ(copy.Width(), 7874);
  EXPECT_EQ(copy.Height(), out.Image->Picture.Height());
  EXPECT_EQ(Messages.size(), 1u);  // the size message only
}

// A drawing the screen holds opens at its true size; zoomed, "Speichern" still writes its pixels.
TEST_F(DrawingOptionsTest, ZoomedDrawingIsSavedAtItsOwnSize) {
  Choose(1, "72");
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  TAusgabe& out = *Form->Output;
  EXPECT_EQ(out.Zoom(), 1);
  out.ZoomIn->trigger();
  EXPECT_EQ(out.Image->size(), QSize(566, 284));
  const fs::path target = Dir / "zoomed.bmp";
  Dialogs().SaveFile = [&](const std::string&) { return std::optional<std::string>(target.string()); };
  out.Speichern1->trigger();
  const Bitmap saved = LoadBmpFile(target.string());
  EXPECT_EQ(saved.Width(), 283);
  EXPECT_EQ(saved.Height(), 142);
  EXPECT_EQ(saved.Pixel(10, 70), TColor(0x0000FF));
  EXPECT_EQ(saved.Pixel(270, 70), TColor(0x00FF00));
}

// The output window lies wholly inside the screen's free area (800 × 600 under the offscreen
// platform), shows its whole menu also for a drawing of a few pixels, and shows every drawing
// whole: at its true size where it fits, reduced where it is larger than the screen.
TEST_F(DrawingOptionsTest, OutputWindowFitsTheScreenAndShowsItsWholeMenu) {
  struct Case {
    const char* resolution;
    int width;
    bool reduced;
  };
  const Case cases[] = {{"1", 4, false}, {"72", 283, false}, {"2000", 7874, true}};  // reduced
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resolution);
    Form->show();
    Choose(1, c.resolution);
    Form->OK->click();
    ASSERT_NE(Form->Output, nullptr);
    TAusgabe& out = *Form->Output;
    EXPECT_EQ(out.Image->Picture.Width(), c.width);
    EXPECT_TRUE(free.contains(out.frameGeometry()))
        << out.frameGeometry().x() << "," << out.frameGeometry().y() << " " << out.frameGeometry().width()
        << "x" << out.frameGeometry().height();
    // No "»": every entry has its place on the bar.
    auto* more = out.MainMenu1->findChild<QToolButton*>("qt_menubar_ext_button");
    EXPECT_FALSE(more && more->isVisible());
    for (QAction* entry : {out.Speichern1, out.Kopieren}) {
      const QRect place = out.MainMenu1->actionGeometry(entry);
      EXPECT_FALSE(place.isEmpty()) << entry->text().toStdString();
      EXPECT_TRUE(out.MainMenu1->rect().contains(place)) << entry->text().toStdString();
    }
    // The whole drawing in sight, without scroll bars.
    EXPECT_FALSE(out.Scroller->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(out.Scroller->verticalScrollBar()->isVisible());
    EXPECT_GE(out.Scroller->viewport()->width(), out.Image->width());
    EXPECT_GE(out.Scroller->viewport()->height(), out.Image->height());
    EXPECT_EQ(out.Zoom() < 1, c.reduced);
    if (!c.reduced) {
      EXPECT_EQ(out.Image->size(), QSize(out.Image->Picture.Width(), out.Image->Picture.Height()));
    }
  }
}
