// What every window takes from the form kit: the form font, and the file filters as the Qt
// file dialogs read them.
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
#include "objects/ObjectKinds.h"
#include "support/MainWindowFixture.h"

#include <QFont>

#include <vector>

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

// Every filter the windows hand the file dialogs reads as the Qt filter with each of its entries: a
// caption without its patterns would leave the dialog with nothing but "Alle Dateien".
TEST(FileFilters, ReadAsQtFiltersWithEveryPair) {
  struct Case {
    const char* what;
    const char* filter;
    const char* qt;
  };
  std::vector<Case> cases{
      {"picture", PictureFileFilter,
       "Bilder (*.bmp *.png *.jpg *.jpeg);;Bitmaps (*.bmp);;PNG-Bilder (*.png);;JPEG-Bilder (*.jpg *.jpeg)"},
      {"drawing", DrawingFileFilter,
       "Bitmaps (*.bmp);;PNG-Bilder (*.png);;PDF-Dokumente (*.pdf);;SVG-Vektorgrafik (*.svg)"},
      {"large drawing", LargeDrawingFileFilter, "Bitmaps (*.bmp);;PNG-Bilder (*.png)"},
  };
  for (const tObjectKind& kind : ObjectKinds())
    if (kind.FileFilter) cases.push_back({kind.Word, kind.FileFilter, nullptr});
  ASSERT_EQ(cases.size(), 4u);  // the mesh asks for its model file
  cases.back().qt = "3D-Modelle (*.obj *.stl)";
  for (const Case& c : cases) EXPECT_EQ(ToQtFilter(c.filter).toStdString(), c.qt) << c.what;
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
