#pragma once
// ForEachLine and tOwnPath: light paths split between threads. An object keeps its last hit in
// itself, so each thread follows the light over copies of camera, mirror and paper. The lattice
// computation splits its columns this way, the eye-view simulation its rows.
#include "anamorphosis/Anamorphosis.h"
#include "platform/Threads.h"

#include <memory>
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

// Calls line(k, path) for the lines k = 0 .. count − 1 as parts of RunParts on WorkerCount(count,
// threads) workers, each following its own copy of the light path; the calling thread works too,
// over the shared objects. A line must write only its own results and no result may depend on
// another line, so the result is the one a single thread makes.
//
// done(n) is called on the calling thread for n = 1 .. count in order, each once, when the lines
// 0 .. n − 1 are finished: the same calls as a single thread makes. An error from a line is the one
// a single thread meets first, that of the lowest failing line, and done is not called for it or
// beyond; it is raised after every thread has stopped. An error from done (the user stopping the
// work) stops the others too and is the one raised.
template <class Line, class Done>
void ForEachLine(const tLightPath& shared, int count, int threads, Line&& line, Done&& done) {
  const int workers = WorkerCount(count, threads);
  std::vector<std::unique_ptr<tOwnPath>> own;
  std::vector<tLightPath> paths{shared};
  for (int k = 1; k < workers; ++k) {
    own.push_back(std::make_unique<tOwnPath>(shared));
    paths.push_back(own.back()->Path);
  }
  RunParts(
      count, workers, [&](const tPart& part) { line(part.Index, paths[std::size_t(part.Worker)]); },
      [&](int n, tParts&) { done(n + 1); });
}
