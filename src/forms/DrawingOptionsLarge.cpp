// TZeichnenOpt: a drawing too large for the output window. It is painted in bands of rows, each
// written into the file as soon as it is done (tDrawing::Save), so it never has to fit into memory
// at once.
#include "formats/PictureFile.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/FormKit.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <filesystem>

std::string LargeDrawingQuestion(std::int32_t width, std::int32_t height) {
  return "Die Zeichnung mit " + DrawingPixelsText(width, height) +
         " ist zu groß für das Ausgabefenster. Soll sie gleich in eine Datei gespeichert werden?";
}

bool TZeichnenOpt::FitsWindow(tDrawing& drawing) const {
  tPainter& painter = drawing.Painter();
  if (std::int64_t(painter.OutWidth) * painter.OutHeight > ShownPixelLimit) return false;
  try {
    painter.AllocateBitmap();
  } catch (const VarIraError&) {  // not enough memory for the whole bitmap
    return false;
  }
  return true;
}

void TZeichnenOpt::SaveWithoutWindow(tDrawing& drawing) {
  tPainter& painter = drawing.Painter();
  if (!Dialogs().Confirm(LargeDrawingQuestion(painter.OutWidth, painter.OutHeight))) return;
  const std::optional<std::string> name = Dialogs().SaveFile(LargeDrawingFileFilter);
  if (!name) return;
  // tDrawing::Save paints these band by band; a PDF page would need the whole bitmap.
  if (SaveFormatOfName(*name) == DrawingFormat::Pdf)
    throw VarIraError("Eine so große Zeichnung kann nur als Bitmap oder PNG-Bild gespeichert werden.");
  std::error_code ec;
  if (std::filesystem::exists(*name, ec) &&
      !Dialogs().Confirm("Die Datei „" + *name + "“ gibt es schon. Soll sie ersetzt werden?"))
    return;

  hide();
  Doing("Beim Zeichnen", [&] { drawing.Save(*name); });
  Dialogs().ShowMessage(SizeMessage(drawing));
}
