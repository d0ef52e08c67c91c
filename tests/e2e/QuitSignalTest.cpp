// SPDX-License-Identifier: Zlib
// Quit signals that come close together: a second SIGINT or SIGTERM, or a
// flood of them, while the program is already ending after the first. SDL
// puts the default action back as it stops, and a signal then killed the
// program by the signal (exit 130 or 143) instead of letting it end with 0.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "DemoSession.h"
#include "core/Backends.h"

namespace sferon::test {
namespace {

using namespace std::chrono_literals;

struct SignalRun {
  const char* name;
  int count;                      // signals sent in all
  std::chrono::microseconds gap;  // between one and the next
};

// The gaps around the time the first one takes to stop SDL (7 to 11 ms in
// the sanitized build), and a flood.
const SignalRun kRuns[] = {
    {"pair at once", 2, 0ms},    {"pair 2 ms apart", 2, 2ms},   {"pair 5 ms apart", 2, 5ms},
    {"pair 8 ms apart", 2, 8ms}, {"pair 12 ms apart", 2, 12ms}, {"pair 20 ms apart", 2, 20ms},
    {"flood of 50", 50, 0ms},
};

// Each case a few times, as the outcome depends on where the first signal
// finds the program; SIGTERM and SIGINT in turn, and mixed.
constexpr int kRepeats = 3;
constexpr int kSignalOf[kRepeats][2] = {{SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGTERM, SIGINT}};

TEST(QuitSignalTest, EverySignalAfterTheFirstStillEndsTheProgramWithSuccess) {
  for (const SignalRun& run : kRuns) {
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
      SCOPED_TRACE(std::string(run.name) + ", run " + std::to_string(repeat + 1));
      DemoSession s;
      s.Start();
      ASSERT_FALSE(HasFatalFailure());
      const pid_t pid = s.Demo().Pid();
      for (int i = 0; i < run.count; ++i) {
        if (i > 0 && run.gap.count() > 0) std::this_thread::sleep_for(run.gap);
        // Not Signal(): it stops at the first signal once the child is
        // reaped, and here it is never reaped before the wait below.
        ::kill(pid, kSignalOf[repeat][i == 0 ? 0 : 1]);
      }
      // Long: the process is reaped only once its memory is torn down by the
      // thread that exits last, most often Mesa's shader-cache thread at the
      // lowest priority, which took seconds with every core busy. One that
      // never ends fails the test at once rather than in every run.
      const ExitStatus status = s.WaitForExit(60);
      ASSERT_TRUE(status.finished) << "it went on\n" << s.Demo().Stderr();
      EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Demo().Stderr();
    }
  }
}

// The program stuck inside a call that never returns (a library waiting on
// a lock its failed call left held, or on another process): nothing takes
// the quit request from the queue, and SIGTERM went unanswered. Once the
// backend has stopped (the program is ending, and stuck in its exit) there
// is no queue at all, and the signal ends the process there and then.
TEST(QuitSignalTest, TermEndsTheProgramWithSuccessWhileItIsStuckInACall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "once the backend has stopped" : "while the backend runs");
    EXPECT_EXIT(
        {
          std::string error;
          std::unique_ptr<platform::Backend> backend =
              platform::CreateBackend("offscreen", "sferon-test", error);
          if (!backend) std::exit(2);
          if (stopped) backend.reset();
          raise(SIGTERM);
          std::this_thread::sleep_for(30s);  // stands for the call
          std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace sferon::test
