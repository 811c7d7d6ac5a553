// RunJobs: job 0 on the calling thread, every job run once, the error of the lowest failing job
// raised after all have ended, a stop winning over every other failure, the calling thread
// watching while it waits; and how items split into jobs.
#include "platform/Threads.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// What a job of a case does.
enum class Act {
  Finish,      // ends at once
  Fail,        // raises std::runtime_error("job k")
  FailLast,    // the same, once every job acting Fail has raised
  Cancel,      // raises CancelledError
  Stop,        // calls Stop and ends
  AwaitOver,   // ends once Over(k) says it may
  AskOverLow,  // once an AwaitOver job has ended, notes whether Over(k) says it may end
  AwaitWatch,  // ends once the calling thread has watched while waiting for it
};

struct Case {
  const char* Name;
  std::vector<Act> Jobs;
  std::string Raised;       // the message of the error raised; empty: none
  bool OverLow = false;     // what an AskOverLow job notes
  bool WatchStops = false;  // the calling thread's watch calls Stop
};

// Three threads, whatever the machine.
class ThreadsTest : public ::testing::Test {
protected:
  ThreadsTest() { setenv("VARIRA_THREADS", "3", 1); }
  ~ThreadsTest() override { unsetenv("VARIRA_THREADS"); }
};

TEST_F(ThreadsTest, RunJobs) {
  const std::string cancelled = CancelledError().what();
  const Case cases[] = {
      {"no jobs", {}, ""},
      {"one job", {Act::Finish}, ""},
      {"every job runs", {Act::Finish, Act::Finish, Act::Finish, Act::Finish, Act::Finish}, ""},
      {"the lowest failure, also when it comes last",
       {Act::Finish, Act::FailLast, Act::Fail, Act::Fail},
       "job 1"},
      {"a failure of job 0", {Act::Fail, Act::Fail, Act::Finish}, "job 0"},
      {"a single job that fails", {Act::Fail}, "job 0"},
      {"a stop raised wins over a lower failure", {Act::Fail, Act::Finish, Act::Cancel}, cancelled},
      {"a stop raised by job 0", {Act::Cancel, Act::Fail, Act::AwaitOver}, cancelled},
      {"Stop called ends every job and raises", {Act::AwaitOver, Act::Stop, Act::AwaitOver}, cancelled},
      {"jobs above a failure may end early, those below may not",
       {Act::AskOverLow, Act::Fail, Act::AwaitOver},
       "job 1",
       false},
      {"the calling thread watches while it waits", {Act::Finish, Act::AwaitWatch, Act::AwaitWatch}, ""},
      {"a stop from the watch ends the jobs", {Act::Finish, Act::AwaitOver}, cancelled, false, true},
      {"an error from the watch counts as job 0's", {Act::Finish, Act::Fail, Act::AwaitWatch}, "watch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const int count = int(c.Jobs.size());
    const std::thread::id caller = std::this_thread::get_id();
    int failing = 0;
    for (const Act act : c.Jobs) failing += act == Act::Fail ? 1 : 0;
    std::vector<int> runs(c.Jobs.size(), 0);
    std::vector<std::thread::id> threads(c.Jobs.size());
    std::atomic<int> ended{0};
    std::atomic<int> failed{0};
    std::atomic<bool> awaited{false};
    std::atomic<int> overLow{-1};
    std::atomic<int> watched{0};
    std::string raised;
    try {
      const auto job = [&](int k, tJobs& jobs) {
        ++runs[std::size_t(k)];
        threads[std::size_t(k)] = std::this_thread::get_id();
        struct Ending {
          std::atomic<int>& Ended;
          ~Ending() { ++Ended; }
        } ending{ended};
        switch (c.Jobs[std::size_t(k)]) {
          case Act::Finish:
            return;
          case Act::Fail:
            ++failed;
            throw std::runtime_error("job " + std::to_string(k));
          case Act::FailLast:
            while (failed < failing) std::this_thread::yield();
            throw std::runtime_error("job " + std::to_string(k));
          case Act::Cancel:
            throw CancelledError();
          case Act::Stop:
            jobs.Stop();
            return;
          case Act::AwaitOver:
            while (!jobs.Over(k)) std::this_thread::yield();
            awaited = true;
            return;
          case Act::AskOverLow:
            while (!awaited) std::this_thread::yield();
            overLow = jobs.Over(k) ? 1 : 0;
            return;
          case Act::AwaitWatch:
            while (watched == 0) std::this_thread::yield();
            return;
        }
      };
      const auto watch = [&](tJobs& jobs) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        ++watched;
        if (c.WatchStops) jobs.Stop();
        if (c.Raised == "watch") throw std::runtime_error("watch");
      };
      RunJobs(count, job, watch);
    } catch (const std::exception& e) {
      raised = e.what();
      EXPECT_EQ(ended.load(), count) << "raised before every job ended";
    }
    EXPECT_EQ(raised, c.Raised);
    EXPECT_EQ(ended.load(), count);
    EXPECT_EQ(runs, std::vector<int>(c.Jobs.size(), 1));
    for (int k = 0; k < count; ++k) {
      if (k == 0) {
        EXPECT_EQ(threads[0], caller) << "job 0 runs on the calling thread";
      } else {
        EXPECT_NE(threads[std::size_t(k)], caller) << "job " << k;
      }
    }
    if (overLow != -1) {
      EXPECT_EQ(overLow == 1, c.OverLow);
    }
  }
}

// Items split into runs of consecutive items, as even as can be, one job per thread.
TEST_F(ThreadsTest, ItemsSplitIntoJobs) {
  EXPECT_EQ(JobCount(0), 1);
  EXPECT_EQ(JobCount(2), 2);
  EXPECT_EQ(JobCount(100), 3);
  struct Split {
    int Count;
    int Jobs;
    std::vector<int> Starts;  // JobStart for k = 0 .. jobs
  };
  const Split splits[] = {
      {10, 3, {0, 3, 6, 10}},
      {2, 2, {0, 1, 2}},
      {0, 1, {0, 0}},
      {7, 1, {0, 7}},
      {2000000000, 3, {0, 666666666, 1333333333, 2000000000}},
  };
  for (const Split& s : splits) {
    std::vector<int> starts;
    for (int k = 0; k <= s.Jobs; ++k) starts.push_back(JobStart(s.Count, s.Jobs, k));
    EXPECT_EQ(starts, s.Starts) << s.Count << " items in " << s.Jobs;
  }
}

}  // namespace
