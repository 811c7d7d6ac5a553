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
  EXPECT_EQ(ToQtFilter(PictureFileFilter).toStdString(),
            "Alle Dateien (*.bmp *.ico *.emf *.wmf);;Bitmaps (*.bmp);;Symbole (*.ico);;"
            "Erweiterte Metadateien (*.emf);;Metadateien (*.wmf)");
}
