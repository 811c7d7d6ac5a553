#include "platform/Threads.h"

#include "platform/Errors.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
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

int JobCount(int count) { return std::max(1, std::min(WorkThreads(), count)); }

int JobStart(int count, int jobs, int k) { return int(std::int64_t(count) * k / jobs); }

void tJobs::Failed(int k) {
  int lowest = LowestFailed.load(std::memory_order_relaxed);
  while (k < lowest && !LowestFailed.compare_exchange_weak(lowest, k, std::memory_order_relaxed)) {}
}

void RunJobs(int count, const tJob& job, const tWaiting& waiting) {
  if (count <= 0) return;
  tJobs jobs;
  // What each job raised; each is written by its own job's thread and read once all have ended.
  struct tOutcome {
    std::exception_ptr Error;
    bool Cancelled = false;
  };
  std::vector<tOutcome> outcomes(static_cast<std::size_t>(count));
  const auto note = [&](int k, std::exception_ptr error, bool cancelled) {
    tOutcome& outcome = outcomes[std::size_t(k)];
    if (outcome.Error) return;  // the job's own error came first
    outcome.Error = std::move(error);
    outcome.Cancelled = cancelled;
    if (cancelled) {
      jobs.Stop();
    } else {
      jobs.Failed(k);
    }
  };
  const auto run = [&](int k) {
    try {
      job(k, jobs);
    } catch (const CancelledError&) {
      note(k, std::current_exception(), true);
    } catch (...) {
      note(k, std::current_exception(), false);
    }
  };
  // The jobs on threads of their own that are still running.
  std::mutex mutex;
  std::condition_variable ended;
  int running = 0;
  const auto runOwn = [&](int k) {
    run(k);
    {
      const std::lock_guard<std::mutex> lock(mutex);
      --running;
    }
    ended.notify_one();
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(std::size_t(count - 1));
    int started = 1;
    try {
      for (; started < count; ++started) {
        {
          const std::lock_guard<std::mutex> lock(mutex);
          ++running;
        }
        threads.emplace_back(runOwn, started);
      }
    } catch (const std::system_error&) {
      // No more threads to be had: the calling thread takes the rest below.
      const std::lock_guard<std::mutex> lock(mutex);
      --running;
    }
    run(0);
    for (int k = started; k < count; ++k) run(k);
    if (waiting) {
      std::unique_lock<std::mutex> lock(mutex);
      while (!ended.wait_for(lock, std::chrono::milliseconds(WaitingLookMs), [&] { return running == 0; })) {
        lock.unlock();
        try {
          waiting(jobs);
        } catch (const CancelledError&) {
          note(0, std::current_exception(), true);
        } catch (...) {
          note(0, std::current_exception(), false);
        }
        lock.lock();
      }
    }
  }  // joins every thread

  if (jobs.Stopping()) {
    for (const tOutcome& outcome : outcomes)
      if (outcome.Cancelled) std::rethrow_exception(outcome.Error);
    throw CancelledError();
  }
  for (const tOutcome& outcome : outcomes)
    if (outcome.Error) std::rethrow_exception(outcome.Error);
}
