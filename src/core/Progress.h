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

// Stops work split into jobs (RunJobs) within a moment of the user's asking. The jobs look every
// few milliseconds of their work (Ending): job 0, on the thread that runs the window, asks the
// window, and a stop asked for stops every job at its next look. While the calling thread waits
// for the other jobs, Watch asks the window.
class tStopWatch {
public:
  explicit tStopWatch(tProgress* window) : Window(window) {}

  // In job k: whether the job should end now (tJobs::Over), the window asked first in job 0.
  bool Ending(int k, tJobs& jobs) const {
    if (k == 0 && !jobs.Stopping() && StopAsked(Window)) jobs.Stop();
    return jobs.Over(k);
  }
  // RunJobs' waiting: asks the window while the calling thread waits for the other jobs.
  tWaiting Watch() const {
    return [this](tJobs& jobs) {
      if (!jobs.Stopping() && StopAsked(Window)) jobs.Stop();
    };
  }
  // Between jobs, on the calling thread: raises CancelledError when the user asked to stop.
  void Check() const;

private:
  tProgress* Window;
};
