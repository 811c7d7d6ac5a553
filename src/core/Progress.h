#pragma once
// tProgress: the progress window as the model sees it. The computation and the painters report
// through it; the form layer installs the real window. Without one, progress is not shown.

class tProgress {
public:
  virtual ~tProgress() = default;
  virtual void Start() = 0;
  virtual void SetMax(int max) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void Finish() = 0;
};

// The installed progress window, or null.
tProgress*& Progress();
