#include "forms/InputGate.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QWindow>

namespace {
tInputGate* Newest = nullptr;

// Input that changes something: the mouse, the keyboard and what follows from them.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// The top-level widget an event goes to, for a widget or its window; null for other objects.
const QWidget* WindowOf(QObject* watched) {
  if (const auto* widget = qobject_cast<QWidget*>(watched)) return widget->window();
  if (const auto* window = qobject_cast<QWindow*>(watched))
    for (const QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == window) return top;
  return nullptr;
}

// The window that opened top, for a popup or tooltip made without a parent: a completer's list
// names its line edit as its focus proxy; any other such popup was opened by the window active
// under it (a popup never becomes the active window). Null for every other window.
const QWidget* OpenerOf(const QWidget* top) {
  if (top->parentWidget() != nullptr) return nullptr;
  if (top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip) return nullptr;
  if (const QWidget* proxy = top->focusProxy()) return proxy->window();
  const QWidget* active = QApplication::activeWindow();
  return active == top ? nullptr : active;
}

// Whether top is the gated window or one of its own windows: a combo box's list, a menu, and a
// popup without a parent that the gated window opened (a file name's completion list).
bool Within(const QWidget* top, const QWidget& gated) {
  for (const QWidget* w = top; w != nullptr;) {
    if (w == &gated) return true;
    w = w->parentWidget() ? w->parentWidget()->window() : OpenerOf(w);
  }
  return false;
}

// The one application event filter, installed while any gate is open.
class tGateFilter : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const tInputGate* gate = tInputGate::Current();
    if (gate == nullptr) return false;
    if (IsUserInput(event->type())) {
      const QWidget* target = WindowOf(watched);
      return target == nullptr || !Within(target, gate->Window());  // a shortcut goes to its action
    }
    if (event->type() == QEvent::Close && event->spontaneous()) {
      const QWidget* target = WindowOf(watched);
      if (target == nullptr || Within(target, gate->Window()) || target == tInputGate::CloseTarget())
        return false;
      event->ignore();  // another window stays open until the gate closes
      return true;
    }
    return false;
  }
};
tGateFilter* Filter = nullptr;
}  // namespace

tInputGate::tInputGate(QWidget& window, std::function<void()> stop)
    : Gated(window), StopFn(std::move(stop)), Outer(Newest) {
  Newest = this;
  if (Filter == nullptr) {
    Filter = new tGateFilter;
    QCoreApplication::instance()->installEventFilter(Filter);
  }
}

tInputGate::~tInputGate() {
  // Gates close in the reverse order of opening; should one close early, the chain skips it.
  for (tInputGate** link = &Newest; *link != nullptr; link = &(*link)->Outer) {
    if (*link == this) {
      *link = Outer;
      break;
    }
  }
  if (Newest == nullptr) {
    delete Filter;  // leaves the application's filters with it
    Filter = nullptr;
    if (AllClosed()) AllClosed()();
  }
}

std::function<void()>& tInputGate::AllClosed() {
  static std::function<void()> allClosed;
  return allClosed;
}

tInputGate* tInputGate::Current() { return Newest; }

void tInputGate::Stop() const {
  if (StopFn) StopFn();
}

QPointer<QWidget>& tInputGate::CloseTarget() {
  static QPointer<QWidget> target;
  return target;
}

int RunGated(QDialog& dialog) {
  dialog.setWindowModality(Qt::NonModal);
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  const tInputGate gate(dialog, [&dialog] { dialog.reject(); });
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  if (dialog.isVisible()) loop.exec();
  return dialog.result();
}
