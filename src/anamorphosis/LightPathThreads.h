#pragma once
// ForEachLine and tOwnPath: light paths split between threads. An object keeps its last hit in
// itself, so each thread follows the light over copies of camera, mirror and paper. The lattice
// computation splits its columns this way, the eye-view simulation its rows.
#include "anamorphosis/Anamorphosis.h"
#include "platform/Threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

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
// threads (RunJobs) that each take the next line not taken yet and follow their own copy of the
// light path; the calling thread works too, over the shared objects. A line must write only its own results
// and no result may depend on another line, so the result is the one a single thread makes.
//
// done(n) is called on the calling thread for n = 1 .. count in order, each once, when n lines are
// finished: the same calls as a single thread makes. An error from a line is the one a single
// thread meets first, that of the lowest failing line; it is raised after every thread has
// stopped. An error from done (the user stopping the work) stops the others too and is the one
// raised.
template <class Line, class Done>
void ForEachLine(const tLightPath& shared, int count, int threads, Line&& line, Done&& done) {
  const int jobs = std::max(1, std::min(WorkThreads(threads), count));
  std::vector<std::unique_ptr<tOwnPath>> own;
  for (int k = 1; k < jobs; ++k) own.push_back(std::make_unique<tOwnPath>(shared));
  std::atomic<int> next{0};
  std::atomic<int> finished{0};
  std::atomic<int> failedLine{count};
  std::mutex failure;
  std::exception_ptr lineError;
  int reported = 0;
  // Job 0 runs on the calling thread and reports there; an error from done ends it and, since
  // it is the lowest job, the others too, and is the one RunJobs raises.
  RunJobs(jobs, [&](int k, tJobs& run) {
    tLightPath path = k == 0 ? shared : own[std::size_t(k - 1)]->Path;
    for (int n = next++; n < count && !run.Over(k); n = next++) {
      if (n > failedLine) break;  // a lower line has failed already: its error is the one raised
      try {
        line(n, path);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failure);
        if (n < failedLine) {
          failedLine = n;
          lineError = std::current_exception();
        }
        continue;
      }
      const int now = ++finished;
      if (k == 0)
        while (reported < now) done(++reported);
    }
  });
  if (lineError) std::rethrow_exception(lineError);
  while (reported < count) done(++reported);
}
