/*
 * Lets long work report its position and learn of a stop request, which ends it by CancelledError
 * or by stopping the shared parts.
 */
#include "core/Progress.h"

#include "platform/Errors.h"

tProgress*& Progress() {
  static tProgress* progress = nullptr;
  return progress;
}

void ProgressStep(tProgress* progress, int position) {
  if (progress == nullptr) return;
  progress->SetPosition(position);
  if (progress->CancelRequested()) throw CancelledError();
}

bool StopAsked(tProgress* progress) {
  if (progress == nullptr) return false;
  // Events are let in first, so a request made during this call already counts in the answer.
  progress->KeepResponsive();
  return progress->CancelRequested();
}

void tStopWatch::Step(tParts& parts, int position) const {
  if (Window == nullptr || parts.Stopping()) return;
  Window->SetPosition(position);
  if (Window->CancelRequested()) parts.Stop();
}

void tStopWatch::Check() const {
  if (StopAsked(Window)) throw CancelledError();
}
