#include "cli/Interrupt.h"

#include <atomic>
#include <csignal>

namespace {
// Set by the handler on whichever thread the signal arrives, read by the thread that runs the
// work: an atomic without a lock, as a handler may touch.
std::atomic<bool> InterruptNoted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void NoteInterrupt(int) { InterruptNoted.store(true, std::memory_order_relaxed); }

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

bool Interrupted() { return InterruptNoted.load(std::memory_order_relaxed); }

void ForgetInterrupt() { InterruptNoted.store(false, std::memory_order_relaxed); }
