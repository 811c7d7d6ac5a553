#pragma once
// tProgress: the progress window as the model sees it. The computation and the painters report
// through it; the form layer installs the real window, the batch renderer one that only watches
// for Ctrl+C. Without one, progress is not shown and the work cannot be stopped.

class tProgress {
public:
  virtual ~tProgress() = default;
  virtual void Start() = 0;
  virtual void SetMax(int max) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void Finish() = 0;
  // Whether the user asked to stop the work since Start.
  virtual bool CancelRequested() const { return false; }
};

// The installed progress window, or null.
tProgress*& Progress();

// One step of the work done: sets the position, then raises CancelledError when the user asked
// to stop. The work calls it between steps, where stopping leaves nothing half-written.
void ProgressStep(tProgress* progress, int position);
