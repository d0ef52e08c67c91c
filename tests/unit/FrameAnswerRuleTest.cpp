// SPDX-License-Identifier: Zlib
// When a Wayland window counts as not shown, and as shown again, from the
// answers to its frame requests alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wayland/WaylandFrames.h"

namespace platform {
namespace {

using Change = FrameAnswerRule::Change;
using Clock = FrameAnswerRule::Clock;

enum class Act { Present, Answer, Check, Reset };

struct Step {
  Act act;
  int atMs;
  Change expected = Change::Unchanged;  // of Answer and Check
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

const int kLimit = static_cast<int>(FrameAnswerRule::kNotShownAfter.count());

const Case kCases[] = {
    {"an answer in time keeps it shown",
     {{Act::Present, 0}, {Act::Check, 16}, {Act::Answer, 17}, {Act::Check, 10 * kLimit}}},
    {"no answer for the limit: not shown, said once",
     {{Act::Present, 0},
      {Act::Check, kLimit - 1},
      {Act::Check, kLimit, Change::NotShown},
      {Act::Check, 2 * kLimit}}},
    {"the late answer shows it again",
     {{Act::Present, 0}, {Act::Check, kLimit, Change::NotShown}, {Act::Answer, 5000, Change::Shown}}},
    {"frames while one is awaited do not restart the wait",
     {{Act::Present, 0}, {Act::Present, kLimit - 10}, {Act::Check, kLimit, Change::NotShown}}},
    {"a program that presents nothing asks nothing, and is not taken for hidden",
     {{Act::Present, 0}, {Act::Answer, 10}, {Act::Check, 100 * kLimit}}},
    {"the next frame after an answer waits afresh",
     {{Act::Present, 0},
      {Act::Answer, 10},
      {Act::Present, 3 * kLimit},
      {Act::Check, 4 * kLimit - 1},
      {Act::Check, 4 * kLimit, Change::NotShown}}},
    {"hidden by the program: what was awaited is forgotten",
     {{Act::Present, 0},
      {Act::Check, kLimit, Change::NotShown},
      {Act::Reset, kLimit + 1},
      {Act::Check, 10 * kLimit}}},
};

TEST(FrameAnswerRuleTest, Cases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FrameAnswerRule rule;
    const Clock::time_point t0 = Clock::now();
    for (const Step& s : c.steps) {
      const Clock::time_point at = t0 + std::chrono::milliseconds(s.atMs);
      SCOPED_TRACE("at " + std::to_string(s.atMs) + " ms");
      switch (s.act) {
        case Act::Present:
          if (rule.WantsRequest()) rule.Requested(at);
          break;
        case Act::Answer: EXPECT_EQ(rule.Answered(), s.expected); break;
        case Act::Check: EXPECT_EQ(rule.Check(at), s.expected); break;
        case Act::Reset: rule.Reset(); break;
      }
    }
  }
}

}  // namespace
}  // namespace platform
