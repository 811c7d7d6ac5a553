// What every window takes from the form kit: the form font, and the picture filter as the Qt
// file dialogs read it.
#include "forms/AnamorphosisDialog.h"
#include "forms/CameraDialog.h"
#include "forms/ConeDialog.h"
#include "forms/CylinderDialog.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/EllipsoidDialog.h"
#include "forms/FormKit.h"
#include "forms/PlaneDialog.h"
#include "forms/ProgressWindow.h"
#include "forms/QtDialogs.h"
#include "forms/SphereDialog.h"
#include "support/MainWindowFixture.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {
using FormKitTest = FormFixture;
}  // namespace

TEST_F(FormKitTest, EveryFormHasTheFormFont) {
  Trigger("Anamorphose1");
  ASSERT_NE(AnaOpt, nullptr);
  const QWidget* const forms[] = {VarIra,      KugelOpt, EbenenOpt, Done,      KegelOpt,
                                  ZeichnenOpt, ZylOpt,   KameraOpt, EllipsOpt, AnaOpt};
  for (const QWidget* form : forms) {
    SCOPED_TRACE(form->objectName().toStdString());
    EXPECT_EQ(form->font().family(), "MS Sans Serif");
    EXPECT_EQ(form->font().pixelSize(), 11);
  }
}

TEST(PictureFileFilter, ReadsAsQtFilterWithEveryPair) {
  EXPECT_EQ(
      ToQtFilter(PictureFileFilter).toStdString(),
      "Bilder (*.bmp *.png *.jpg *.jpeg);;Bitmaps (*.bmp);;PNG-Bilder (*.png);;JPEG-Bilder (*.jpg *.jpeg)");
  EXPECT_EQ(ToQtFilter(DrawingFileFilter).toStdString(),
            "Bitmaps (*.bmp);;PNG-Bilder (*.png);;PDF-Dokumente (*.pdf);;SVG-Vektorgrafik (*.svg)");
}

// The save dialog's chosen filter decides unless the typed name has one of its extensions.
TEST(DrawingFileFilter, ChosenFilterAddsItsExtension) {
  const QString all = ToQtFilter(DrawingFileFilter);
  const struct {
    const char* Name;
    const char* Chosen;
    const char* Result;
  } cases[] = {
      {"/d/zeichnung", "PNG-Bilder (*.png)", "/d/zeichnung.png"},
      {"/d/zeichnung", "PDF-Dokumente (*.pdf)", "/d/zeichnung.pdf"},
      {"/d/zeichnung", "Bitmaps (*.bmp)", "/d/zeichnung.bmp"},
      {"/d/zeichnung", "SVG-Vektorgrafik (*.svg)", "/d/zeichnung.svg"},
      {"/d/zeichnung.PDF", "PNG-Bilder (*.png)", "/d/zeichnung.PDF"},
      {"/d/zeichnung.bmp", "PDF-Dokumente (*.pdf)", "/d/zeichnung.bmp"},
      {"/d/zeichnung.v2", "PNG-Bilder (*.png)", "/d/zeichnung.v2.png"},
      {"/d.x/zeichnung", "PDF-Dokumente (*.pdf)", "/d.x/zeichnung.pdf"},
      {"/d/zeichnung", "", "/d/zeichnung"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithFilterExtension(c.Name, c.Chosen, all).toStdString(), c.Result) << c.Name;
}
