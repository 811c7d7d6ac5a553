#include "platform/Threads.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>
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

void RunJobs(int count, const tJob& job) {
  if (count <= 0) return;
  tJobs jobs;
  // What each job raised; each is written by its own job's thread and read once all have ended.
  struct tOutcome {
    std::exception_ptr Error;
    bool Cancelled = false;
  };
  std::vector<tOutcome> outcomes(static_cast<std::size_t>(count));
  const auto run = [&](int k) {
    tOutcome& outcome = outcomes[std::size_t(k)];
    try {
      job(k, jobs);
    } catch (const CancelledError&) {
      outcome.Error = std::current_exception();
      outcome.Cancelled = true;
      jobs.Stop();
    } catch (...) {
      outcome.Error = std::current_exception();
      jobs.Failed(k);
    }
  };
  int started = 1;
  {
    std::vector<std::jthread> threads;
    threads.reserve(std::size_t(count - 1));
    try {
      for (; started < count; ++started) threads.emplace_back(run, started);
    } catch (const std::system_error&) {
      // No more threads to be had: the calling thread takes the rest below.
    }
    run(0);
    for (int k = started; k < count; ++k) run(k);
  }  // joins every thread

  if (jobs.Stopping()) {
    for (const tOutcome& outcome : outcomes)
      if (outcome.Cancelled) std::rethrow_exception(outcome.Error);
    throw CancelledError();
  }
  for (const tOutcome& outcome : outcomes)
    if (outcome.Error) std::rethrow_exception(outcome.Error);
}
