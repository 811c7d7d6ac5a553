#pragma once
// The tolerance window "Spielraum": how far the eye may be from where the drawing was designed
// for (and how far the mirror may be off) before the picture seen in the mirror is visibly
// distorted, to be seen before printing. The map of eye positions around the design eye
// (print/ToleranceMap.h) with the summary in words beneath it (print/ToleranceText.h), and below
// them the limit "Grenze (%)" with "Berechnen" (Enter in the field does the same).
// Not modal. It measures one anamorphosis of the scene; when that leaves the scene (deleted, with
// the scene on "Neu" or "Öffnen", replaced by an undone step) the window is emptied and hides.
#include "anamorphosis/Anamorphosis.h"
#include "anamorphosis/PixelFrame.h"
#include "anamorphosis/Tolerance.h"
#include "core/SceneView.h"

#include <QWidget>

#include <functional>

class ImageWidget;
class QLabel;
class QLineEdit;
class QPushButton;

// The limit in percent of the picture's width, as the field takes it: 0,5 … 20, 2 at first.
// Divided by 100 they are the model's bounds exactly.
constexpr double MinLimitPercent = 0.5;
constexpr double MaxLimitPercent = 20;
constexpr double DefaultLimitPercent = 2;
static_assert(MinLimitPercent / 100 == MinToleranceLimit && MaxLimitPercent / 100 == MaxToleranceLimit &&
              DefaultLimitPercent / 100 == DefaultToleranceLimit);

class TSpielraum : public QWidget {
  Q_OBJECT
public:
  // Where the paper lies on the drawing that is measured, asked anew for every computation, of
  // the anamorphosis computed by then.
  using tPrintedFrame = std::function<tPixelFrame(const tAnamorph& anamorph)>;

  explicit TSpielraum(QWidget* parent);
  ~TSpielraum() override;

  // Measures anamorph, a member of view, from now on, on the drawing printed gives.
  void SetSource(tView& view, tAnamorph& anamorph, tPrintedFrame printed);
  // Reads the limit, computes the anamorphosis when it is out of date, then its tolerance and map
  // on the printed drawing, and shows them. A limit that is no number or lies outside 0,5 … 20 is
  // refused with the field named ("Grenze (%): '25' liegt nicht zwischen 0,5 und 20"); the map and
  // summary shown stay, as they do when the computation fails or is stopped.
  void BerechnenClick();

  ImageWidget* Karte = nullptr;  // the map, shown whole in the room the window gives it
  QLabel* Text = nullptr;        // the summary
  QLabel* Grenze = nullptr;
  QLineEdit* GrenzeVal = nullptr;
  QPushButton* Berechnen = nullptr;

  // The anamorphosis measured; null once it left its scene.
  tAnamorph* Source = nullptr;
  // What the map shown was computed for: the limit (a share, 0.02 for 2 %) and where the paper
  // lay on the printed drawing.
  double ShownLimit = 0;
  tPixelFrame Printed;

private:
  // The limit in the field as a share; raises the field's message when it is refused.
  double Limit() const;
  // The map and the summary shown; the first time the window is sized to the map.
  void Show(const Bitmap& map, const std::string& summary);
  // Lets go of the anamorphosis: nothing shown, the window hidden.
  void Forget();
  tView* SourceView = nullptr;
  tPrintedFrame PrintedOf;
  tRemovalWatch SourceWatch;
  bool Sized = false;
};

// The window once opened, or null; a child window of the main window.
extern TSpielraum* Spielraum;
// "Anamorphose → Spielraum ...": makes the window when needed (with parent as its owner), measures
// anamorph (a member of view, computed) with the limit in the field and brings the window to the
// front. A refused limit or a failed computation raises, with the window shown as it was.
void OpenTolerance(tView& view, tAnamorph& anamorph, TSpielraum::tPrintedFrame printed, QWidget* parent);
