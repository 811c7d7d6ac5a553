#pragma once
// ForEachLine and tOwnPath: light paths split between threads. An object keeps its last hit in
// itself, so each thread follows the light over copies of camera, mirror and paper. The lattice
// computation splits its columns this way, the eye-view simulation its rows.
#include "anamorphosis/Anamorphosis.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// How many threads to use: requested when positive, else the environment's VARIRA_THREADS when
// it is a positive number, else as many as the machine runs at once.
int WorkThreads(int requested = 0);

// The light path over copies of its objects (Clone), for a thread of its own. Raises
// AbstractError for an object whose class cannot copy itself.
class tOwnPath {
public:
  explicit tOwnPath(const tLightPath& shared);
  tLightPath Path;

private:
  std::unique_ptr<tcamera> OwnCamera;
  std::unique_ptr<tRayObject> OwnMirror;
  std::unique_ptr<tRayObject> OwnPaper;
};

// Calls line(k, path) for the lines k = 0 .. count − 1, split between WorkThreads(threads)
// threads (std::jthread) that each follow their own copy of the light path; the calling thread
// works too, over the shared objects. A line must write only its own results and no result may
// depend on another line, so the result is the one a single thread makes.
//
// done(n) is called on the calling thread for n = 1 .. count in order, each once, when n lines are
// finished: the same calls as a single thread makes. An error from a line is the one a single
// thread meets first, that of the lowest failing line; it is raised after every thread has
// stopped. An error from done (the user stopping the work) stops the others too and is the one
// raised.
template <class Line, class Done>
void ForEachLine(const tLightPath& shared, int count, int threads, Line&& line, Done&& done) {
  const int n = std::max(1, std::min(WorkThreads(threads), count));
  std::vector<std::unique_ptr<tOwnPath>> own;
  for (int k = 1; k < n; ++k) own.push_back(std::make_unique<tOwnPath>(shared));
  std::atomic<int> next{0};
  std::atomic<int> finished{0};
  std::atomic<int> failedLine{count};
  std::atomic<bool> stop{false};
  std::mutex failure;
  std::exception_ptr lineError;
  std::exception_ptr doneError;
  int reported = 0;
  // Reports every count not reported yet; a failure stops the work.
  const auto report = [&](int upTo) {
    if (doneError) return;
    try {
      while (reported < upTo) done(++reported);
    } catch (...) {
      doneError = std::current_exception();
      stop = true;
    }
  };
  const auto work = [&](tLightPath path, bool reports) {
    for (int k = next++; k < count && !stop; k = next++) {
      if (k > failedLine) break;  // a lower line has failed already: its error is the one raised
      try {
        line(k, path);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failure);
        if (k < failedLine) {
          failedLine = k;
          lineError = std::current_exception();
        }
        continue;
      }
      const int now = ++finished;
      if (reports) report(now);
    }
  };
  {
    std::vector<std::jthread> pool;
    for (const auto& p : own) pool.emplace_back(work, p->Path, false);
    work(shared, true);
  }  // joins every thread
  if (doneError) std::rethrow_exception(doneError);
  if (lineError) std::rethrow_exception(lineError);
  report(count);
  if (doneError) std::rethrow_exception(doneError);
}
