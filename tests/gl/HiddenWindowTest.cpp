// SPDX-License-Identifier: Zlib
// A window that the window system does not show is not drawn, and lives on
// all the same: its timers step and its input is handled as ever, and its
// first paint once it shows again is the picture that a view in the same
// state draws. The window system's reports are SDL's own window events,
// pushed into SDL's queue as the display would deliver them.
#include <SDL.h>

#include <optional>

#include "GlFixture.h"

namespace {

// The GL context of each form is its own; drawing goes to the current one.
void Use(TestForm1* form) { ASSERT_TRUE(wglMakeCurrent(form->FDeviceContext, form->FRenderContext)); }

// SDL's window of a form: the one its context draws into (the offscreen
// driver makes a window again when its size changes).
Uint32 SdlWindowOf(TestForm1* form) {
  Use(form);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  return window ? SDL_GetWindowID(window) : 0;
}

void Push(TestForm1* form, const std::vector<Uint8>& events) {
  const Uint32 id = SdlWindowOf(form);
  ASSERT_NE(id, 0u);
  for (Uint8 what : events) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
}

int DifferingPixels(const Frame& a, const Frame& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height() + 1;
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const Rgb p = a.At(x, y), q = b.At(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) ++n;
    }
  return n;
}

// How each window system says "not shown", and "shown again". X11 unmaps a
// minimized window: SDL reports it hidden and minimized, and restored and
// shown once it is mapped. On Wayland the backend reports what the
// compositor's frame callbacks tell the way an unmap and a map are reported.
struct Hiding {
  const char* name;
  std::vector<Uint8> hide, show;
  bool resizedMeanwhile;  // only a window not minimized has a size to change
};
void PrintTo(const Hiding& h, std::ostream* os) { *os << h.name; }

const Hiding kHidings[] = {
    {"minimized", {SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}, false},
    {"unmapped", {SDL_WINDOWEVENT_HIDDEN}, {SDL_WINDOWEVENT_SHOWN}, true},
    {"iconified on X11",
     {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED},
     {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN},
     false},
};

class HiddenWindowTest : public GlTest, public ::testing::WithParamInterface<Hiding> {
 protected:
  // Swaps of each window, from the backend's hook.
  void CountSwaps() {
    backend_->afterSwap = [this](HWND w) {
      ++swaps_[w];
      if (onSwap_) onSwap_(w);
    };
  }
  std::map<HWND, int> swaps_;
  std::function<void(HWND)> onSwap_;
};

// The loop goes on for a window nobody sees: the spin steps, and no frame
// is drawn or presented until it shows again.
TEST_P(HiddenWindowTest, TimersStepWhileNothingIsDrawn) {
  CountSwaps();
  const Hiding& h = GetParam();
  {
    TestForm1* form = MakeForm();
    form->Show();
    Application->ProcessMessages();
    int steps = 0;
    const TNotifyEvent step = form->FSpinTimer->OnTimer;
    form->FSpinTimer->OnTimer = [&](TObject* sender) {
      ++steps;
      step(sender);
    };
    Push(form, h.hide);
    Application->ProcessMessages();
    ASSERT_FALSE(form->Showing());
    const int scenes = form->scenes, swaps = swaps_[form->Handle];
    const float phi = form->FPhi;
    steps = 0;
    harness().AdvanceTimers(30);  // the harness moves time on only by hand
    ASSERT_EQ(steps, 30);
    EXPECT_EQ(form->scenes, scenes) << "drawn while hidden";
    EXPECT_EQ(swaps_[form->Handle], swaps) << "presented while hidden";
    // The demo spins by one degree a step.
    EXPECT_EQ(form->FPhi, TSferon::WrapAngle(phi + steps));

    Push(form, h.show);
    Application->ProcessMessages();
    EXPECT_TRUE(form->Showing());
    EXPECT_GT(form->scenes, scenes) << "no paint on showing again";
    EXPECT_GT(swaps_[form->Handle], swaps);
  }
}

// Timer steps, keys, the wheel, both drags and a new background, given to a
// hidden view and to one shown all along: the hidden one's first frame once
// shown is the other's, pixel for pixel.
TEST_P(HiddenWindowTest, FirstPaintWhenShownIsThePictureOfTheStateThen) {
  CountSwaps();
  const Hiding& h = GetParam();
  {
    TestForm1* hidden = MakeForm();
    TestForm1* shown = MakeForm();
    hidden->Show();
    shown->Show();
    // The script steps both views by hand: the loop's timers stay out.
    for (TestForm1* f : {hidden, shown}) f->FSpinTimer->Enabled = false;
    Use(shown);
    shown->Render();
    const Frame before(*shown);
    Use(hidden);
    Push(hidden, h.hide);
    Application->ProcessMessages();
    ASSERT_FALSE(hidden->Showing());
    const int drawn = hidden->scenes, presented = swaps_[hidden->Handle];

    for (TestForm1* f : {hidden, shown}) {
      Use(f);
      auto send = [f](UINT message, WPARAM wParam, LPARAM lParam, platform::Held held = {}) {
        platform::DispatchQueuedMessage({f->Handle, message, wParam, lParam, held});
      };
      auto timer = [](TTimer* t, int times) {
        const TNotifyEvent handler = t->OnTimer;
        for (int i = 0; i < times; ++i) handler(t);
      };
      f->StartSpin(10, 1, 0);
      timer(f->FSpinTimer, 37);
      for (int i = 0; i < 3; ++i) send(WM_KEYDOWN, VK_RIGHT, 1);
      send(WM_KEYDOWN, VK_UP, 1, {platform::kModCtrl, 0});
      send(WM_KEYDOWN, 'Q', 1);
      timer(f->Timer1, 5);
      send(WM_KEYDOWN, 'Q', 1);
      send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
      send(WM_RBUTTONDOWN, MK_RBUTTON, sferon::PositionLParam(100, 100), {0, platform::kButtonRight});
      send(WM_MOUSEMOVE, MK_RBUTTON, sferon::PositionLParam(160, 130), {0, platform::kButtonRight});
      send(WM_RBUTTONUP, 0, sferon::PositionLParam(160, 130));
      send(WM_LBUTTONDOWN, MK_LBUTTON, sferon::PositionLParam(400, 250), {0, platform::kButtonLeft});
      send(WM_MOUSEMOVE, MK_LBUTTON, sferon::PositionLParam(430, 262), {0, platform::kButtonLeft});
      send(WM_LBUTTONUP, 0, sferon::PositionLParam(430, 262));
      timer(f->FSpinTimer, 5);
      f->KolorTla = 0x402010;
      if (h.resizedMeanwhile) {
        f->ClientWidth = 640;
        f->ClientHeight = 410;
      }
      f->FSpinTimer->Enabled = false;
    }
    EXPECT_EQ(hidden->scenes, drawn) << "drawn while hidden";
    EXPECT_EQ(swaps_[hidden->Handle], presented) << "presented while hidden";
    EXPECT_EQ(hidden->FPhi, shown->FPhi);
    EXPECT_EQ(hidden->FSceneRotY, shown->FSceneRotY);

    std::optional<Frame> first;
    onSwap_ = [&](HWND w) {
      if (w == hidden->Handle && !first) first.emplace(*hidden);
    };
    Use(hidden);
    Push(hidden, h.show);
    Application->ProcessMessages();
    onSwap_ = nullptr;
    ASSERT_TRUE(first) << "no paint on showing again";
    Use(shown);
    shown->Render();
    const Frame expected(*shown);
    EXPECT_GT(DifferingPixels(before, expected), 1000) << "the script changed nothing";
    EXPECT_EQ(DifferingPixels(*first, expected), 0);
    if (HasFailure()) {
      first->Save(std::string("hidden-window-") + h.name + "-first.png");
      expected.Save(std::string("hidden-window-") + h.name + "-expected.png");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WaysOfHiding, HiddenWindowTest, ::testing::ValuesIn(kHidings),
                         [](const ::testing::TestParamInfo<Hiding>& i) {
                           std::string name = i.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
