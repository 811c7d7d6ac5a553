#pragma once
// A scene for the drawing options' tests: six cells of 5 × 5 cm, u = 5·i, v = 5·j − 2 for the
// lattice points (i ≤ 3, j ≤ 2), so the picture covers u 0 to 15 and v −2 to 8 and the whole
// drawing's extent is u 0 to 10, v −2 to 3; cell (0, 0) is blue, cell (1, 0) green. A fresh
// drawing options form for it, with "Rechteck" chosen.
#include "anamorphosis/Anamorphosis.h"
#include "forms/DrawingOptionsDialog.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>

#include <memory>

class SixCellsFixture : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Camera = new tcamera(NullVec, YAxis, XAxis, NullVec);
    Paper = new tPlane(NullVec, ZAxis);
    SceneView->Add(Camera);
    SceneView->Add(Paper);
    Bitmap picture(3, 2);
    picture.SetPixel(0, 1, 0x0000FF);  // cell (0, 0)
    picture.SetPixel(1, 1, 0x00FF00);  // cell (1, 0)
    Ana = new tAnamorph(Camera, nullptr, Paper, picture, ModeReflection, 1.0L);
    SceneView->CurrentAna = Ana;
    SceneView->Add(Ana);
    for (int i = 0; i <= 3; ++i)
      for (int j = 0; j <= 2; ++j) {
        Ana->PaperHit[i][j] = true;
        Ana->PaperU[i][j] = 5 * i;
        Ana->PaperV[i][j] = 5 * j - 2;
      }
    Ana->Computed = true;
    Form = std::make_unique<TZeichnenOpt>();
    Form->SetSource(*SceneView, Ana);
    Form->show();
    Form->PainterKind->setCurrentIndex(1);  // "Rechteck"
  }
  void TearDown() override {
    Form.reset();
    FormFixture::TearDown();
  }

  tcamera* Camera = nullptr;
  tPlane* Paper = nullptr;
  tAnamorph* Ana = nullptr;
  std::unique_ptr<TZeichnenOpt> Form;
};
