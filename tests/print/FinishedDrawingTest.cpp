// The finished drawing's two doors: printing through the printer interface (sheets, their pixels
// and their labels, and a refusal before any sheet is started) and the refusals of Save.
#include "print/FinishedDrawing.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A printer that writes down what it is asked to do.
class RecordingPrinter : public tPrinter {
public:
  RecordingPrinter(tSheetSize paper, long double margin, int resolution)
      : Paper(paper), Margin(margin), Dots(resolution) {}

  tSheetSize PaperCm() const override { return Paper; }
  long double MarginCm() const override { return Margin; }
  int Resolution() const override { return Dots; }
  void NewPage() override { Calls.push_back("page"); }
  void DrawPixels(const Bitmap& pixels, long double dpi) override {
    Calls.push_back("pixels " + std::to_string(pixels.Width()) + "x" + std::to_string(pixels.Height()) +
                    " at " + std::to_string(int(dpi)));
  }
  void Label(const std::string& text, double marginDots) override {
    Calls.push_back("label " + text + " in " + std::to_string(int(marginDots)));
  }

  tSheetSize Paper;
  long double Margin;
  int Dots;
  std::vector<std::string> Calls;
};

TEST(FinishedDrawingTest, PrintsSheetByThePagesRule) {
  struct Case {
    const char* what;
    int width, height;  // pixels at 30 DPI
    long double marginCm;
    int sheets;
    std::vector<std::string> calls;
  };
  // A4 at 30 DPI is 248 × 351 pixels; a margin of 0.5 cm is 6 pixels, 120 dots at 600 DPI. 300
  // pixels are 25.4 cm: ceil((25.4 − 1) / (21 − 1 − 1)) = 2 columns.
  const Case cases[] = {
      {"one sheet, no label", 100, 100, 0.5L, 1, {"page", "pixels 248x351 at 30"}},
      {"two sheets, each named",
       300,
       200,
       0.5L,
       2,
       {"page", "pixels 248x351 at 30", "label Seite 1 von 2 · Zeile 1, Spalte 1 in 120", "page",
        "pixels 248x351 at 30", "label Seite 2 von 2 · Zeile 1, Spalte 2 in 120"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tFinishedDrawing drawing;
    drawing.Dpi = 30;
    RecordingPrinter printer({21, 29.7L}, c.marginCm, 600);
    const Bitmap pixels(c.width, c.height);
    EXPECT_EQ(drawing.Print(printer, pixels), c.sheets);
    EXPECT_EQ(printer.Calls, c.calls);
  }
}

// Margins that leave no room are refused before the first sheet is started, so no print job
// begins.
TEST(FinishedDrawingTest, PrinterWithoutRoomStartsNoSheet) {
  tFinishedDrawing drawing;
  drawing.Dpi = 30;
  RecordingPrinter printer({21, 29.7L}, 11, 600);
  EXPECT_THROW(drawing.Print(printer, Bitmap(10, 10)), VarIraError);
  EXPECT_TRUE(printer.Calls.empty());
}

// What Save refuses, before it writes anything.
TEST(FinishedDrawingTest, SaveRefusals) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "varira-finished-drawing";
  std::filesystem::create_directories(dir);
  tFinishedDrawing paged;
  paged.Pages = tPageSettings{{21, 29.7L}};
  tFinishedDrawing withoutLines;
  struct Case {
    const tFinishedDrawing& drawing;
    const char* name;
    std::string message;
  };
  const Case cases[] = {
      {paged, "a.png", PagesNeedPdfMessage}, {paged, "a.bmp", PagesNeedPdfMessage},
      {paged, "a", PagesNeedPdfMessage},  // BMP for any other name
      {paged, "a.svg", PagesNeedPdfMessage}, {withoutLines, "a.svg", NoLinesMessage},
  };
  const Bitmap pixels(4, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = dir / c.name;
    try {
      c.drawing.Save(path.string(), FinishedPixels(pixels));
      ADD_FAILURE() << "saved";
    } catch (const VarIraError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
