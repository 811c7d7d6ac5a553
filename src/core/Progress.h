#pragma once
// tProgress: the progress window as the model sees it. The computation and the painters report
// through it; the form layer installs the real window, the batch renderer one that only watches
// for Ctrl+C. Without one, progress is not shown and the work cannot be stopped.
//
// tStopWatch: how work on several threads stops within a moment of the user's asking.
#include "platform/Threads.h"

class tProgress {
public:
  virtual ~tProgress() = default;
  virtual void Start() = 0;
  virtual void SetMax(int max) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void Finish() = 0;
  // Whether the user asked to stop the work since Start.
  virtual bool CancelRequested() const { return false; }
  // Lets the user reach the window between two positions, without moving the bar: long steps
  // call it every few milliseconds of work, on the thread that called Start. A window lets
  // events in at its own bounded rate.
  virtual void KeepResponsive() {}
};

// The installed progress window, or null.
tProgress*& Progress();

// One step of the work done: sets the position, then raises CancelledError when the user asked
// to stop. The work calls it between steps, where stopping leaves nothing half-written.
void ProgressStep(tProgress* progress, int position);

// Whether the user asked to stop, on the thread that called Start: keeps the window responsive,
// then asks it. False without a window.
bool StopAsked(tProgress* progress);

// Stops work split into parts (RunParts) within a moment of the user's asking. The parts look
// every few milliseconds of their work (Ending): on the calling thread, which runs the window, a
// look asks the window, and a stop asked for stops every part at its next look. While the calling
// thread waits for the other workers, Watch asks the window.
class tStopWatch {
public:
  explicit tStopWatch(tProgress* window) : Window(window) {}

  // In a part: whether it should end now (tPart::Over), the window asked first on the calling
  // thread.
  bool Ending(const tPart& part) const {
    if (part.Worker == 0 && !part.Parts.Stopping() && StopAsked(Window)) part.Parts.Stop();
    return part.Over();
  }
  // On the calling thread, between parts or in a finish: stops the parts when the user asked to
  // stop, without asking once they are stopping.
  void Look(tParts& parts) const {
    if (!parts.Stopping() && StopAsked(Window)) parts.Stop();
  }
  // One step of the work done, in a finish: sets the position (nothing once the parts are
  // stopping), then stops them when the user asked to stop, as ProgressStep does but without
  // raising, so the other workers stop at once.
  void Step(tParts& parts, int position) const;
  // RunParts' waiting: Look while the calling thread waits for the other workers.
  tWaiting Watch() const {
    return [this](tParts& parts) { Look(parts); };
  }
  // Between parts, on the calling thread: raises CancelledError when the user asked to stop.
  void Check() const;

private:
  tProgress* Window;
};
