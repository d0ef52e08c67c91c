// SPDX-License-Identifier: Zlib
// Where forms of one's own open, with and without a window manager: the
// frame has the place and size the form asks for, a form that names no
// place is placed by the window manager (several of them side by side, not
// all at one spot), and Left and Top always tell where the frame is. Forms
// are made in this process, on the test's Xvfb.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "PlatformOnDisplay.h"
#include "WindowManager.h"
#include "XClient.h"
#include "XServer.h"
#include "XWindowBorder.h"
#include "geometry/Waits.h"
#include "vcl/Forms.h"

namespace sferon::test {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class FormPlacementTest : public ::testing::Test {
 protected:
  void Start(bool windowManager, bool answersFrameRequests = true) {
    server_ = std::make_unique<XServer>();
    WindowManager::Options options;
    options.announceFrameRequests = answersFrameRequests;
    if (windowManager) wm_ = std::make_unique<WindowManager>(*server_, options);
    platform_ = std::make_unique<PlatformOnDisplay>(*server_);
    x_ = std::make_unique<XClient>(server_->DisplayName());
    watcher_ = std::make_unique<XClient>(server_->DisplayName());
  }
  void TearDown() override {
    watcher_.reset();
    x_.reset();
    platform_.reset();
    wm_.reset();
    server_.reset();
  }

  // The frame the placed forms below ask for.
  static constexpr Rect kAsked{150, 120, 400, 300};
  // A form that asks for that frame.
  static void AskForTheFrame(TForm* form) {
    form->Left = kAsked.x;
    form->Top = kAsked.y;
    form->Width = kAsked.width;
    form->Height = kAsked.height;
  }

  // Shows the form and returns its X window once it is on the screen.
  WindowId ShowAndFind(TForm* form) {
    form->Show();
    const std::string caption = form->Caption.operator AnsiString().str();
    return x_->WaitForWindow(
        [&](WindowId w) { return x_->Viewable(w) && x_->GetTitle(w).value_or("") == caption; }, 10);
  }

  // The frame once it satisfies `done`, handling messages meanwhile: a
  // manager slower than the program's wait for its answer frames the
  // window only after the show, and it is fitted then. The last one read
  // if it never does.
  Rect FrameOnce(WindowId w, const std::function<bool(const Rect&)>& done) {
    Rect outer;
    PlatformOnDisplay::HandleMessagesUntil(
        [&] {
          outer = OuterGeometry(X(), w).value_or(Rect{});
          return done(outer);
        },
        10);
    return outer;
  }

  // After the messages about it were handled, the form's Left and Top are
  // where its frame is.
  void ExpectFormKnowsItsPlace(TForm* form, const Rect& frame) {
    PlatformOnDisplay::HandleMessagesUntil([&] { return form->Left == frame.x && form->Top == frame.y; }, 5);
    EXPECT_EQ(form->Left, frame.x);
    EXPECT_EQ(form->Top, frame.y);
  }

  XClient& X() { return *x_; }
  // A connection of its own, for another thread.
  XClient& Watcher() { return *watcher_; }
  WindowManager& Wm() { return *wm_; }

 private:
  std::unique_ptr<XServer> server_;
  std::unique_ptr<WindowManager> wm_;
  std::unique_ptr<PlatformOnDisplay> platform_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<XClient> watcher_;
};

TEST_F(FormPlacementTest, AFormGivenAPlaceHasItsFrameThereUnderAWindowManager) {
  Start(/*windowManager=*/true);
  // A view's own constructor runs after its window exists (the view's base
  // makes it for the GL surface), before it is shown.
  for (bool afterTheWindowExists : {false, true}) {
    SCOPED_TRACE(afterTheWindowExists ? "set after the window exists" : "set before the window exists");
    auto* form = new TForm(Application);
    form->Caption = afterTheWindowExists ? "placed late" : "placed early";
    if (afterTheWindowExists) form->GetHandle();
    AskForTheFrame(form);
    const WindowId w = ShowAndFind(form);
    ASSERT_NE(w, 0u) << X().DescribeWindows();
    const Rect outer = FrameOnce(w, [](const Rect& r) { return r == kAsked; });
    const auto edges = FrameExtentsOf(X(), w);
    ASSERT_TRUE(edges);
    EXPECT_EQ(outer, kAsked) << "the frame: " << outer.ToString();
    const Rect client{150 + edges->left, 120 + edges->top, 400 - edges->left - edges->right,
                      300 - edges->top - edges->bottom};
    EXPECT_EQ(X().GetGeometry(w).value_or(Rect{}), client) << "the client area";
    PlatformOnDisplay::HandleMessagesUntil([&] { return form->ClientHeight == client.height; }, 5);
    EXPECT_EQ(form->ClientWidth, client.width);
    EXPECT_EQ(form->ClientHeight, client.height);
    EXPECT_EQ(form->Width, 400);
    EXPECT_EQ(form->Height, 300);
    delete form;
  }
}

// A manager that answers the question about its frame later than the
// program waits (openbox stopped for a while, as under a heavy load) has
// framed the window once SDL saw it mapped: the window is fitted right then,
// in the show, not only once the loop runs. The manager wakes after the
// show's wait for that answer (100 ms) and well within its wait for the map
// (250 ms more). One that stays away longer than both is taken for frozen,
// and its frame is fitted by the loop once it comes (FrozenWindowManagerTest).
// On a loaded machine openbox, woken, may map the window only after the
// show stopped waiting: then this case did not happen, and it is tried
// again. Whether it did is told by the time the window was on the screen,
// seen from another connection while the program shows it: before both
// waits could have ended, counted from before the show, the program saw it
// mapped. The show goes on for a while after its wait (tens of
// milliseconds when loaded), so a window found on the screen once the show
// has returned may have come after the wait.
TEST_F(FormPlacementTest, UnderASlowWindowManagerTheFrameIsFittedInTheShow) {
  Start(/*windowManager=*/true);
  using Clock = std::chrono::steady_clock;
  constexpr auto kWaitsOfTheShow =
      std::chrono::milliseconds(platform::kFrameAnswerMs + platform::kMapAnswerMs);
  const auto shownOn = [](XClient& x) {
    return [&x](WindowId c) { return x.Viewable(c) && x.GetTitle(c).value_or("") == "slow manager"; };
  };
  bool mappedInTheShow = false;
  for (int attempt = 0; attempt < 5 && !mappedInTheShow; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt + 1));
    auto* form = new TForm(Application);
    form->Caption = "slow manager";
    AskForTheFrame(form);
    form->GetHandle();
    ASSERT_TRUE(Wm().Stop());
    const Clock::time_point start = Clock::now();
    WindowId mapped = 0;
    std::thread resume([&, &wm = Wm(), &watcher = Watcher()] {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(150));
      wm.Continue();
      const double left = std::chrono::duration<double>(start + kWaitsOfTheShow - Clock::now()).count();
      if (left > 0) mapped = watcher.WaitForWindow(shownOn(watcher), left);
      if (Clock::now() > start + kWaitsOfTheShow) mapped = 0;  // seen, but maybe after the waits
    });
    form->Show();
    resume.join();
    if (mapped != 0) {
      mappedInTheShow = true;
      // No message is handled from here on.
      Rect outer;
      WaitUntil(
          [&] {
            outer = OuterGeometry(X(), mapped).value_or(Rect{});
            return outer == kAsked;
          },
          10);
      EXPECT_EQ(outer, kAsked) << "the frame: " << outer.ToString();
    }
    delete form;
    // The next attempt's window is not this one, still on its way out.
    ASSERT_TRUE(WaitUntil([&] { return X().WaitForWindow(shownOn(X()), 0) == 0; }, 10));
  }
  EXPECT_TRUE(mappedInTheShow) << "openbox never mapped the window within the show's waits";
}

// Before the window is first shown nobody knows the manager's borders: a
// client size set then (by a resource, or in a constructor) is the client
// got, and the frame grows around it.
TEST_F(FormPlacementTest, AClientSizeSetBeforeTheFirstShowIsTheClientGotUnderAWindowManager) {
  Start(/*windowManager=*/true);
  for (bool afterTheWindowExists : {false, true}) {
    SCOPED_TRACE(afterTheWindowExists ? "set after the window exists" : "set before the window exists");
    auto* form = new TForm(Application);
    form->Caption = afterTheWindowExists ? "client late" : "client early";
    if (afterTheWindowExists) form->GetHandle();
    form->Left = 150;
    form->Top = 120;
    form->ClientWidth = 400;
    form->ClientHeight = 300;
    const WindowId w = ShowAndFind(form);
    ASSERT_NE(w, 0u) << X().DescribeWindows();
    const auto edges = FrameExtentsOf(X(), w);
    ASSERT_TRUE(edges);
    const Rect frame{150, 120, 400 + edges->left + edges->right, 300 + edges->top + edges->bottom};
    Rect outer;
    PlatformOnDisplay::HandleMessagesUntil(
        [&] {
          outer = OuterGeometry(X(), w).value_or(Rect{});
          return outer == frame && form->Width == frame.width && form->Height == frame.height;
        },
        5);
    EXPECT_EQ(outer, frame) << "the frame: " << outer.ToString();
    EXPECT_EQ(X().GetGeometry(w).value_or(Rect{}), (Rect{150 + edges->left, 120 + edges->top, 400, 300}))
        << "the client area";
    EXPECT_EQ(form->ClientWidth, 400);
    EXPECT_EQ(form->ClientHeight, 300);
    EXPECT_EQ(form->Width, frame.width);
    EXPECT_EQ(form->Height, frame.height);
    EXPECT_EQ(form->Left, 150);
    EXPECT_EQ(form->Top, 120);
    delete form;
  }
}

// Without a question before the map, the frame is known only once the
// manager has put it up: the frame then gets the size asked for, in place.
TEST_F(FormPlacementTest, AFrameToldOnlyAfterTheMapIsFittedThen) {
  Start(/*windowManager=*/true, /*answersFrameRequests=*/false);
  auto* form = new TForm(Application);
  form->Caption = "fitted later";
  AskForTheFrame(form);
  const WindowId w = ShowAndFind(form);
  ASSERT_NE(w, 0u) << X().DescribeWindows();
  EXPECT_EQ(FrameOnce(w, [](const Rect& r) { return r == kAsked; }), kAsked);
  PlatformOnDisplay::HandleMessagesUntil([&] { return form->ClientHeight < 300; }, 5);
  EXPECT_EQ(form->ClientHeight, X().GetGeometry(w).value_or(Rect{}).height);
  EXPECT_EQ(form->Height, 300);
  delete form;
}

// A manager whose frame gets other edges while the window is up (a theme
// changed, or one read only after the window was framed, as fluxbox may
// when it has just started): the frame keeps the size the form gave it.
// Once the window has another size than the form's, nobody refits it.
TEST_F(FormPlacementTest, AFrameGivenOtherEdgesKeepsTheFormsSizeUntilSizedOtherwise) {
  Start(/*windowManager=*/true);
  auto* form = new TForm(Application);
  form->Caption = "edges change";
  AskForTheFrame(form);
  const WindowId w = ShowAndFind(form);
  ASSERT_NE(w, 0u) << X().DescribeWindows();
  ASSERT_EQ(FrameOnce(w, [](const Rect& r) { return r == kAsked; }), kAsked);
  const auto clearlooks = FrameExtentsOf(X(), w);
  ASSERT_TRUE(clearlooks);

  // Artwiz-boxed: edges 2, 2, 19, 7 against Clearlooks' 1, 1, 20, 5.
  Wm().ChangeTheme("Artwiz-boxed");
  std::optional<FrameExtents> edges;
  const Rect outer = FrameOnce(w, [&](const Rect& r) {
    edges = FrameExtentsOf(X(), w);
    return edges && edges->left != clearlooks->left && r == kAsked;
  });
  ASSERT_TRUE(edges);
  ASSERT_NE(edges->left, clearlooks->left) << "the theme change gave the frame no other edges";
  EXPECT_EQ(outer, kAsked);
  const int clientWidth = 400 - edges->left - edges->right, clientHeight = 300 - edges->top - edges->bottom;
  PlatformOnDisplay::HandleMessagesUntil([&] { return form->ClientHeight == clientHeight; }, 5);
  EXPECT_EQ(form->ClientWidth, clientWidth);
  EXPECT_EQ(form->ClientHeight, clientHeight);
  EXPECT_EQ(form->Width, 400);
  EXPECT_EQ(form->Height, 300);

  // Sized by someone else, the client area keeps that size across the next
  // change of edges; the frame follows.
  ASSERT_TRUE(X().Resize(w, 300, 200));
  ASSERT_TRUE(X().WaitForGeometry(
      w, [](const Rect& r) { return r.width == 300 && r.height == 200; }, 5));
  PlatformOnDisplay::HandleMessagesUntil([&] { return form->ClientWidth == 300; }, 5);
  Wm().ChangeTheme("Clearlooks");
  FrameOnce(w, [&](const Rect&) {
    const auto now = FrameExtentsOf(X(), w);
    return now && now->left == clearlooks->left;
  });
  // Long enough for a refit, had one been made, to have come.
  PlatformOnDisplay::HandleMessagesUntil([] { return false; }, 0.5);
  const Rect after = X().GetGeometry(w).value_or(Rect{});
  EXPECT_EQ(after.width, 300);
  EXPECT_EQ(after.height, 200);
  delete form;
}

// Minimized, the window has no client area: the sizes set then are still
// the client area it is restored with, inside the manager's frame.
TEST_F(FormPlacementTest, ClientSizesSetWhileMinimizedAreTheOnesRestored) {
  Start(/*windowManager=*/true);
  auto* form = new TForm(Application);
  form->Caption = "set while minimized";
  form->Left = 150;
  form->Top = 120;
  const WindowId w = ShowAndFind(form);
  ASSERT_NE(w, 0u) << X().DescribeWindows();
  ASSERT_TRUE(X().Iconify(w));
  ASSERT_TRUE(PlatformOnDisplay::HandleMessagesUntil([&] { return !form->Showing(); }, 10));
  form->ClientWidth = 400;
  form->ClientHeight = 300;
  ASSERT_TRUE(X().Map(w));
  Rect client;
  PlatformOnDisplay::HandleMessagesUntil(
      [&] {
        client = X().GetGeometry(w).value_or(Rect{});
        return form->Showing() && client.width == 400 && client.height == 300;
      },
      10);
  EXPECT_EQ(client.width, 400) << client.ToString();
  EXPECT_EQ(client.height, 300) << client.ToString();
  EXPECT_EQ(form->ClientWidth, 400);
  EXPECT_EQ(form->ClientHeight, 300);
  const auto edges = FrameExtentsOf(X(), w);
  ASSERT_TRUE(edges);
  EXPECT_EQ(form->Width, 400 + edges->left + edges->right);
  EXPECT_EQ(form->Height, 300 + edges->top + edges->bottom);
  delete form;
}

TEST_F(FormPlacementTest, FormsWithoutAPlaceAreSpreadByTheWindowManager) {
  Start(/*windowManager=*/true);
  TForm* forms[2];
  Rect frames[2];
  for (int i = 0; i < 2; ++i) {
    forms[i] = new TForm(Application);
    forms[i]->Caption = i == 0 ? "first" : "second";
    forms[i]->Width = 400;
    forms[i]->Height = 300;
    const WindowId w = ShowAndFind(forms[i]);
    ASSERT_NE(w, 0u) << X().DescribeWindows();
    frames[i] = FrameOnce(w, [](const Rect& r) { return r.width == 400 && r.height == 300; });
    EXPECT_EQ(frames[i].width, 400);
    EXPECT_EQ(frames[i].height, 300);
    ExpectFormKnowsItsPlace(forms[i], frames[i]);
  }
  // With a place of its own each would open where it was made, which for
  // both is the same spot.
  EXPECT_FALSE(Overlap(frames[0], frames[1])) << frames[0].ToString() << " and " << frames[1].ToString();
}

TEST_F(FormPlacementTest, WithoutAWindowManagerAFormWithoutAPlaceStillSaysWhereItIs) {
  Start(/*windowManager=*/false);
  auto* form = new TForm(Application);
  form->Caption = "unplaced";
  form->Width = 400;
  form->Height = 300;
  const WindowId w = ShowAndFind(form);
  ASSERT_NE(w, 0u) << X().DescribeWindows();
  const auto outer = OuterGeometry(X(), w);
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->width, 400);
  EXPECT_EQ(outer->height, 300);
  ExpectFormKnowsItsPlace(form, *outer);
}

// dwm, ratpoison and bspwm frame nothing: they give the window an X border,
// set before they map it, as the test's own client does here. That border
// is part of the outer size.
TEST_F(FormPlacementTest, AnXBorderInsteadOfAFrameIsPartOfTheOuterSize) {
  Start(/*windowManager=*/false);
  auto* form = new TForm(Application);
  form->Caption = "bordered";
  AskForTheFrame(form);
  form->GetHandle();
  const WindowId made = SetBorderOfWindowNamed(X(), "bordered", 2);
  ASSERT_NE(made, 0u) << X().DescribeWindows();
  const WindowId w = ShowAndFind(form);
  ASSERT_EQ(w, made);
  const Rect outer = FrameOnce(w, [](const Rect& r) { return r == kAsked; });
  EXPECT_EQ(outer, kAsked) << "a frame " << outer.width << "x" << outer.height << " at " << outer.x << ","
                           << outer.y;
  ExpectFormKnowsItsPlace(form, outer);
  EXPECT_EQ(form->Width, kAsked.width);
  EXPECT_EQ(form->Height, kAsked.height);
  EXPECT_EQ(form->ClientWidth, kAsked.width - 4);
  EXPECT_EQ(form->ClientHeight, kAsked.height - 4);
}

}  // namespace
}  // namespace sferon::test
