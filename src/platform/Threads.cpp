#include "platform/Threads.h"

#include "platform/Errors.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

int WorkThreads(int requested) {
  if (requested > 0) return requested;
  if (const char* env = std::getenv("VARIRA_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(env, &end, 10);
    if (end != env && *end == '\0' && n > 0 && n <= 1024) return int(n);
  }
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

int WorkerCount(int count, int threads) { return std::max(1, std::min(WorkThreads(threads), count)); }

// What RunParts was asked to do.
struct tPartsRun {
  int Count;
  int Ahead;
  const tPartWork& Work;
  const tPartFinish& Finish;
  const tWaiting& Waiting;
};

// The bookkeeping of one RunParts. Everything but the atomics of Parts is guarded by Mutex, which
// no one holds while a part's work, a finish or waiting runs.
struct tPartsState {
  explicit tPartsState(const tPartsRun& run) : Run(run), Parts(*this), Ended(std::size_t(run.Count), 0) {}

  // Whether a worker may take part Next now.
  bool CanTake() const {
    return Next < Run.Count && !Parts.Over(Next) && (Run.Ahead <= 0 || Next - Finished < Run.Ahead);
  }
  // Whether no part will be handed out any more, so a worker waiting for one may end.
  bool NoneLeft() const { return Next >= Run.Count || Parts.Over(Next); }
  // Whether nothing more will be finished.
  bool Decided() const { return Finished == Run.Count || Finished >= FailedPart || Parts.Stopping(); }

  // Notes what part n (its work or its finish) raised; a stop when cancelled.
  void Failed(int n, std::exception_ptr error, bool cancelled) {
    if (cancelled) {
      if (!Cancel) Cancel = std::move(error);
      Parts.StopAsked.store(true, std::memory_order_relaxed);
    } else if (n < FailedPart) {
      FailedPart = n;
      Error = std::move(error);
      Parts.LowestFailed.store(n, std::memory_order_relaxed);
    }
    Changed.notify_all();
  }

  // Calls step with the lock let go, and notes what it raised as part n's failure; true when
  // nothing was raised.
  template <class Step>
  bool Unlocked(std::unique_lock<std::mutex>& lock, int n, Step&& step) {
    std::exception_ptr error;
    bool cancelled = false;
    lock.unlock();
    try {
      step();
    } catch (const CancelledError&) {
      error = std::current_exception();
      cancelled = true;
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error) Failed(n, std::move(error), cancelled);
    return !error;
  }

  // Takes part Next and runs its work on worker w.
  void RunNext(std::unique_lock<std::mutex>& lock, int w) {
    const int n = Next++;
    Unlocked(lock, n, [&] { Run.Work(tPart{n, w, Parts}); });
    Ended[std::size_t(n)] = 1;
    Changed.notify_all();
  }

  // Runs the finish steps of the parts that are ready, in order.
  void FinishReady(std::unique_lock<std::mutex>& lock) {
    while (!Decided() && Ended[std::size_t(Finished)] != 0) {
      const int n = Finished;
      if (Run.Finish && !Unlocked(lock, n, [&] { Run.Finish(n, Parts); })) return;
      ++Finished;
      if (Run.Ahead > 0) Changed.notify_all();
    }
  }

  // A worker on a thread of its own.
  void Work(int w) {
    std::unique_lock<std::mutex> lock(Mutex);
    for (;;) {
      if (CanTake()) {
        RunNext(lock, w);
      } else if (NoneLeft()) {
        break;
      } else {
        Changed.wait(lock);  // for the parts before to be finished
      }
    }
    --Running;
    Changed.notify_all();
  }

  // The calling thread: works, finishes, and watches while it waits, until every worker has ended.
  void Call() {
    using Clock = std::chrono::steady_clock;
    const auto look = std::chrono::milliseconds(WaitingLookMs);
    auto looked = Clock::now();
    std::unique_lock<std::mutex> lock(Mutex);
    for (;;) {
      FinishReady(lock);
      if (CanTake()) {
        RunNext(lock, 0);
      } else if (Decided() && Running == 0) {
        return;
      } else if (!Run.Waiting) {
        Changed.wait(lock);
      } else if (Clock::now() - looked >= look) {
        looked = Clock::now();
        Unlocked(lock, Finished, [&] { Run.Waiting(Parts); });
      } else {
        Changed.wait_until(lock, looked + look);
      }
    }
  }

  const tPartsRun& Run;
  tParts Parts;
  std::mutex Mutex;
  std::condition_variable Changed;
  std::vector<char> Ended;  // whose work has ended, done, failed or ended early
  int Next = 0;             // the lowest part not handed out
  int Finished = 0;         // the parts finished, 0 .. Finished − 1
  int Running = 0;          // the workers on threads of their own that have not ended
  int FailedPart = INT_MAX;
  std::exception_ptr Error;   // of FailedPart
  std::exception_ptr Cancel;  // the first CancelledError raised
};

void tParts::Stop() {
  StopAsked.store(true, std::memory_order_relaxed);
  const std::lock_guard<std::mutex> lock(State.Mutex);
  State.Changed.notify_all();
}

void RunParts(int count, int threads, const tPartWork& work, const tPartFinish& finish,
              const tWaiting& waiting, int ahead) {
  if (count <= 0) return;
  const tPartsRun run{count, ahead, work, finish, waiting};
  tPartsState state(run);
  {
    const int workers = WorkerCount(count, threads);
    std::vector<std::jthread> threads;
    threads.reserve(std::size_t(workers - 1));
    for (int w = 1; w < workers; ++w) {
      {
        const std::lock_guard<std::mutex> lock(state.Mutex);
        ++state.Running;
      }
      try {
        threads.emplace_back([&state, w] { state.Work(w); });
      } catch (const std::system_error&) {
        // No more threads to be had: the workers there are take every part.
        const std::lock_guard<std::mutex> lock(state.Mutex);
        --state.Running;
        break;
      }
    }
    state.Call();
  }  // joins every thread, each of which has ended its loop
  if (state.Parts.Stopping()) {
    if (state.Cancel) std::rethrow_exception(state.Cancel);
    throw CancelledError();
  }
  if (state.Error) std::rethrow_exception(state.Error);
}
