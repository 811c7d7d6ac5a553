#pragma once
// A progress window that writes down what it is told ("show", "max N", "pos N", "hide"), installed
// for as long as it lives; it can stop the work at a chosen position.
#include "core/Progress.h"

#include <string>
#include <vector>

class RecordingProgress : public tProgress {
public:
  RecordingProgress() : Saved(Progress()) { Progress() = this; }
  ~RecordingProgress() override { Progress() = Saved; }
  RecordingProgress(const RecordingProgress&) = delete;
  RecordingProgress& operator=(const RecordingProgress&) = delete;
  void Start() override { Calls.push_back("show"); }
  void SetMax(int max) override { Calls.push_back("max " + std::to_string(max)); }
  void SetPosition(int position) override { Calls.push_back("pos " + std::to_string(position)); }
  void Finish() override { Calls.push_back("hide"); }
  // The user stops the work once position StopAt has been reported (none: never).
  bool CancelRequested() const override {
    return StopAt >= 0 && !Calls.empty() && Calls.back() == "pos " + std::to_string(StopAt);
  }
  std::vector<std::string> Calls;
  int StopAt = -1;

private:
  tProgress* Saved;
};
