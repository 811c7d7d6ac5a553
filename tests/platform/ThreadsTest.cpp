// RunParts: every part worked once and finished in order on the calling thread for any number of
// workers and parts, the error of the earliest failing part raised once the parts before it are
// finished and nothing after it finished, a stop winning over every failure, the calling thread
// watching while it waits.
#include "platform/Threads.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the work or the finish of a part does besides its result.
enum class Act {
  None,
  Fail,              // the work raises std::runtime_error("part n")
  FailAfterLater,    // the same, once the part Later has raised
  Cancel,            // the work raises CancelledError
  CancelAfterLater,  // the same, once the part Later has raised
  Stop,              // the work calls Stop and ends
  FinishFails,       // the finish raises std::runtime_error("finish n")
  FinishCancels,     // the finish raises CancelledError
  FinishStops,       // the finish calls Stop and ends
};

struct Case {
  const char* Name;
  int Count;
  std::vector<std::pair<int, Act>> Acts;  // the parts that do more than their result
  std::string Raised;                     // the message of the error raised; empty: none
  int Finished;                           // the parts finished, 0 .. Finished − 1
  int Later = -1;                         // the part that AfterLater parts wait for
};

// What each part's work leaves behind, for its finish to read.
int Result(int n) { return n * 7 + 1; }

TEST(RunParts, FinishedInOrderUpToTheEarliestError) {
  const std::string cancelled = CancelledError().what();
  const Case cases[] = {
      {"no parts", 0, {}, "", 0},
      {"one part", 1, {}, "", 1},
      {"fewer parts than workers", 3, {}, "", 3},
      {"uneven parts", 101, {}, "", 101},
      {"many parts", 1000, {}, "", 1000},
      {"a failing part ends the finishing there", 60, {{17, Act::Fail}}, "part 17", 17},
      {"every part from k on fails", 40, {{5, Act::Fail}, {6, Act::Fail}, {39, Act::Fail}}, "part 5", 5},
      {"the first part fails", 9, {{0, Act::Fail}}, "part 0", 0},
      {"the last part fails", 9, {{8, Act::Fail}}, "part 8", 8},
      {"a later part fails first", 60, {{17, Act::FailAfterLater}, {40, Act::Fail}}, "part 17", 17, 40},
      {"a finish fails", 30, {{9, Act::FinishFails}, {20, Act::Fail}}, "finish 9", 9},
      {"a cancelled part stops", 30, {{12, Act::Cancel}}, cancelled, -1},
      {"a stop wins over an earlier failure",
       30,
       {{3, Act::FailAfterLater}, {20, Act::Cancel}},
       cancelled,
       -1,
       20},
      {"a stop wins over a later failure",
       30,
       {{3, Act::CancelAfterLater}, {20, Act::Fail}},
       cancelled,
       -1,
       20},
      {"Stop called in a part", 30, {{12, Act::Stop}}, cancelled, -1},
      {"a cancelled finish stops", 30, {{12, Act::FinishCancels}}, cancelled, 12},
      {"Stop called in a finish", 30, {{12, Act::FinishStops}}, cancelled, 12},
  };
  for (const Case& c : cases) {
    for (const int threads : {1, 2, 3, 5, 8}) {
      for (const int ahead : {0, 1, 3}) {
        const bool waits = c.Later >= 0;
        if (waits && (threads == 1 || ahead != 0)) continue;  // the waiting part would wait for ever
        SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(threads) + " threads, ahead " +
                     std::to_string(ahead));
        const auto actOf = [&](int n) {
          for (const auto& [part, act] : c.Acts)
            if (part == n) return act;
          return Act::None;
        };
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<int> results(std::size_t(c.Count), 0);
        std::vector<std::atomic<int>> works(std::size_t(c.Count));
        std::atomic<bool> laterRaised{false};
        std::atomic<int> running{0};
        std::atomic<int> mostRunning{0};
        std::vector<int> finished;
        std::string raised;
        try {
          RunParts(
              c.Count, threads,
              [&](const tPart& part) {
                const int n = part.Index;
                ++works[std::size_t(n)];
                EXPECT_EQ(part.Worker == 0, std::this_thread::get_id() == caller);
                const int now = ++running;
                for (int most = mostRunning; now > most && !mostRunning.compare_exchange_weak(most, now);) {}
                struct Leaving {
                  std::atomic<int>& Running;
                  ~Leaving() { --Running; }
                } leaving{running};
                results[std::size_t(n)] = Result(n);
                const Act act = actOf(n);
                if (act == Act::FailAfterLater || act == Act::CancelAfterLater) laterRaised.wait(false);
                const auto raising = [&] {
                  if (n == c.Later) {
                    laterRaised = true;
                    laterRaised.notify_all();
                  }
                };
                switch (act) {
                  case Act::Fail:
                  case Act::FailAfterLater:
                    raising();
                    throw std::runtime_error("part " + std::to_string(n));
                  case Act::Cancel:
                  case Act::CancelAfterLater:
                    raising();
                    throw CancelledError();
                  case Act::Stop:
                    part.Parts.Stop();
                    EXPECT_TRUE(part.Over());
                    return;
                  default:
                    return;
                }
              },
              [&](int n, tParts& parts) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                if (actOf(n) == Act::FinishStops) {
                  parts.Stop();
                  return;
                }
                EXPECT_EQ(results[std::size_t(n)], Result(n));
                if (actOf(n) == Act::FinishFails) throw std::runtime_error("finish " + std::to_string(n));
                if (actOf(n) == Act::FinishCancels) throw CancelledError();
                finished.push_back(n);
              },
              {}, ahead);
        } catch (const std::exception& e) {
          raised = e.what();
        }
        EXPECT_EQ(raised, c.Raised);
        EXPECT_EQ(running.load(), 0) << "returned before every part ended";
        EXPECT_LE(mostRunning.load(), threads);
        if (ahead > 0) {
          EXPECT_LE(mostRunning.load(), ahead);
        }
        // Finished in order from 0; after a stop, any prefix.
        for (std::size_t k = 0; k < finished.size(); ++k) ASSERT_EQ(finished[k], int(k));
        if (c.Finished >= 0) {
          EXPECT_EQ(int(finished.size()), c.Finished);
        }
        // Every part worked at most once; every part before the end of the finishing exactly once.
        for (int n = 0; n < c.Count; ++n) {
          EXPECT_LE(works[std::size_t(n)].load(), 1) << n;
          if (n < int(finished.size())) {
            EXPECT_EQ(works[std::size_t(n)].load(), 1) << n;
          }
        }
      }
    }
  }
}

// Parts beyond a failing part may end early (Over), those before it may not: part 1 fails once
// part 2 has started, and part 0 looks once part 1 has failed.
TEST(RunParts, PartsBeyondAFailureMayEndEarly) {
  std::atomic<bool> started{false};
  std::atomic<bool> failed{false};
  std::atomic<int> overBefore{-1};
  std::atomic<int> overBeyond{-1};
  try {
    RunParts(3, 3, [&](const tPart& part) {
      switch (part.Index) {
        case 0:
          failed.wait(false);
          overBefore = part.Over() ? 1 : 0;
          return;
        case 1:
          started.wait(false);
          failed = true;
          failed.notify_all();
          throw std::runtime_error("part 1");
        default:
          started = true;
          started.notify_all();
          while (!part.Over()) std::this_thread::yield();
          overBeyond = 1;
      }
    });
    ADD_FAILURE() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "part 1");
  }
  EXPECT_EQ(overBefore.load(), 0);
  EXPECT_EQ(overBeyond.load(), 1);
}

// While the calling thread has no part to work on, it calls waiting every few milliseconds: a part
// on the calling thread waits until another worker has started one, which waits until the calling
// thread has watched. What waiting does decides the outcome.
TEST(RunParts, TheCallingThreadWatchesWhileItWaits) {
  enum class Watch { Looks, Stops, Fails };
  struct WatchCase {
    Watch Does;
    std::string Raised;
  };
  const WatchCase cases[] = {
      {Watch::Looks, ""},
      {Watch::Stops, CancelledError().what()},
      {Watch::Fails, "watch"},
  };
  for (const WatchCase& c : cases) {
    SCOPED_TRACE(c.Raised);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> otherStarted{false};
    std::atomic<int> watched{0};
    std::atomic<int> otherPart{-1};
    std::vector<int> finished;
    std::string raised;
    try {
      RunParts(
          2, 2,
          [&](const tPart& part) {
            if (part.Worker == 0) {
              otherStarted.wait(false);
              return;
            }
            otherPart = part.Index;
            otherStarted = true;
            otherStarted.notify_all();
            while (watched == 0 && !part.Over()) std::this_thread::yield();
          },
          [&](int n, tParts&) { finished.push_back(n); },
          [&](tParts& parts) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            if (c.Does == Watch::Stops) {
              parts.Stop();
              return;
            }
            ++watched;
            if (c.Does == Watch::Fails) throw std::runtime_error("watch");
          });
    } catch (const std::exception& e) {
      raised = e.what();
    }
    EXPECT_EQ(raised, c.Raised);
    // The part on the other worker is the one the calling thread waits for, and the error of
    // waiting counts as that part's: part 0 is finished only when the calling thread worked on it.
    std::vector<int> expected{0, 1};
    if (c.Does != Watch::Looks) expected.resize(otherPart == 1 ? 1 : 0);
    EXPECT_EQ(finished, expected);
    EXPECT_EQ(watched > 0, c.Does != Watch::Stops);
  }
}

// The workers a number of parts gets: the threads asked for, or VARIRA_THREADS, at most one per
// part, at least one.
TEST(RunParts, WorkersPerPart) {
  setenv("VARIRA_THREADS", "3", 1);
  struct Workers {
    int Count;
    int Threads;
    int Expected;
  };
  const Workers table[] = {{0, 0, 1}, {2, 0, 2}, {100, 0, 3}, {100, 5, 5}, {4, 5, 4}, {-1, 2, 1}};
  for (const Workers& w : table)
    EXPECT_EQ(WorkerCount(w.Count, w.Threads), w.Expected) << w.Count << " " << w.Threads;
  unsetenv("VARIRA_THREADS");
}

}  // namespace
