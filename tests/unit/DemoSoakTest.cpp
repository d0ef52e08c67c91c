// SPDX-License-Identifier: Zlib
// The demo used for days: both timers' handlers called for every event, and
// between them, through the message loop, an hour's worth of drags and wheel
// steps for every three days. Each left drag is let go moving 10 pixels
// right and 1 down an event, the speed the demo starts spinning with. At the
// end every angle still turns by the step it turned by at the start, and
// the heap holds no more than after the warm-up.
//
// SFERON_SOAK_EVENTS sets the events of each timer: make soak runs
// 25,920,000 (three days at the demo's 10 ms). Without it, a short run.
#include <malloc.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "NullFixture.h"
#include "OpenForm1.h"
#include "core/Runtime.h"

#if defined(__SANITIZE_ADDRESS__)
#define SFERON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SFERON_ASAN 1
#endif
#endif
#ifdef SFERON_ASAN
// The sanitizer's allocator statistics (g++ ships no header for them).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program holds on the heap now (freed blocks do not count, so
// neither the allocator's caches nor the sanitizer's quarantine do).
std::size_t HeapInUse() {
#ifdef SFERON_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// Resident memory from /proc, for the record.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
    status.ignore(4096, '\n');
  }
  return -1;
}

long EventsOfEachTimer() {
  const char* asked = std::getenv("SFERON_SOAK_EVENTS");
  return asked && *asked ? std::atol(asked) : 2'000'000;  // five and a half hours of the demo
}

class DemoSoakTest : public NullTest {
 protected:
  void Event() {
    form_->SpinTimerTimer(nullptr);
    form_->Timer1Timer(nullptr);
  }
  // One event of each timer, and how far it turned FPhi, FTheta, FSceneRotY
  // and FSceneRotX.
  std::array<double, 4> MeasuredEvent() {
    const float phi = form_->FPhi, theta = form_->FTheta, y = form_->FSceneRotY, x = form_->FSceneRotX;
    Event();
    return {TurnPerEvent(phi, form_->FPhi), TurnPerEvent(theta, form_->FTheta),
            TurnPerEvent(y, form_->FSceneRotY), TurnPerEvent(x, form_->FSceneRotX)};
  }

  void Input(UINT message, WPARAM wParam, int x, int y, platform::Held held) {
    platform::PostInputMessage(form_->Handle, message, wParam, sferon::PositionLParam(x, y), held);
    Application->ProcessMessages();  // each sample handled before the next, as the loop does
    ++messages_;
  }

  // Half a second of a person's hand: a few wheel notches, sometimes a pan,
  // then a turn let go at the demo's own speed.
  void Gesture() {
    std::uniform_int_distribution<int> notches(0, 3), sign(0, 1), moves(5, 40), step(-15, 15), place(50, 800);
    for (int n = notches(random_); n > 0; --n)
      Input(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(sign(random_) ? WHEEL_DELTA : -WHEEL_DELTA)), 400,
            250, {});
    const bool pan = sign(random_);
    for (const bool left : {false, true}) {
      if (!left && !pan) continue;
      const WPARAM button = left ? MK_LBUTTON : MK_RBUTTON;
      const platform::Held state{0, left ? platform::kButtonLeft : platform::kButtonRight};
      int x = place(random_), y = place(random_) / 2;
      Input(left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, button, x, y, state);
      for (int n = moves(random_); n > 0; --n) {
        x += step(random_);
        y += step(random_);
        Input(WM_MOUSEMOVE, button, x, y, state);
      }
      if (left) Input(WM_MOUSEMOVE, button, x += 10, y += 1, state);
      Input(left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, x, y, {});
    }
    ++gestures_;
  }

  OpenForm1* form_ = nullptr;
  std::mt19937 random_{20240601};
  long messages_ = 0, gestures_ = 0;
};

TEST_F(DemoSoakTest, DaysOfTimersAndDragsKeepTheStepAndTheHeap) {
  form_ = new OpenForm1(Application);  // no GL here: drawing is skipped, the rest is real
  Application->MainForm = form_;
  const long events = EventsOfEachTimer();
  // An hour of half-second gestures in three days: one every 36 seconds
  // of the demo, at 100 events a second.
  constexpr long kEventsBetweenGestures = 3600;
  const long warmUp = events / 10;

  const auto first = MeasuredEvent();
  std::size_t heapAfterWarmUp = 0;
  long rssAfterWarmUp = 0;
  for (long i = 1; i < events; ++i) {
    if (i % kEventsBetweenGestures == 0) Gesture();
    if (i == warmUp) {
      heapAfterWarmUp = HeapInUse();
      rssAfterWarmUp = ResidentKiB();
    }
    Event();
  }
  Gesture();  // the last drag too leaves the demo's spin behind
  const auto last = MeasuredEvent();
  const std::size_t heapAtEnd = HeapInUse();
  const long rssAtEnd = ResidentKiB();
  std::printf(
      "%ld events of each timer, %ld gestures of %ld messages; heap %zu -> %zu bytes, RSS %ld -> %ld KiB\n",
      events, gestures_, messages_, heapAfterWarmUp, heapAtEnd, rssAfterWarmUp, rssAtEnd);

  ASSERT_GT(gestures_, 1) << "too short a run to drag between events";
  const char* names[] = {"FPhi", "FTheta", "FSceneRotY", "FSceneRotX"};
  const double nominal[] = {1.0, 0.1, 1.0, 0.1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(first[i], nominal[i], 1e-4) << names[i];
    EXPECT_NEAR(last[i], first[i], 1e-4) << names[i] << ": the step of the last event";
  }
  EXPECT_EQ(form_->FSpinPhi, 10.0f);
  EXPECT_EQ(form_->FSpinTheta, 1.0f);
  EXPECT_TRUE(std::isfinite(form_->FR) && form_->FR > 0) << form_->FR;
  // Growth by even one byte an event would be megabytes by now.
  EXPECT_LE(heapAtEnd, heapAfterWarmUp + 64 * 1024);
#ifndef SFERON_ASAN
  // The sanitizer's quarantine keeps freed memory resident; without it the
  // process's size settles too.
  EXPECT_LE(rssAtEnd, rssAfterWarmUp + 2048);
#endif
}

}  // namespace
