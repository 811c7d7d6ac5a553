#pragma once
// ForEachChunk: work over the columns of a lattice split into consecutive chunks, one per thread
// (WorkThreads). Each chunk must write only its own results, so the results are those of one
// thread going through all columns in order.
#include "anamorphosis/LightPathThreads.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

// How many chunks ForEachChunk makes of count columns: one per thread, at least one.
inline int ChunkCount(int count) { return std::max(1, std::min(WorkThreads(), count)); }

// Calls part(k, first, end) for the chunks k = 0 .. chunks − 1 of the columns 0 .. count − 1, in
// threads of their own (the calling thread takes chunk 0). An error of a part is raised after
// every part has finished: the lowest chunk's.
template <class Part>
void ForEachChunk(int count, int chunks, Part&& part) {
  std::vector<std::exception_ptr> failed(static_cast<std::size_t>(chunks));
  const auto run = [&](int k) {
    try {
      part(k, int(std::int64_t(count) * k / chunks), int(std::int64_t(count) * (k + 1) / chunks));
    } catch (...) {
      failed[static_cast<std::size_t>(k)] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> pool;
    for (int k = 1; k < chunks; ++k) pool.emplace_back(run, k);
    run(0);
  }
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
}
