#pragma once
// tInputGate: while work runs or a message waits for its answer, only one window takes the
// user's input, as behind a modal window. The toolkit's own modality is not used for this: it
// drops a close request to a window that a modal one blocks, and the program's close request
// must never be lost. The main window's (CloseTarget's) close request goes through every gate;
// the main window then stops what holds the gate (Stop) and closes once it has ended.
#include <QPointer>
#include <QWidget>

#include <functional>

class tInputGate {
public:
  // Opens a gate for window until destroyed; stop ends what holds it (the work, the message).
  // Gates nest: the newest one decides.
  tInputGate(QWidget& window, std::function<void()> stop);
  ~tInputGate();
  tInputGate(const tInputGate&) = delete;
  tInputGate& operator=(const tInputGate&) = delete;

  // The newest open gate, or null.
  static tInputGate* Current();
  // Ends what holds the gate; it closes when that has unwound.
  void Stop() const;
  QWidget& Window() const { return Gated; }

  // The one window whose close request passes every gate (the main window).
  static QPointer<QWidget>& CloseTarget();
  // Called when the last open gate closes: a close request that waited for the work can go on
  // at once instead of at its next look.
  static std::function<void()>& AllClosed();

private:
  QWidget& Gated;
  std::function<void()> StopFn;
  tInputGate* Outer;
};

// Shows dialog with every other window kept from input by a gate and waits, in an event loop of
// its own, until it is finished; returns its result. The gate's Stop rejects it.
int RunGated(class QDialog& dialog);
