#pragma once
// The threads of the program: how many there are (WorkThreads) and the one way work runs on every
// core (RunJobs). The work is split into jobs that each write only their own results, so what
// they make together is what one thread going through the jobs in order makes, and the error
// raised is the one that thread would meet first.
#include <atomic>
#include <climits>
#include <functional>

// How many threads to use: requested when positive, else the environment's VARIRA_THREADS when
// it is a positive number up to 1024, else as many as the machine runs at once.
int WorkThreads(int requested = 0);

// How many jobs count items make: one per thread (WorkThreads()), at most one per item, at least
// one.
int JobCount(int count);
// The first item of job k when count items are split into jobs runs of consecutive items, as
// even as can be: job k holds the items JobStart(count, jobs, k) .. JobStart(count, jobs, k + 1) − 1.
int JobStart(int count, int jobs, int k);

class tJobs;
// One job: job(k, jobs) does job number k.
using tJob = std::function<void(int k, tJobs& jobs)>;

// What the jobs of one RunJobs know of each other while they run. Every call is a relaxed atomic
// load or store or two, cheap enough for a job to ask every few hundred items.
class tJobs {
public:
  // Whether job k may end now without changing the outcome: the work was stopped, or a lower job
  // failed, whose error is raised whatever job k does.
  bool Over(int k) const { return Stopping() || LowestFailed.load(std::memory_order_relaxed) < k; }
  // Whether the work was stopped (Stop, or a job raised CancelledError).
  bool Stopping() const { return StopAsked.load(std::memory_order_relaxed); }
  // Stops the work from any thread: every job may end early (Over), and RunJobs raises
  // CancelledError once all have ended.
  void Stop() { StopAsked.store(true, std::memory_order_relaxed); }

private:
  friend void RunJobs(int count, const tJob& job, const std::function<void(tJobs&)>& waiting);
  // Job k raised an error other than CancelledError.
  void Failed(int k);

  std::atomic<bool> StopAsked{false};
  std::atomic<int> LowestFailed{INT_MAX};
};

// What the calling thread does while it waits for the other jobs, every WaitingLookMs
// milliseconds (to let a progress window take the user's input and stop the work).
using tWaiting = std::function<void(tJobs& jobs)>;
constexpr int WaitingLookMs = 10;

// Runs job(k, jobs) for k = 0 .. count − 1 at once: the calling thread runs job 0, a std::jthread
// each of the others (a job whose thread cannot be started runs on the calling thread after job
// 0), and then calls waiting, if given, until the others have ended. Every job runs to its end,
// or ends early where it sees that it may (tJobs::Over). Once all have ended, a stop wins:
// CancelledError when the work was stopped (the one a job raised, if any); else the error of the
// lowest job that failed is raised (an error from waiting counts as job 0's). Nothing runs for
// count ≤ 0.
void RunJobs(int count, const tJob& job, const tWaiting& waiting = {});
