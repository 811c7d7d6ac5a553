// The system clipboard through the dialogs service: a copied drawing comes back pixel for pixel,
// and a picture another program left in any of Qt's pixel formats arrives as opaque colors.
#include "forms/QtDialogs.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {
// The real clipboard for one test; the service as it was afterwards.
class ClipboardTest : public ::testing::Test {
protected:
  void SetUp() override {
    Saved = Dialogs();
    InstallQtDialogs(nullptr);
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    Dialogs() = Saved;
  }

  DialogsService Saved;
};

// TColor keeps red in the low byte.
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;
}  // namespace

TEST_F(ClipboardTest, CopiedDrawingComesBackPixelForPixel) {
  Bitmap drawing(3, 2);
  const TColor colors[] = {Red, Green, Blue, clBlack, 0x123456, clWhite};
  for (int i = 0; i < 6; ++i) drawing.SetPixel(i % 3, i / 3, colors[i]);
  Dialogs().SetClipboardBitmap(drawing);

  const std::optional<Bitmap> back = Dialogs().ClipboardBitmap();
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->Width(), 3);
  ASSERT_EQ(back->Height(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back->Pixel(i % 3, i / 3), colors[i]) << i;
}

TEST_F(ClipboardTest, WithoutAPictureThereIsNone) {
  QGuiApplication::clipboard()->setText("kein Bild");
  EXPECT_FALSE(Dialogs().ClipboardBitmap().has_value());
}

TEST_F(ClipboardTest, EveryPixelFormatArrivesOpaque) {
  // Two pixels, red then blue, in each format that can hold them; grey levels where it cannot.
  struct Case {
    const char* name;
    QImage::Format format;
    QRgb left, right;
    TColor expectLeft, expectRight;
  };
  const Case cases[] = {
      {"RGB32", QImage::Format_RGB32, qRgb(255, 0, 0), qRgb(0, 0, 255), Red, Blue},
      {"ARGB32 opaque", QImage::Format_ARGB32, qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 255), Red, Blue},
      {"RGB888", QImage::Format_RGB888, qRgb(255, 0, 0), qRgb(0, 0, 255), Red, Blue},
      {"RGB16", QImage::Format_RGB16, qRgb(255, 0, 0), qRgb(0, 0, 255), Red, Blue},
      {"Grayscale8", QImage::Format_Grayscale8, qRgb(0x40, 0x40, 0x40), qRgb(0xC0, 0xC0, 0xC0), 0x404040,
       0xC0C0C0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(2, 1, c.format);
    image.setPixel(0, 0, c.left);
    image.setPixel(1, 0, c.right);
    QGuiApplication::clipboard()->setImage(image);
    const std::optional<Bitmap> got = Dialogs().ClipboardBitmap();
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->Width(), 2);
    ASSERT_EQ(got->Height(), 1);
    EXPECT_EQ(got->Pixel(0, 0), c.expectLeft);
    EXPECT_EQ(got->Pixel(1, 0), c.expectRight);
  }

  // Indexed and one-bit pictures go through their color table.
  QImage indexed(2, 1, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  indexed.setPixel(0, 0, 1);
  indexed.setPixel(1, 0, 0);
  QImage mono(2, 1, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mono.setPixel(0, 0, 1);
  mono.setPixel(1, 0, 0);
  const std::vector<std::pair<QImage, std::pair<TColor, TColor>>> tabled = {{indexed, {Blue, Red}},
                                                                            {mono, {clWhite, clBlack}}};
  for (const auto& [image, expect] : tabled) {
    QGuiApplication::clipboard()->setImage(image);
    const std::optional<Bitmap> got = Dialogs().ClipboardBitmap();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Pixel(0, 0), expect.first);
    EXPECT_EQ(got->Pixel(1, 0), expect.second);
  }
}
