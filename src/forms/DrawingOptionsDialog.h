#pragma once
// The drawing options "ZeichnenOpt": the painter and the resolution; OK makes the drawing into a
// new output window and reports the paper size. One instance makes at most one drawing; until it
// has made it, the output window of the previous drawing (handed over by the main window) stays.
// Below them the sheet ("Blatt", DrawingOptionsSheet.cpp): its format, its corner on the paper and
// the marks; below those the pages and the grid ("Seiten", "Raster", DrawingOptionsPages.cpp).
// The controls show and give one tDrawingSettings value (ShowSettings, Settings); OK reads it once
// and tells it (SettingsChosen) before it draws.
#include "core/SceneView.h"
#include "print/Drawing.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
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
  tView* SourceView = nullptr;  // the scene Source belongs to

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

  // The sheet: format, size of "Eigenes Format" in cm, the lower-left corner on the paper in cm
  // (or placed automatically), and the marks.
  QLabel* Blatt = nullptr;
  QComboBox* BlattKind = nullptr;
  QLabel* Breite = nullptr;
  QLineEdit* BreiteVal = nullptr;
  QLabel* Hoehe = nullptr;
  QLineEdit* HoeheVal = nullptr;
  QLabel* BlattCm = nullptr;
  QCheckBox* LageAuto = nullptr;
  QLabel* LageU = nullptr;
  QLineEdit* LageUVal = nullptr;
  QLabel* LageV = nullptr;
  QLineEdit* LageVVal = nullptr;
  QLabel* LageCm = nullptr;
  QCheckBox* Markierungen = nullptr;
  // A format turns the marks on, "Ganze Zeichnung" off; the edits follow the format.
  void BlattKindChange();
  void LageAutoClick();

  // The pages of a PDF: none ("Keine") or a format, with margin and overlap in cm; the grid's
  // columns × rows, and whether it stands alone.
  QLabel* Seiten = nullptr;
  QComboBox* SeitenKind = nullptr;
  QLabel* Rand = nullptr;
  QLineEdit* RandVal = nullptr;
  QLabel* RandCm = nullptr;
  QLabel* Ueberlappung = nullptr;
  QLineEdit* UeberlappungVal = nullptr;
  QLabel* UeberlappungCm = nullptr;
  QCheckBox* Raster = nullptr;
  QLineEdit* SpaltenVal = nullptr;
  QLabel* Mal = nullptr;
  QLineEdit* ZeilenVal = nullptr;
  QCheckBox* NurRaster = nullptr;
  // Margin and overlap only with pages; columns, rows and "nur Raster" only with the grid.
  void SeitenKindChange();
  void RasterClick();

  // The most pixels the output window shows. A larger drawing, or one whose bitmap does not fit
  // into memory, is offered to be saved straight into a file instead (LargeDrawingQuestion).
  std::int64_t ShownPixelLimit = MaxShownPixels;
  static constexpr std::int64_t MaxShownPixels = 100000000;

  // Where the newest drawing of this instance lies on the paper (none for "Ganze Zeichnung"), and
  // where the paper lies on its pixels.
  std::optional<tSheetPlacement> Placement;
  tPixelFrame Frame;

  // What the controls ask for. Raises, in this order, NoPainterMessage when no painter is chosen,
  // the conversion's error for a text that is not a number (the resolution first, then the
  // sheet's edits) and CheckSheetSize's for an own format out of range; then those of the pages'
  // edits and CheckPageSettings', and GridSizeMessage for a count of cells out of range.
  tDrawingSettings Settings() const;
  // Sets every control to the settings (a file's, or those of the scene's last drawing).
  void ShowSettings(const tDrawingSettings& settings);

signals:
  // OK has read good settings; the drawing is made with them next.
  void SettingsChosen(const tDrawingSettings& settings);

private:
  void BuildSheetControls();
  // The sheet's part of Settings and ShowSettings.
  void ReadSheet(tDrawingSettings& settings) const;
  void ShowSheet(const tDrawingSettings& settings);
  void BuildPagesControls();
  void ReadPagesAndGrid(tDrawingSettings& settings) const;
  void ShowPagesAndGrid(const tDrawingSettings& settings);
  // The page size of a file that is none of the fixed formats, offered after them.
  std::optional<tSheetSize> OwnPageFormat;
  // The tolerance's limit the scene brought (drawing.tolerance): no control shows it, so Settings
  // gives it back as ShowSettings got it.
  std::optional<double> ShownTolerance;
  // "Breite … cm", "Höhe … cm" and, with a sheet, "… % des Bildes liegen auf dem Blatt".
  std::string SizeMessage(const tDrawing& drawing) const;
  void MakeDrawing();
  // Whether the output window can hold the drawing: at most ShownPixelLimit pixels, and its whole
  // bitmap allocated (DrawingOptionsLarge.cpp).
  bool FitsWindow(tDrawing& drawing) const;
  // Asks whether a drawing the output window cannot hold goes into a file, and if so paints it
  // into the file chosen, band by band (DrawingOptionsLarge.cpp).
  void SaveWithoutWindow(tDrawing& drawing);
  tRemovalWatch SourceWatch;
};

// "Die Zeichnung mit W × H Pixeln (N MB) ist zu groß für das Ausgabefenster. Soll sie gleich in
// eine Datei gespeichert werden?"
std::string LargeDrawingQuestion(std::int32_t width, std::int32_t height);

// OK without a painter: "Bitte als Zeichen-Algorithmus "Plasma", "Rechteck" oder "Punkt" wählen."
extern const char* const NoPainterMessage;

// The current drawing options, made at start-up and anew by every "Zeichnen".
extern TZeichnenOpt* ZeichnenOpt;
