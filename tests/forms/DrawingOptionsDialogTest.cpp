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

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <filesystem>
#include <fstream>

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
  EXPECT_EQ(Form->findChild<QLabel*>("Res")->text(), "Auflösung :");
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

TEST_F(DrawingOptionsTest, LargeDrawingScrollsInsideTheScreen) {
  Choose(1, "2000");  // about 7874 × 3937 pixels
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(Form->Output->Image->Picture.Width(), 7874);
  EXPECT_LE(Form->Output->width(), free.width());
  EXPECT_LE(Form->Output->height(), free.height());
  // "Kopieren" still takes the whole drawing.
  Bitmap copy;
  Dialogs().SetClipboardBitmap = [&](const Bitmap& b) { copy = b; };
  Form->Output->Kopieren->trigger();
  EXPECT_EQ(copy.Width(), 7874);
}

// The output window lies wholly inside the screen's free area (800 × 600 under the offscreen
// platform), shows its whole menu also for a drawing of a few pixels, and scrolls a drawing larger
// than the screen with both scroll bars in sight.
TEST_F(DrawingOptionsTest, OutputWindowFitsTheScreenAndShowsItsWholeMenu) {
  struct Case {
    const char* resolution;
    int width;
    bool scrolls;
  };
  const Case cases[] = {{"1", 4, false}, {"72", 283, false}, {"2000", 7874, true}};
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
    EXPECT_EQ(out.Scroller->horizontalScrollBar()->isVisible(), c.scrolls);
    EXPECT_EQ(out.Scroller->verticalScrollBar()->isVisible(), c.scrolls);
    if (!c.scrolls) {  // the whole drawing in sight
      EXPECT_GE(out.Scroller->viewport()->width(), out.Image->Picture.Width());
      EXPECT_GE(out.Scroller->viewport()->height(), out.Image->Picture.Height());
    }
  }
}
