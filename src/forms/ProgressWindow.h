#pragma once
// Done: the progress window of the computation and the painters. One instance, created hidden at
// start-up and kept for the program's life; while it exists it is the model's progress window.
#include "anamorphosis/Anamorphosis.h"

#include <QWidget>

class QProgressBar;

class TDone : public QWidget, public tProgress {
  Q_OBJECT
public:
  // Client area and screen position of the window.
  static constexpr int ClientWidth = 290;
  static constexpr int ClientHeight = 18;
  static constexpr int Left = 269;
  static constexpr int Top = 278;

  TDone();
  ~TDone() override;

  QProgressBar* ProgressBar1 = nullptr;

  // tProgress. Start does not wait: it lets the window paint and returns at once.
  void Start() override;
  void SetMax(int max) override;
  void SetPosition(int position) override;
  void Finish() override;

protected:
  void resizeEvent(QResizeEvent* event) override;
};

extern TDone* Done;
