#include "forms/ProgressWindow.h"

#include "forms/FormKit.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QResizeEvent>

TDone* Done = nullptr;

namespace {
// Lets the window paint while the command that runs goes on; the user's input waits until it ends.
void LetPaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}  // namespace

TDone::TDone() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Done");
  setWindowTitle("Geschafft");
  SetFormFont(*this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  move(Left, Top);
  resize(ClientWidth, ClientHeight);
  ProgressBar1->setGeometry(rect());
  Progress() = this;
}

TDone::~TDone() {
  if (Progress() == this) Progress() = nullptr;
}

void TDone::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ProgressBar1->setGeometry(rect());  // the bar fills the whole client area
}

void TDone::Start() {
  show();
  raise();
  LetPaint();
}

void TDone::SetMax(int max) { ProgressBar1->setMaximum(max); }

void TDone::SetPosition(int position) {
  ProgressBar1->setValue(position);
  LetPaint();
}

void TDone::Finish() { hide(); }
