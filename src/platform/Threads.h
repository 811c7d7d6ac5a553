#pragma once
// The threads of the program: how many there are (WorkThreads) and the one way work runs on every
// core (RunParts). The work is split into parts that each write only their own results; workers
// take the parts in order as they become free, and each part's finish step runs on the calling
// thread in part order. So what they make together is what one thread going through the parts in
// order makes, and the error raised is the one that thread would meet first.
#include <atomic>
#include <climits>
#include <functional>

// How many threads to use: requested when positive, else the environment's VARIRA_THREADS when
// it is a positive number up to 1024, else as many as the machine runs at once.
int WorkThreads(int requested = 0);

// How many workers RunParts gives count parts: WorkThreads(threads), at most one per part, at
// least one.
int WorkerCount(int count, int threads = 0);

struct tPartsState;

// What the parts of one RunParts know of each other while they run. Over and Stopping are a
// relaxed atomic load or two, cheap enough for a part to ask every few hundred items.
class tParts {
public:
  // Whether part n may end now without changing the outcome: the work was stopped, or an earlier
  // part failed, whose error is raised whatever part n does. A part that ends early leaves its
  // results unfinished; its finish step never runs.
  bool Over(int n) const { return Stopping() || LowestFailed.load(std::memory_order_relaxed) < n; }
  // Whether the work was stopped (Stop, or CancelledError raised by a part, a finish or waiting).
  bool Stopping() const { return StopAsked.load(std::memory_order_relaxed); }
  // Stops the work from any thread: no part is handed out or finished any more, every running
  // part may end early (Over), and RunParts raises CancelledError once all have ended.
  void Stop();

private:
  friend struct tPartsState;
  explicit tParts(tPartsState& state) : State(state) {}

  tPartsState& State;
  std::atomic<bool> StopAsked{false};
  std::atomic<int> LowestFailed{INT_MAX};
};

// One part as its work sees it.
struct tPart {
  int Index;      // the part's number, 0 .. count − 1
  int Worker;     // who runs it: 0 is the calling thread, the others 1 .. workers − 1
  tParts& Parts;  // the run it belongs to

  // Whether the part may end now (tParts::Over).
  bool Over() const { return Parts.Over(Index); }
};

// A part's work, on any worker: writes only the part's own results.
using tPartWork = std::function<void(const tPart& part)>;
// A part's finish step, on the calling thread, once its work and every earlier finish are done.
// Stopping the parts there (tParts::Stop) stops the workers at once, where an error only stops
// them once it has reached RunParts.
using tPartFinish = std::function<void(int n, tParts& parts)>;
// What the calling thread does while it waits for the other workers, every WaitingLookMs
// milliseconds (to let a progress window take the user's input and stop the work).
using tWaiting = std::function<void(tParts& parts)>;
constexpr int WaitingLookMs = 10;

// Runs work for the parts 0 .. count − 1 on WorkerCount(count, threads) workers, each part once: a
// worker that becomes free takes the lowest part not taken yet. Worker 0 is the calling thread,
// each other one a std::jthread (fewer when no more threads can be started). The calling thread,
// between its own parts and while it waits for the others, runs finish(n), if given, for
// n = 0, 1, ... in order, each once its part's work has ended. With ahead > 0 at most that many
// parts are handed out and not yet finished, which bounds the results held at once. The calling
// thread returns once every worker has ended:
// - stopped (Stop, or a CancelledError from a part, a finish or waiting): raises CancelledError,
//   the one raised if any, also when a part failed; nothing is finished after the stop;
// - else a part's work or finish failed: raises the error of the lowest such part, once every
//   earlier part is finished; no later part is finished and no part beyond it is handed out (an
//   error from waiting counts as the next part to be finished);
// - else every part is finished. Nothing runs for count ≤ 0.
void RunParts(int count, int threads, const tPartWork& work, const tPartFinish& finish = {},
              const tWaiting& waiting = {}, int ahead = 0);
