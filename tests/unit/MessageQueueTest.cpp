#include "MessageQueue.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageQueue;
using platform::QueuedMessage;

HWND Window(int n) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(n)); }

std::vector<UINT> Drain(MessageQueue& q) {
  std::vector<UINT> order;
  QueuedMessage m;
  while (q.Take(m)) order.push_back(m.message);
  return order;
}

TEST(MessageQueueTest, NewerMoveReplacesAPendingOneOnlyAtTheTail) {
  MessageQueue q;
  q.Post({Window(1), WM_LBUTTONDOWN, MK_LBUTTON, 0, 0});
  for (int i = 0; i < 1000; ++i) q.Post({Window(1), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(i, i), 0});
  EXPECT_EQ(q.Pending(), 2u);
  q.Post({Window(1), WM_LBUTTONUP, 0, 0, 0});
  q.Post({Window(1), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0});
  q.Post({Window(2), WM_MOUSEMOVE, 0, MAKELPARAM(6, 6), 0});           // another window
  q.Post({Window(2), WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(7, 7), 0});  // other buttons
  QueuedMessage m;
  ASSERT_TRUE(q.Take(m));
  EXPECT_EQ(m.message, WM_LBUTTONDOWN);
  ASSERT_TRUE(q.Take(m));
  EXPECT_EQ(m.message, WM_MOUSEMOVE);
  EXPECT_EQ(m.lParam, MAKELPARAM(999, 999)) << "the last position wins";
  EXPECT_EQ(Drain(q), (std::vector<UINT>{WM_LBUTTONUP, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE}));
}

TEST(MessageQueueTest, PostedThenQuitThenPaint) {
  MessageQueue q;
  q.Invalidate(Window(1));
  q.Invalidate(Window(1));  // one paint however often it is asked
  q.PostQuit(3);
  q.Post({Window(1), WM_KEYDOWN, VK_LEFT, 0, 0});
  QueuedMessage m;
  ASSERT_TRUE(q.Take(m));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  ASSERT_TRUE(q.Take(m));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
  ASSERT_TRUE(q.Take(m));
  EXPECT_EQ(m.message, WM_PAINT);
  EXPECT_EQ(m.window, Window(1));
  EXPECT_FALSE(q.Take(m)) << "handing out the paint validated the window";
  EXPECT_FALSE(q.HasMessages());
}

TEST(MessageQueueTest, ForgottenWindowLeavesNothingBehind) {
  MessageQueue q;
  q.Post({Window(1), WM_KEYDOWN, 1, 0, 0});
  q.Post({Window(2), WM_KEYDOWN, 2, 0, 0});
  q.Invalidate(Window(1));
  q.Forget(Window(1));
  QueuedMessage m;
  ASSERT_TRUE(q.Take(m));
  EXPECT_EQ(m.window, Window(2));
  EXPECT_FALSE(q.Take(m));
}

}  // namespace
