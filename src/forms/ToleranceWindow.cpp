/*
 * Shows how far the eye may stray, as a map with a summary, for a limit the user types.
 * OpenTolerance makes the window when there is none, hands it a source and measures before showing
 * it. A computation replaces what is shown only once all its results are there. A watch on the
 * view empties and hides the window when the source leaves the scene.
 */
#include "forms/ToleranceWindow.h"

#include "forms/FormKit.h"
#include "forms/ImageWidget.h"
#include "platform/Errors.h"
#include "platform/Guard.h"
#include "platform/TextConv.h"
#include "print/ToleranceMap.h"
#include "print/ToleranceText.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

TSpielraum* Spielraum = nullptr;

namespace {
// The smallest the map becomes when the user makes the window small.
constexpr int MinMap = 64;
// Room for the window manager's frame, not known before the first show.
constexpr int FrameRoom = 32;
}  // namespace

TSpielraum::TSpielraum(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Spielraum");
  setWindowTitle("Spielraum");
  SetFormFont(*this);
  auto* column = new QVBoxLayout(this);
  Karte = new ImageWidget(1, 1, this);
  Karte->setObjectName("Karte");
  Karte->ShowFitted();
  Karte->setMinimumSize(MinMap, MinMap);
  Karte->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  column->addWidget(Karte, 1);
  Text = new QLabel(this);
  Text->setObjectName("Text");
  Text->setWordWrap(true);
  column->addWidget(Text);

  auto* row = new QHBoxLayout;
  Grenze = new QLabel("Grenze (%)", this);
  Grenze->setObjectName("Grenze");
  GrenzeVal = NewEdit(this, "GrenzeVal", QString::fromStdString(FloatToStr((long double)DefaultLimitPercent)),
                      0, 0, 60, 21, "Grenze (%)");
  GrenzeVal->setFixedWidth(60);
  Grenze->setBuddy(GrenzeVal);
  Berechnen = new QPushButton("Berechnen", this);
  Berechnen->setObjectName("Berechnen");
  row->addWidget(Grenze);
  row->addWidget(GrenzeVal);
  row->addWidget(Berechnen);
  row->addStretch(1);
  column->addLayout(row);

  // Button and Return run under Guarded; OpenTolerance calls BerechnenClick directly, so there an
  // error reaches its caller.
  connect(Berechnen, &QPushButton::clicked, this,
          [this] { Guarded(EventKind::Command, [this] { BerechnenClick(); }); });
  connect(GrenzeVal, &QLineEdit::returnPressed, this,
          [this] { Guarded(EventKind::Command, [this] { BerechnenClick(); }); });
  Spielraum = this;
}

TSpielraum::~TSpielraum() {
  if (Spielraum == this) Spielraum = nullptr;
}

void TSpielraum::SetSource(tView& view, tAnamorph& anamorph, tPrintedFrame printed) {
  Source = &anamorph;
  SourceView = &view;
  PrintedOf = std::move(printed);
  SourceWatch = view.Watch([this](tRayObject& obj) {
    if (&obj == Source) Forget();
  });
}

// The watch stays in place, but with Source null no removed object matches it. Sized stays set
// too, so a later source does not resize the window.
void TSpielraum::Forget() {
  Source = nullptr;
  SourceView = nullptr;
  PrintedOf = nullptr;
  ShownLimit = 0;
  Printed = tPixelFrame{};
  Karte->Picture = Bitmap();
  Karte->PictureChanged();
  Text->clear();
  hide();
}

double TSpielraum::Limit() const {
  const double percent = double(FieldValue(*GrenzeVal));
  // The negated range test also refuses NaN, which fails every comparison. An entry of 2 returns
  // 0.02.
  if (!(percent >= MinLimitPercent && percent <= MaxLimitPercent)) {
    GrenzeVal->setFocus();
    GrenzeVal->selectAll();
    throw VarIraError(FieldMessage(*GrenzeVal, "'" + GrenzeVal->text().toStdString() +
                                                   "' liegt nicht zwischen " +
                                                   FloatToStr((long double)MinLimitPercent) + " und " +
                                                   FloatToStr((long double)MaxLimitPercent)));
  }
  return percent / 100;
}

void TSpielraum::BerechnenClick() {
  if (!Source) return;  // nothing left to measure
  // Read first, so that a bad limit is refused before any lengthy computation.
  const double limit = Limit();
  // Must come before PrintedOf, which expects the anamorphosis to be computed.
  Source->ComputeIfOutOfDate();
  const tPixelFrame printed = PrintedOf(*Source);
  // The results gather in locals: if the work raises, the map, summary, ShownLimit and Printed of
  // the last run still belong together.
  Bitmap map;
  std::string summary;
  Doing("Beim Berechnen des Spielraums", [&] {
    const tToleranceProbe probe(*Source, printed);
    const tTolerance tolerance = probe.Find(limit);
    map = PaintToleranceMap(probe.Map(limit), tolerance);
    summary = ToleranceSummary(tolerance);
  });
  ShownLimit = limit;
  Printed = printed;
  Show(map, summary);
}

void TSpielraum::Show(const Bitmap& map, const std::string& summary) {
  Karte->Picture = map;
  Karte->PictureChanged();
  Text->setText(QString::fromStdString(summary));
  if (Sized) return;
  // The first time: the map at its own size where the screen's free area holds it.
  Sized = true;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
  // Keeps 64 pixels of width and 128 of height free: 1280 x 1024 leaves 1216 x 896.
  const QSize room = free.size() - QSize(2 * FrameRoom, 4 * FrameRoom);
  // Bounding the room by the map's own size lets the map shrink but never grow: 1000 x 1000 in a
  // room of 1216 x 896 becomes 896 x 896.
  const QSize side = QSize(map.Width(), map.Height())
                         .scaled(room.boundedTo(QSize(map.Width(), map.Height())), Qt::KeepAspectRatio);
  // The minimum is raised for a moment so that sizeHint counts the map at this size; setting it
  // back below lets the user make the window smaller.
  Karte->setMinimumSize(side.expandedTo(QSize(MinMap, MinMap)));
  layout()->activate();
  resize(sizeHint());
  Karte->setMinimumSize(MinMap, MinMap);
}

void OpenTolerance(tView& view, tAnamorph& anamorph, TSpielraum::tPrintedFrame printed, QWidget* parent) {
  // The constructor stores the new window in Spielraum, and the parent owns it.
  if (Spielraum == nullptr) new TSpielraum(parent);
  Spielraum->SetSource(view, anamorph, std::move(printed));
  // Measured before it shows: a window that appeared first would stay unpainted while it waits.
  Spielraum->BerechnenClick();
  Spielraum->show();
  Spielraum->raise();
  Spielraum->activateWindow();
  // The limit ready to be typed over.
  Spielraum->GrenzeVal->setFocus();
  Spielraum->GrenzeVal->selectAll();
}
