#include "forms/PreviewWindow.h"

#include "forms/FormKit.h"
#include "forms/ImageWidget.h"
#include "forms/OutputWindow.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/TextConv.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSizePolicy>

#include <algorithm>
#include <charconv>

const char* const NoDrawingMessage = "Keine Zeichnung vorhanden! Bitte erst zeichnen.";

TVorschau* Vorschau = nullptr;

namespace {

// The latest drawing. It is forgotten as soon as its anamorphosis leaves the scene, deleted or
// with the whole scene ("Neu", "Öffnen"), so nothing here reaches into a replaced scene.
struct tLatestDrawing {
  tAnamorph* Source = nullptr;
  tView* View = nullptr;  // the scene Source belongs to
  tPixelFrame Frame;      // where the paper lies on the output window's pixels
  QPointer<TAusgabe> Output;
  tRemovalWatch SourceWatch;
};
tLatestDrawing Latest;

void ForgetLatest() {
  Latest.Source = nullptr;
  Latest.View = nullptr;
  Latest.Output = nullptr;
  if (Vorschau != nullptr) Vorschau->hide();
}

// A picture smaller than this along its longer side is shown enlarged.
constexpr int ShownSide = 400;
// The smallest a panel becomes when the user makes the window small.
constexpr int MinPanel = 64;

// One column: its caption above its panel, which shows its image whole.
void AddColumn(QGridLayout& grid, int column, QWidget* form, const char* name, const char* caption,
               QLabel*& label, ImageWidget*& image) {
  label = new QLabel(caption, form);
  label->setObjectName(QString(name) + "Label");
  image = new ImageWidget(1, 1, form);
  image->setObjectName(name);
  image->ShowFitted();
  image->setMinimumSize(MinPanel, MinPanel);
  image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid.addWidget(label, 0, column);
  grid.addWidget(image, 1, column);
  grid.setColumnStretch(column, 1);
}

void Show(ImageWidget& image, const Bitmap& bitmap) {
  image.Picture = bitmap;
  image.PictureChanged();
}

}  // namespace

std::string MatchText(double match) {
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, match * 100, std::chars_format::fixed, 1).ptr;
  std::string text(digits, end);
  for (char& c : text)
    if (c == '.') c = DecimalSeparator();
  return "Übereinstimmung: " + text + " %";
}

void DrawingMade(tView& view, tAnamorph& source, const tPixelFrame& frame, TAusgabe& output) {
  Latest.Source = &source;
  Latest.View = &view;
  Latest.Frame = frame;
  Latest.Output = &output;
  Latest.SourceWatch = view.Watch([](tRayObject& obj) {
    if (&obj == Latest.Source) ForgetLatest();
  });
  if (Vorschau != nullptr && Vorschau->isVisible()) Vorschau->ShowLatest(view);
}

std::optional<tPixelFrame> LatestDrawingFrame(const tView& view, const tAnamorph& source) {
  if (!Latest.Output || Latest.View != &view || Latest.Source != &source) return std::nullopt;
  return Latest.Frame;
}

TVorschau::TVorschau(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Vorschau");
  setWindowTitle("Vorschau");
  SetFormFont(*this);
  auto* grid = new QGridLayout(this);
  AddColumn(*grid, 0, this, "Bild", "Bild", BildLabel, Bild);
  AddColumn(*grid, 1, this, "Spiegel", "Im Spiegel", SpiegelLabel, Spiegel);
  AddColumn(*grid, 2, this, "Szene", "Szene", SzeneLabel, Szene);
  grid->setRowStretch(1, 1);  // the panels take what the window gives beyond captions and score
  Score = new QLabel(this);
  Score->setObjectName("Score");
  grid->addWidget(Score, 2, 0, 1, 3);
  Vorschau = this;
}

TVorschau::~TVorschau() {
  if (Vorschau == this) Vorschau = nullptr;
}

void TVorschau::ShowLatest(tView& view) {
  tAnamorph* ana = Latest.Output && Latest.View == &view ? Latest.Source : nullptr;
  if (ana == nullptr) {
    hide();
    ShowErrorMessage(NoDrawingMessage);
    return;
  }
  const Bitmap& drawing = Latest.Output->Image->Picture;
  Bitmap mirror, scene;
  Doing("Beim Berechnen der Vorschau", [&] {
    mirror = ViewInMirror(*ana, drawing, Latest.Frame);
    scene = ViewOfScene(*ana, drawing, Latest.Frame);
  });
  ShowViews(ana->Picture, mirror, scene, ScorePreview(ana->Picture, mirror).Match);
}

void TVorschau::ShowLive(const tLiveView& view) {
  ShowViews(view.Picture, view.Mirror, view.Scene, view.Score.Match);
}

void TVorschau::ShowViews(const Bitmap& picture, const Bitmap& mirror, const Bitmap& scene, double match) {
  // Picture and mirror view at the same whole-number enlargement, the view of the scene as it is;
  // each panel then scales its image to fit for display.
  const int factor = std::max(1, ShownSide / std::max(picture.Width(), picture.Height()));
  Show(*Bild, Enlarged(picture, factor));
  Show(*Spiegel, Enlarged(mirror, factor));
  Show(*Szene, scene);
  Score->setText(QString::fromStdString(MatchText(match)));
  // Sized once; from then on the window stays as the user leaves it, and where.
  if (!Sized) SizeForOpening();
  show();
}

void TVorschau::SizeForOpening() {
  Sized = true;
  // Panels of 4 : 3 side by side, the window with its frame within the screen's free area.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
  constexpr int frameRoom = 32;  // the window manager's frame, not known before the first show
  const QMargins margins = layout()->contentsMargins();
  const int spacing = std::max(0, layout()->spacing());
  const int extraW = margins.left() + margins.right() + 2 * spacing + frameRoom;
  const int extraH = margins.top() + margins.bottom() + 2 * spacing + BildLabel->sizeHint().height() +
                     Score->sizeHint().height() + frameRoom;
  int panel = std::min(OpeningPanelWidth, (free.width() - extraW) / 3);
  panel = std::min(panel, (free.height() - extraH) * 4 / 3);
  panel = std::max(panel, MinPanel);
  for (ImageWidget* image : {Bild, Spiegel, Szene}) image->setMinimumSize(panel, panel * 3 / 4);
  layout()->activate();
  resize(sizeHint());
  for (ImageWidget* image : {Bild, Spiegel, Szene}) image->setMinimumSize(MinPanel, MinPanel);
  // Within the free area, wherever the window system would put it.
  const QSize outer = size() + QSize(frameRoom, frameRoom);
  move(std::clamp(x(), free.left(), std::max(free.left(), free.right() + 1 - outer.width())),
       std::clamp(y(), free.top(), std::max(free.top(), free.bottom() + 1 - outer.height())));
}

void OpenPreview(tView& view, QWidget* parent) {
  if (Vorschau == nullptr) new TVorschau(parent);
  Vorschau->ShowLatest(view);
  // Asked for: in front, where the updates that follow leave it.
  if (Vorschau != nullptr && Vorschau->isVisible()) {
    Vorschau->raise();
    Vorschau->activateWindow();
  }
}
