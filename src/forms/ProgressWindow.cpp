#include "forms/ProgressWindow.h"

#include "forms/FormKit.h"
#include "forms/InputGate.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>

TDone* Done = nullptr;

namespace {
// What the running work does, in the words of its Doing: "Beim Berechnen der Lichtwege" reads
// "Berechnen der Lichtwege …"; empty outside every Doing.
QString Activity() {
  QString doing = QString::fromStdString(CurrentDoing());
  const QString lead = "beim ";
  if (doing.startsWith(lead, Qt::CaseInsensitive)) doing.remove(0, lead.size());
  return doing.isEmpty() ? doing : doing + " …";
}
}  // namespace

TDone::TDone() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Done");
  setWindowTitle("Geschafft");
  SetFormFont(*this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setAlignment(Qt::AlignCenter);
  ProgressBar1->setFormat(QString());  // what the work does, from Start on
  move(Left, Top);
  resize(ClientWidth, ClientHeight);
  ProgressBar1->setGeometry(0, 0, ClientWidth, BarHeight);
  Abbrechen = NewButton(this, "Abbrechen", "Abbrechen", (ClientWidth - 75) / 2, BarHeight + 8);
  connect(Abbrechen, &QPushButton::clicked, this, [this] { Cancel = true; });
  BindDialogKeys(this, nullptr, Abbrechen);
  Progress() = this;
}

TDone::~TDone() {
  if (Progress() == this) Progress() = nullptr;
}

void TDone::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ProgressBar1->setGeometry(0, 0, width(), BarHeight);  // the bar spans the whole width
}

void TDone::LetUserIn() {
  QCoreApplication::processEvents();
  SinceEvents.restart();
}

void TDone::Start() {
  Cancel = false;
  ProgressBar1->setFormat(Activity());
  // While the work runs only this window takes input: the scene cannot change under it.
  if (!Gate) Gate = std::make_unique<tInputGate>(*this, [this] { Cancel = true; });
  show();
  raise();
  LetUserIn();
  ProgressBar1->repaint();  // seen at once, not only when the work ends
}

void TDone::SetMax(int max) { ProgressBar1->setMaximum(max); }

void TDone::SetPosition(int position) {
  ProgressBar1->setValue(position);
  KeepResponsive();
}

void TDone::KeepResponsive() {
  // Events at a bounded rate: the window stays responsive, the work is not slowed by them.
  if (!SinceEvents.isValid() || SinceEvents.elapsed() >= EventIntervalMs) LetUserIn();
}

bool TDone::CancelRequested() const { return Cancel; }

void TDone::Finish() {
  hide();
  Gate.reset();
}
