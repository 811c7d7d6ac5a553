#include "cli/Interrupt.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t InterruptNoted = 0;

extern "C" void NoteInterrupt(int) { InterruptNoted = 1; }

// No window to show: it only answers whether the work should stop.
class InterruptWatch : public tProgress {
public:
  void Start() override {}
  void SetMax(int) override {}
  void SetPosition(int) override {}
  void Finish() override {}
  bool CancelRequested() const override { return Interrupted(); }
};
}  // namespace

void CatchInterrupt() {
  static InterruptWatch watch;
  Progress() = &watch;
  std::signal(SIGINT, NoteInterrupt);
}

bool Interrupted() { return InterruptNoted != 0; }

void ForgetInterrupt() { InterruptNoted = 0; }
