// SPDX-License-Identifier: Zlib
// While a modal box is open the rest of the program goes on, as under the
// original platform's modal loop (core/ModalService.h): what waits in the
// queue is handled and a timer that is due fires, without the backend being
// asked for events (the box is reading them); a quit request waits for the
// program's own loop.
#include <chrono>
#include <thread>
#include <vector>

#include "NullFixture.h"
#include "core/Runtime.h"

namespace {

using ModalServiceTest = NullTest;

TEST_F(ModalServiceTest, WhatWaitsIsHandledADueTimerFiresAndAQuitRequestWaitsForTheLoop) {
  auto* form = new TForm(Application);
  std::vector<WORD> keys;
  form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keys.push_back(key); };
  auto* timer = new TTimer(form);
  int fired = 0;
  timer->OnTimer = [&](TObject*) { ++fired; };
  timer->Interval = 20;
  timer->Enabled = true;
  PostMessageA(form->Handle, WM_KEYDOWN, 'A', 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));

  const int wait = platform::Runtime().ServeWhileModal();
  EXPECT_EQ(keys, std::vector<WORD>{'A'}) << "the posted key was handled";
  EXPECT_EQ(fired, 1) << "the timer that was due fired once";
  EXPECT_GE(wait, 0);
  EXPECT_LE(wait, 20) << "the box wakes for the timer's next event";

  PostQuitMessage(3);
  PostMessageA(form->Handle, WM_KEYDOWN, 'B', 0);
  platform::Runtime().ServeWhileModal();
  EXPECT_EQ(keys, (std::vector<WORD>{'A', 'B'}));
  platform::QueuedMessage m;
  ASSERT_TRUE(platform::TakeMessage(m));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT)) << "the quit request is still there for the loop";
  EXPECT_EQ(m.wParam, 3u);
}

}  // namespace
