#pragma once
// Done: the progress window of the computation and the painters, with "Abbrechen" to stop them.
// One instance, created hidden at start-up and kept for the program's life; while it exists it is
// the model's progress window. While it shows, it alone takes the user's input (the scene must
// not change under the work; see tInputGate, which lets the program's close request through and
// stops the work with it), and it lets events in at a bounded rate so the program stays
// responsive.
#include "anamorphosis/Anamorphosis.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

class QProgressBar;
class QPushButton;
class tInputGate;

class TDone : public QWidget, public tProgress {
  Q_OBJECT
public:
  // Client area and screen position of the window; the bar is the top BarHeight pixels, the
  // button below it.
  static constexpr int ClientWidth = 290;
  static constexpr int ClientHeight = 59;
  static constexpr int BarHeight = 18;
  static constexpr int Left = 269;
  static constexpr int Top = 278;
  // At most one pass of the event loop in this many milliseconds of work.
  static constexpr int EventIntervalMs = 40;

  TDone();
  ~TDone() override;

  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* Abbrechen = nullptr;

  // tProgress. Start does not wait: it shows the window with what the work does in its bar (the
  // running Doing: "Berechnen der Lichtwege …", "Zeichnen …"), lets events in and returns at once.
  void Start() override;
  void SetMax(int max) override;
  void SetPosition(int position) override;
  void Finish() override;
  // "Abbrechen" (or Escape) was pressed since Start.
  bool CancelRequested() const override;
  // Lets events in at the bounded rate, as SetPosition does.
  void KeepResponsive() override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void LetUserIn();
  bool Cancel = false;
  std::unique_ptr<tInputGate> Gate;  // between Start and Finish
  QElapsedTimer SinceEvents;
};

extern TDone* Done;
