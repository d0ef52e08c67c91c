// SPDX-License-Identifier: Zlib
// The application object's loop on the headless backend: timers, closing,
// quitting, key state, exceptions.
#include <chrono>
#include <thread>

#include "NullFixture.h"
#include "core/Runtime.h"
#include "vcl/Widgetset.h"

namespace {

using Clock = std::chrono::steady_clock;
using ApplicationLoopTest = NullTest;

TEST_F(ApplicationLoopTest, TimersRunOnTheirCadenceAndTheLoopSleepsBetween) {
  auto* form = new TForm(Application);
  Application->MainForm = form;
  std::vector<Clock::time_point> fast, slow;
  auto* a = new TTimer(form);
  a->Interval = 10;
  a->OnTimer = [&](TObject*) { fast.push_back(Clock::now()); };
  auto* b = new TTimer(form);
  b->Interval = 25;
  b->OnTimer = [&](TObject*) {
    slow.push_back(Clock::now());
    if (slow.size() == 12) Application->Terminate();
  };
  const auto start = Clock::now();
  Application->Run();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_EQ(slow.size(), 12u);
  EXPECT_GE(seconds, 0.29);
  // 300 ms of a 10 ms timer: about 30 events, never a burst of catch-up.
  EXPECT_GE(fast.size(), 20u);
  EXPECT_LE(fast.size(), 31u);
  EXPECT_GT(backend_->waits, 0) << "the loop waited instead of spinning";
}

TEST_F(ApplicationLoopTest, AStalledHandlerIsNotFollowedByABurst) {
  auto* form = new TForm(Application);
  Application->MainForm = form;
  std::vector<Clock::time_point> events;
  auto* t = new TTimer(form);
  t->Interval = 10;
  t->OnTimer = [&](TObject*) {
    events.push_back(Clock::now());
    if (events.size() == 3) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (events.size() == 8) Application->Terminate();
  };
  Application->Run();
  ASSERT_EQ(events.size(), 8u);
  // After the stall one event is due at once (the fourth); the ones after
  // it keep to the 10 ms grid instead of arriving back to back. A loaded
  // machine can only deliver them later than their deadlines, never
  // earlier, so two events may come closer than 10 ms (the first of them
  // late), but three intervals take at least two of the grid's.
  const double afterStall = std::chrono::duration<double, std::milli>(events[7] - events[4]).count();
  EXPECT_GE(afterStall, 20.0) << "events 5 to 8 came in a burst";
}

TEST_F(ApplicationLoopTest, ATimerNeedsEnabledIntervalAndHandler) {
  auto* t = new TTimer(Application);
  EXPECT_FALSE(t->Running()) << "no handler";
  t->OnTimer = [](TObject*) {};
  EXPECT_TRUE(t->Running());
  t->Interval = 0;
  EXPECT_FALSE(t->Running());
  t->Interval = 10;
  t->Enabled = false;
  EXPECT_FALSE(t->Running());
  t->Enabled = !t->Enabled;
  EXPECT_TRUE(t->Running());
  delete t;  // leaves its owner, and the loop forgets it
  EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST_F(ApplicationLoopTest, CloseMessageEndsTheApplicationThroughTheMainForm) {
  auto* form = new TForm(Application);
  Application->MainForm = form;
  form->Show();
  EXPECT_TRUE(backend_->windows.begin()->second.visible);
  PostMessageA(form->Handle, WM_CLOSE, 0, 0);
  Application->Run();
  EXPECT_TRUE(Application->Terminated);
}

TEST_F(ApplicationLoopTest, QuitRequestFromTheSystemClosesTheMainForm) {
  auto* form = new TForm(Application);
  Application->MainForm = form;
  form->Show();
  platform::Runtime().Glue().InputQuitRequest();  // what Ctrl+C and SIGTERM become
  Application->Run();
  EXPECT_TRUE(Application->Terminated);
}

TEST_F(ApplicationLoopTest, QuitRequestWithoutAMainFormEndsTheLoop) {
  platform::Runtime().Glue().InputQuitRequest();
  Application->HandleMessage();
  EXPECT_TRUE(Application->Terminated);
}

// What the loop still holds for a form or a timer that is gone reaches
// nobody: their registrations go with them.
TEST_F(ApplicationLoopTest, MessagesForFreedFormsAndTimersAreDropped) {
  int keys = 0, ticks = 0;
  auto* form = new TForm(Application);
  form->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++keys; };
  const HWND window = form->Handle;
  auto* timer = new TTimer(Application);
  timer->OnTimer = [&](TObject*) { ++ticks; };
  const WPARAM id = platform::TimerIdOf(timer);
  ASSERT_NE(id, 0u);
  platform::PostInputMessage(window, WM_KEYDOWN, VK_LEFT, 0);
  platform::PostInputMessage(nullptr, WM_TIMER, id, 0);
  Application->ProcessMessages();
  ASSERT_EQ(keys, 1);
  ASSERT_EQ(ticks, 1);

  delete form;
  delete timer;
  platform::PostInputMessage(window, WM_KEYDOWN, VK_LEFT, 0);
  platform::PostInputMessage(nullptr, WM_TIMER, id, 0);
  Application->ProcessMessages();
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(platform::Runtime().Queue().HasMessages());
}

TEST_F(ApplicationLoopTest, KeyDownCallsOnKeyDownWithTheStateOfItsMoment) {
  auto* form = new TForm(Application);
  std::vector<std::pair<WORD, TShiftState>> seen;
  form->OnKeyDown = [&](TObject* sender, WORD& key, TShiftState shift) {
    EXPECT_EQ(sender, form);
    seen.push_back({key, shift});
  };
  platform::PostInputMessage(form->Handle, WM_KEYDOWN, VK_LEFT, 0);
  platform::PostInputMessage(form->Handle, WM_KEYDOWN, VK_LEFT, 0,
                             {platform::kModCtrl, platform::kButtonLeft});
  platform::PostInputMessage(form->Handle, WM_SYSKEYDOWN, VK_F1, 0, {platform::kModAlt, 0});
  Application->ProcessMessages();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].second.Empty());
  EXPECT_EQ(seen[1].second, TShiftState() << ssCtrl << ssLeft);
  EXPECT_EQ(seen[2].first, VK_F1);
  EXPECT_EQ(seen[2].second, TShiftState() << ssAlt);
}

TEST_F(ApplicationLoopTest, RepeatedSizeReportsThatChangeNothingAreDropped) {
  struct Counting : TForm {
    using TForm::TForm;
    void WndProc(TMessage& m) override {
      if (m.Msg == WM_SIZE) ++sizes;
      TForm::WndProc(m);
    }
    int sizes = 0;
  };
  auto* form = new Counting(Application);
  form->GetHandle();
  const int afterCreate = form->sizes;
  EXPECT_EQ(afterCreate, 1) << "a new window hears its size once, while it is made";
  for (int i = 0; i < 3; ++i)
    platform::PostInputMessage(form->Handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
  platform::PostInputMessage(form->Handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  Application->ProcessMessages();
  EXPECT_EQ(form->sizes, afterCreate + 1);
  EXPECT_EQ(form->ClientWidth, 300);
  form->Width = 500;  // a change made by the program is reported at once
  EXPECT_EQ(form->sizes, afterCreate + 2);
  EXPECT_EQ(form->ClientWidth, 500);
}

TEST_F(ApplicationLoopTest, ShowExceptionEndsTheMessageWithAFullStop) {
  const Exception withStop("Done."), without("Class TButton not found"), empty("");
  Application->ShowException(&without);
  Application->ShowException(&withStop);
  Application->ShowException(&empty);
  ASSERT_EQ(backend_->boxes.size(), 3u);
  EXPECT_EQ(backend_->boxes[0].text, "Class TButton not found.");
  EXPECT_EQ(backend_->boxes[1].text, "Done.");
  EXPECT_EQ(backend_->boxes[2].text, "");
  EXPECT_EQ(backend_->boxes[0].title, "sferon-tests");
}

TEST_F(ApplicationLoopTest, OwnedComponentsAreFreedWithTheirOwner) {
  static int freed = 0;
  struct Tracked : TComponent {
    using TComponent::TComponent;
    ~Tracked() override { ++freed; }
  };
  freed = 0;
  auto* form = new TForm(Application);
  new Tracked(form);
  auto* early = new Tracked(form);
  new Tracked(new Tracked(form));
  delete early;
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(form->ComponentCount(), 2);
  delete form;
  EXPECT_EQ(freed, 4);
}

}  // namespace
