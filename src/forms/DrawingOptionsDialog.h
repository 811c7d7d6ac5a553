#pragma once
// The drawing options "ZeichnenOpt": the painter and the resolution; OK makes the drawing into a
// new output window and reports the paper size. One instance makes at most one drawing; until it
// has made it, the output window of the previous drawing (handed over by the main window) stays.
#include "core/SceneView.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAusgabe;
class tAnamorph;

class TZeichnenOpt : public QWidget {
  Q_OBJECT
public:
  TZeichnenOpt();
  ~TZeichnenOpt() override;

  // The anamorphosis to draw, a member of view. When it leaves the scene the form hides and OK
  // can no longer reach it.
  void SetSource(tView& view, tAnamorph* anamorph);

  tAnamorph* Source = nullptr;

  QComboBox* PainterKind = nullptr;
  QLabel* Res = nullptr;
  QLineEdit* ResVal = nullptr;
  QLabel* DPI = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Abbrechen = nullptr;
  // The output window of the newest drawing: this instance's once made, until then the previous
  // instance's, if any. A failed or cancelled drawing leaves it as it is.
  std::unique_ptr<TAusgabe> Output;

  void OKClick();
  void AbbrechenClick();

private:
  void MakeDrawing();
  tRemovalWatch SourceWatch;
};

// OK without a painter: "Bitte als Zeichen-Algorithmus "Plasma", "Rechteck" oder "Punkt" wählen."
extern const char* const NoPainterMessage;

// The current drawing options, made at start-up and anew by every "Zeichnen".
extern TZeichnenOpt* ZeichnenOpt;
