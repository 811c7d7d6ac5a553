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
#include <QScrollArea>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <vector>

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

// A picture smaller than this along its longer side is shown enlarged ...
constexpr int ShownSide = 400;
// ... and no image takes more than this many pixels along a side of the window.
constexpr int MaxShown = 820;

// One column: its caption above a scrolled image.
void AddColumn(QGridLayout& grid, int column, QWidget* form, const char* name, const char* caption,
               QLabel*& label, ImageWidget*& image, QScrollArea*& scroller) {
  label = new QLabel(caption, form);
  label->setObjectName(QString(name) + "Label");
  image = new ImageWidget(1, 1);
  image->setObjectName(name);
  scroller = new QScrollArea(form);
  scroller->setObjectName(QString(name) + "Scroller");
  scroller->setWidget(image);
  scroller->setWidgetResizable(false);
  grid.addWidget(label, 0, column);
  grid.addWidget(scroller, 1, column, Qt::AlignLeft | Qt::AlignTop);
}

// The smallest a scroller is made to fit the screen: room for its scroll bars and some image.
constexpr int MinShown = 64;

// Takes excess pixels off the largest sizes: every size above a common cap comes down to it, so
// the largest give way first and end equal; none goes below MinShown.
void ShrinkLargest(std::vector<int>& sizes, int excess) {
  int total = 0;
  for (const int size : sizes) total += size;
  const int target = std::max(total - excess, int(sizes.size()) * MinShown);
  // The largest cap that keeps the sum within target.
  int low = MinShown, high = *std::max_element(sizes.begin(), sizes.end());
  const auto sumWith = [&](int cap) {
    int sum = 0;
    for (const int size : sizes) sum += std::min(size, cap);
    return sum;
  };
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (sumWith(mid) <= target) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  for (int& size : sizes) size = std::min(size, low);
}

void Show(ImageWidget& image, const Bitmap& bitmap) {
  image.Picture = bitmap;
  image.setMinimumSize(bitmap.Width(), bitmap.Height());
  image.resize(bitmap.Width(), bitmap.Height());
  image.update();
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

TVorschau::TVorschau(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Vorschau");
  setWindowTitle("Vorschau");
  SetFormFont(*this);
  auto* grid = new QGridLayout(this);
  AddColumn(*grid, 0, this, "Bild", "Bild", BildLabel, Bild, BildScroller);
  AddColumn(*grid, 1, this, "Spiegel", "Im Spiegel", SpiegelLabel, Spiegel, SpiegelScroller);
  AddColumn(*grid, 2, this, "Szene", "Szene", SzeneLabel, Szene, SzeneScroller);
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
    Dialogs().ShowMessage(NoDrawingMessage);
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
  // Picture and mirror view at the same whole-number enlargement, the view of the scene as it is.
  const int factor = std::max(1, ShownSide / std::max(picture.Width(), picture.Height()));
  Show(*Bild, Enlarged(picture, factor));
  Show(*Spiegel, Enlarged(mirror, factor));
  Show(*Szene, scene);
  Score->setText(QString::fromStdString(MatchText(match)));
  // Each column as large as its image up to MaxShown pixels; beyond that its scroller scrolls.
  QScrollArea* const scrollers[] = {BildScroller, SpiegelScroller, SzeneScroller};
  std::vector<int> widths, heights;
  for (QScrollArea* scroller : scrollers) {
    const QSize size = scroller->widget()->size();
    const int frame = 2 * scroller->frameWidth();
    widths.push_back(std::min(size.width(), MaxShown) + frame);
    heights.push_back(std::min(size.height(), MaxShown) + frame);
  }
  const auto setSizes = [&] {
    for (std::size_t i = 0; i < std::size(scrollers); ++i) scrollers[i]->setFixedSize(widths[i], heights[i]);
    adjustSize();
  };
  setSizes();
  show();  // the frame is known from here on
  // The whole window within the screen's free area: the widest scrollers give way first, the
  // tallest alike, and their images scroll.
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    const int excessW = outer.width() - free.width();
    const int excessH = outer.height() - free.height();
    if (excessW > 0 || excessH > 0) {
      if (excessW > 0) ShrinkLargest(widths, excessW);
      if (excessH > 0) ShrinkLargest(heights, excessH);
      setSizes();
    }
    const QSize fitted = frameGeometry().size();
    move(std::max(free.left(), std::min(frameGeometry().x(), free.right() + 1 - fitted.width())),
         std::max(free.top(), std::min(frameGeometry().y(), free.bottom() + 1 - fitted.height())));
  }
  raise();
}

void OpenPreview(tView& view, QWidget* parent) {
  if (Vorschau == nullptr) new TVorschau(parent);
  Vorschau->ShowLatest(view);
}
