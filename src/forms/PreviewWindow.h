#pragma once
// The preview window "Vorschau": the picture, what the eye sees of the latest drawing in the
// mirror ("Im Spiegel") and of the whole set-up ("Szene"), side by side, with the share of picture
// pixels that come back ("Übereinstimmung: 97,3 %"). A small picture and its mirror view are
// enlarged by the same whole number. Each view shows whole in its panel, scaled to fit with its
// aspect kept. The window opens once at a size the screen's free area holds; after that it keeps
// the size and place the user gives it, through live and full updates alike. It follows the
// latest drawing: a new one while it is shown is previewed at once.
#include "anamorphosis/EyeView.h"
#include "core/SceneView.h"
#include "scene/LivePreview.h"

#include <QWidget>

#include <optional>
#include <string>

class ImageWidget;
class QLabel;
class TAusgabe;

// The refusal of "Vorschau" before any drawing exists.
extern const char* const NoDrawingMessage;  // "Keine Zeichnung vorhanden! Bitte erst zeichnen."

// "Übereinstimmung: 97,3 %": the share in percent with one decimal and the user's separator.
std::string MatchText(double match);

// The drawing options report every finished drawing: its scene and anamorphosis, where the paper
// lies on its pixels (those of output) and the output window that holds it. The preview
// reads the pixels from that window as long as it lives, and forgets the drawing (and hides) when
// the anamorphosis leaves its scene.
void DrawingMade(tView& view, tAnamorph& source, const tPixelFrame& frame, TAusgabe& output);
// Where the paper lies on the pixels of the latest drawing when it is one of source in view and
// its output window still holds it; none otherwise.
std::optional<tPixelFrame> LatestDrawingFrame(const tView& view, const tAnamorph& source);

class TVorschau : public QWidget {
  Q_OBJECT
public:
  explicit TVorschau(QWidget* parent);
  ~TVorschau() override;

  // Computes both views of the latest drawing of an anamorphosis in view and shows them; shows
  // NoDrawingMessage instead when there is none (never made in this scene, its window or its
  // anamorphosis gone).
  void ShowLatest(tView& view);
  // Shows a live view (scene/LivePreview.h) in place of the latest drawing's.
  void ShowLive(const tLiveView& view);

  QLabel* BildLabel = nullptr;
  QLabel* SpiegelLabel = nullptr;
  QLabel* SzeneLabel = nullptr;
  ImageWidget* Bild = nullptr;
  ImageWidget* Spiegel = nullptr;
  ImageWidget* Szene = nullptr;
  QLabel* Score = nullptr;

  // The side of a panel the window opens with, at most: three of them side by side.
  static constexpr int OpeningPanelWidth = 400;

private:
  // The three images side by side with the score; the first time the window is sized.
  void ShowViews(const Bitmap& picture, const Bitmap& mirror, const Bitmap& scene, double match);
  // The window's first size: three panels of equal size within the screen's free area.
  void SizeForOpening();
  bool Sized = false;
};

// The preview window once opened, or null; a child window of the main window.
extern TVorschau* Vorschau;
// "Anamorphose → Vorschau": makes the window when needed (with parent as its owner), shows the
// latest drawing, or the message, and brings the window to the front.
void OpenPreview(tView& view, QWidget* parent);
