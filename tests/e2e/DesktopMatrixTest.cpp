// SPDX-License-Identifier: Zlib
// The real demo on each desktop it is meant for: no window manager, the
// stacking managers openbox, fluxbox, xfwm4, icewm, twm and awesome (its
// default configuration floats every window), the tiling
// manager i3, and the Wayland compositors weston, sway and mutter nested in
// an X server of their own. One table of desktops by checks; each case runs
// its own servers, so ctest runs the cases side by side.
//
// The cases a desktop fails today, for a fault of the program's, stand in
// kKnownDefects with what goes wrong; they are instantiated disabled, under
// DISABLED_MatrixKnownDefects. Run them with
//   sferon_e2e_tests --gtest_also_run_disabled_tests --gtest_filter='DISABLED_Matrix*'
// and move a case out of that list once its fault is fixed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "DemoSession.h"
#include "DesktopSession.h"
#include "PngWriter.h"

namespace sferon::test {

// Beside Desktop, for GoogleTest to find it.
void PrintTo(const Desktop& d, std::ostream* os) { *os << d.name; }

namespace {

using namespace std::chrono_literals;

const Desktop kDesktops[] = {
    {"no_manager", Layout::kNone, false, true},  {"openbox", Layout::kStacking, false, true},
    {"fluxbox", Layout::kStacking, false, true}, {"xfwm4", Layout::kStacking, false, true},
    {"icewm", Layout::kStacking, false, true},   {"twm", Layout::kStacking, false, true},
    {"i3", Layout::kTiling, false, false},       {"weston", Layout::kClientSide, true, true},
    {"sway", Layout::kTiling, true, false},      {"mutter", Layout::kClientSide, true, true},
    {"awesome", Layout::kStacking, false, true},
};

enum class Check {
  kPlace,
  kClientSize,
  kCaption,
  kDrag,
  kAboutBox,
  kBoxCentred,
  kHeldEnter,
  kEscape,
  kMinimizedCpu,
};
const Check kChecks[] = {Check::kPlace,     Check::kClientSize, Check::kCaption,
                         Check::kDrag,      Check::kAboutBox,   Check::kBoxCentred,
                         Check::kHeldEnter, Check::kEscape,     Check::kMinimizedCpu};

const char* NameOf(Check c) {
  switch (c) {
    case Check::kPlace: return "DesignedPlaceAndOuterSize";
    case Check::kClientSize: return "ClientSize";
    case Check::kCaption: return "Caption";
    case Check::kDrag: return "Drag";
    case Check::kAboutBox: return "AboutBoxTakesTheKeys";
    case Check::kBoxCentred: return "AboutBoxCentredOnTheWindow";
    case Check::kHeldEnter: return "HeldEnterAnswersOneMessage";
    case Check::kEscape: return "EscEndsWithSuccess";
    case Check::kMinimizedCpu: return "MinimizedUsesLittleCpu";
  }
  return "?";
}

// What a desktop does otherwise than the checks ask, and why. A Wayland
// compositor places every toplevel itself: the box is made its owner's
// child (xdg_toplevel.set_parent, which SDL sends), and weston 10 and this
// mutter keep it above its owner but put it where they put any window.
struct KnownDefect {
  const char* desktop;
  Check check;
  const char* fault;
};
constexpr const char* kCompositorPlacesTheBox =
    "the compositor places the box, its owner's child, where it places any window: the middle of the "
    "window is not on it";
const KnownDefect kKnownDefects[] = {
    {"weston", Check::kBoxCentred, kCompositorPlacesTheBox},
    {"mutter", Check::kBoxCentred, kCompositorPlacesTheBox},
};

// Null where none is known.
const char* KnownFault(const Desktop& d, Check c) {
  for (const KnownDefect& k : kKnownDefects)
    if (std::string(k.desktop) == d.name && k.check == c) return k.fault;
  return nullptr;
}
bool IsKnownDefect(const Desktop& d, Check c) { return KnownFault(d, c) != nullptr; }

// Where a check means something: a tiling manager decides place and size
// itself (and of boxes, which it floats where it likes), and cannot
// minimize; on Wayland there is always GL, so no set-up messages.
bool Applies(const Desktop& d, Check c) {
  if (c == Check::kPlace || c == Check::kBoxCentred) return d.layout != Layout::kTiling;
  if (c == Check::kMinimizedCpu) return d.canMinimize;
  if (c == Check::kHeldEnter) return !d.wayland;
  return true;
}

void PrintTo(Check c, std::ostream* os) { *os << NameOf(c); }

using Case = std::tuple<Desktop, Check>;

std::vector<Case> Cases(bool knownDefects) {
  std::vector<Case> cases;
  for (const Desktop& d : kDesktops)
    for (Check c : kChecks)
      if (Applies(d, c) && IsKnownDefect(d, c) == knownDefects) cases.emplace_back(d, c);
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + NameOf(std::get<1>(info.param));
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// User and system time of a process, all its threads, in seconds.
// Of a process that has just ended, 0: it used no more then.
double CpuSecondsOf(pid_t pid) {
  const auto after = ProcStatAfterName(pid);
  if (!after) return 0;
  std::istringstream fields(*after);
  std::string field;
  unsigned long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoul(field);
    if (i == 15) stime = std::stoul(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The share of a core the process used over `span`.
double CpuShareOver(pid_t pid, std::chrono::milliseconds span) {
  const auto start = std::chrono::steady_clock::now();
  const double before = CpuSecondsOf(pid);
  std::this_thread::sleep_for(span);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return (CpuSecondsOf(pid) - before) / wall;
}

// The form resource's Left, Top, Width and Height.
constexpr Rect kDesigned{193, 169, 870, 500};

class DesktopMatrixTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    s_ = DesktopSession::Make(desktop_);
    check_ == Check::kHeldEnter ? s_->StartWithoutGl() : s_->Start();
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s: up %.3f s after its start\n", desktop_.name, s_->StartSeconds());
    RecordProperty("desktop_start_ms", static_cast<int>(s_->StartSeconds() * 1000));
    if (check_ == Check::kHeldEnter) return;
    const Rect frame = s_->Frame().value_or(Rect{}), client = s_->Client().value_or(Rect{});
    std::printf("%s: frame %dx%d at %d,%d, client %dx%d at %d,%d\n", desktop_.name, frame.width, frame.height,
                frame.x, frame.y, client.width, client.height, client.x, client.y);
  }
  // A failed case leaves its picture and the demo's whole standard error
  // (on Wayland its protocol log) next to the test binary.
  void TearDown() override {
    if (!HasFailure()) return;
    if (const char* fault = KnownFault(desktop_, check_)) std::printf("known defect: %s\n", fault);
    if (!s_) return;
    const std::string name = std::string("matrix-") + CaseName({GetParam(), 0});
    WritePng(name + ".png", s_->Shot());
    std::ofstream(name + ".log") << s_->DemoLog();
  }

  // Presses the left button left of the client's middle: the press stops
  // the spin, and leaves room to the right for the drag.
  void PressInTheWindow(const Rect& client) {
    dragX_ = client.x + client.width / 2 - 100;
    dragY_ = client.y + client.height / 2;
    s_->PointerTo(dragX_, dragY_);
    s_->Button(1, true);
  }
  std::string WaitForTitle(const std::function<bool(const std::string&)>& pred, double seconds = 10) {
    std::string last;
    WaitUntil(
        [&] {
          last = s_->Title();
          return pred(last);
        },
        seconds);
    return last;
  }
  // Keys typed before the desktop has given the window the keyboard go
  // elsewhere (xfwm4 gives it a while after the window is shown). A desktop
  // that has not given it after a while (xfwm4, just started on a loaded
  // machine, now and then keeps the focus on a window of its own) gets it
  // as a user gives it: a click on the window, where the pointer already is.
  void WaitForTheKeyboard() {
    if (WaitUntil([&] { return s_->WindowFocused(); }, 5)) return;
    std::printf("%s: the window had no keyboard 5 s after it was shown; clicking it\n", desktop_.name);
    s_->Button(1, true);
    s_->Button(1, false);
    EXPECT_TRUE(WaitUntil([&] { return s_->WindowFocused(); }, 5))
        << "the desktop gave the window the keyboard neither at once nor for a click\n"
        << s_->Diagnostics();
  }
  // The pointer over the window near its corner, off the middle where a
  // box comes, and the window with the keyboard.
  void PointAtTheWindowWithTheKeyboard() {
    const Rect client = ClientOrFail();
    s_->PointerTo(client.x + 20, client.y + 20);
    WaitForTheKeyboard();
  }
  // A manager may give its frame other edges a moment after it framed the
  // window (fluxbox, just started, once it has read its style), and the
  // program then sizes the client area again: wait until the frame has
  // the designed size, for a while.
  void WaitForTheDesignedSize() {
    WaitUntil(
        [&] {
          const auto frame = s_->Frame();
          return frame && frame->width == kDesigned.width && frame->height == kDesigned.height;
        },
        3);
  }
  Rect ClientOrFail() {
    const auto client = s_->Client();
    EXPECT_TRUE(client) << s_->Diagnostics();
    return client.value_or(Rect{});
  }

  const Desktop desktop_ = std::get<0>(GetParam());
  const Check check_ = std::get<1>(GetParam());
  std::unique_ptr<DesktopSession> s_;
  int dragX_ = 0, dragY_ = 0;
};

TEST_P(DesktopMatrixTest, Check) {
  switch (check_) {
    case Check::kPlace: {
      // The outer frame where the form says; Wayland lets no client choose
      // its place, so there the size only.
      WaitForTheDesignedSize();
      const auto frame = s_->Frame();
      ASSERT_TRUE(frame) << s_->Diagnostics();
      EXPECT_EQ(frame->width, kDesigned.width) << s_->Diagnostics();
      EXPECT_EQ(frame->height, kDesigned.height);
      if (!desktop_.wayland) {
        EXPECT_EQ(frame->x, kDesigned.x);
        EXPECT_EQ(frame->y, kDesigned.y);
      }
      break;
    }
    case Check::kClientSize: {
      if (desktop_.layout != Layout::kTiling) WaitForTheDesignedSize();
      const Rect client = ClientOrFail();
      if (desktop_.layout == Layout::kTiling) {
        const auto given = s_->Given();
        ASSERT_TRUE(given) << "the manager's tree does not hold the window\n" << s_->Diagnostics();
        EXPECT_EQ(client.width, given->width) << s_->Diagnostics();
        EXPECT_EQ(client.height, given->height);
      } else {
        // The designed outer size less the frame's edges, as measured
        // between the frame and the client area.
        const auto frame = s_->Frame();
        ASSERT_TRUE(frame) << s_->Diagnostics();
        const int left = client.x - frame->x, top = client.y - frame->y;
        const int right = frame->x + frame->width - client.x - client.width;
        const int bottom = frame->y + frame->height - client.y - client.height;
        EXPECT_EQ(client.width, kDesigned.width - left - right) << s_->Diagnostics();
        EXPECT_EQ(client.height, kDesigned.height - top - bottom);
      }
      // The view draws into the whole of it.
      const Image shot = s_->Shot();
      ASSERT_EQ(shot.width, client.width);
      ASSERT_EQ(shot.height, client.height);
      for (int q = 0; q < 4; ++q) EXPECT_GT(SceneInQuarter(shot, q), 100u) << "quarter " << q;
      break;
    }
    case Check::kCaption: {
      const std::string first = s_->Title();
      EXPECT_TRUE(StartsWith(first, "Sferon, OpenGL ")) << first;
      EXPECT_GT(first.size(), std::string("Sferon, OpenGL ").size()) << "the version follows";
      PressInTheWindow(ClientOrFail());
      s_->MoveTo(dragX_ + 50, dragY_);
      // The press stopped the spin, which turns the camera: Phi and Theta
      // are where it stopped, and the drag's 10 degrees (checked in kDrag).
      const std::string camera = WaitForTitle([](const std::string& t) { return StartsWith(t, "Kamera: "); });
      int phi = -1, theta = -1;
      char rest[64] = "";
      EXPECT_EQ(std::sscanf(camera.c_str(), "Kamera: R=10, Phi=%d, Theta=%d, %63[^\n]", &phi, &theta, rest),
                3)
          << camera << "\n"
          << s_->Diagnostics();
      EXPECT_EQ(std::string(rest), "X=0, Y=0") << camera;
      EXPECT_TRUE(phi >= 0 && phi < 360 && theta >= 0 && theta < 360) << camera;
      s_->Button(1, false);
      break;
    }
    case Check::kDrag: {
      PressInTheWindow(ClientOrFail());
      s_->MoveTo(dragX_ + 50, dragY_);
      const std::string first = WaitForTitle([](const std::string& t) { return !std::isnan(PhiIn(t)); });
      ASSERT_FALSE(std::isnan(PhiIn(first))) << "no camera caption after a drag: " << first << "\n"
                                             << s_->Diagnostics();
      const Image before = s_->Shot();
      s_->MoveTo(dragX_ + 100, dragY_);
      const double expected = std::fmod(PhiIn(first) + 10, 360);
      const std::string second = WaitForTitle([&](const std::string& t) { return PhiIn(t) == expected; });
      EXPECT_EQ(PhiIn(second), expected) << "50 more pixels, 10 more degrees: " << first << " -> " << second;
      EXPECT_TRUE(WaitUntil([&] { return CountDifferingPixels(before, s_->Shot(), 8) > 1000; }, 10))
          << "the picture did not turn";
      s_->Button(1, false);
      break;
    }
    case Check::kAboutBox: {
      PointAtTheWindowWithTheKeyboard();
      s_->TapKey("F1");
      ASSERT_TRUE(WaitUntil([&] { return s_->BoxShown() || !s_->Demo().IsRunning(); }, 20) && s_->BoxShown())
          << "no about box: " << s_->Demo().CurrentStatus().Describe() << "\n"
          << s_->Diagnostics();
      EXPECT_TRUE(WaitUntil([&] { return s_->BoxFocused(); }, 10)) << "it took the keyboard\n"
                                                                   << s_->Diagnostics();
      s_->TapKey("Return");
      EXPECT_TRUE(WaitUntil([&] { return !s_->BoxShown(); }, 10)) << "Enter did not close it\n"
                                                                  << s_->Diagnostics();
      std::this_thread::sleep_for(300ms);
      EXPECT_TRUE(s_->Demo().IsRunning())
          << "Enter at the box closes only the box: " << s_->Demo().CurrentStatus().Describe() << "\n"
          << s_->Diagnostics();
      break;
    }
    case Check::kBoxCentred: {
      const auto owner = s_->Frame();
      ASSERT_TRUE(owner) << s_->Diagnostics();
      s_->PointerTo(owner->x + 20, owner->y + owner->height - 20);
      WaitForTheKeyboard();
      s_->TapKey("F1");
      ASSERT_TRUE(WaitUntil([&] { return s_->BoxShown() || !s_->Demo().IsRunning(); }, 20) && s_->BoxShown())
          << "no about box: " << s_->Demo().CurrentStatus().Describe() << "\n"
          << s_->Diagnostics();
      std::optional<Rect> box;
      // A manager may place it a moment after it is shown.
      WaitUntil(
          [&] {
            const auto now = s_->BoxFrame();
            const bool settled = now && box && *now == *box;
            box = now;
            return settled;
          },
          5);
      ASSERT_TRUE(box) << "the middle of the window is not on the box\n" << s_->Diagnostics();
      std::printf("%s: box frame %dx%d at %d,%d over a window frame %dx%d at %d,%d\n", desktop_.name,
                  box->width, box->height, box->x, box->y, owner->width, owner->height, owner->x, owner->y);
      EXPECT_NEAR(box->x + box->width / 2, owner->x + owner->width / 2, 2) << s_->Diagnostics();
      EXPECT_NEAR(box->y + box->height / 2, owner->y + owner->height / 2, 2);
      break;
    }
    case Check::kHeldEnter: {
      // The first of the three set-up messages, then Enter held through
      // the keyboard's repeats: the press answers it, and the repeats must
      // leave the second alone.
      ASSERT_TRUE(WaitUntil([&] { return s_->BoxShown(); }, 30)) << "no set-up message\n"
                                                                 << s_->Diagnostics();
      ASSERT_TRUE(WaitUntil([&] { return s_->BoxFocused(); }, 10)) << "it took the keyboard\n"
                                                                   << s_->Diagnostics();
      s_->HoldKey("Return", 1.5);
      std::this_thread::sleep_for(500ms);
      EXPECT_TRUE(s_->BoxShown()) << "no message left after one held Enter: "
                                  << s_->Demo().CurrentStatus().Describe() << "\n"
                                  << s_->Diagnostics();
      break;
    }
    case Check::kEscape: {
      PointAtTheWindowWithTheKeyboard();
      s_->TapKey("Escape");
      const ExitStatus status = s_->Demo().WaitForExit(10);
      EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s_->Diagnostics();
      break;
    }
    case Check::kMinimizedCpu: {
      const pid_t pid = s_->Demo().Pid();
      const double shown = CpuShareOver(pid, 2000ms);
      ASSERT_TRUE(s_->Minimize()) << "not minimized\n" << s_->Diagnostics();
      // The frame drawn last may still be on its way.
      std::this_thread::sleep_for(500ms);
      const double minimized = CpuShareOver(pid, 2000ms);
      std::printf("%s: %.1f %% of a core shown, %.1f %% minimized\n", desktop_.name, 100 * shown,
                  100 * minimized);
      RecordProperty("cpu_shown_percent", static_cast<int>(100 * shown));
      RecordProperty("cpu_minimized_percent", static_cast<int>(100 * minimized));
      ASSERT_TRUE(s_->Demo().IsRunning()) << s_->Diagnostics();
      // Drawing on while minimized costs at least what drawing shown does.
      // Its timers alone take 1 to 2.5 % of a core; shown, a compositor
      // starved of processors (mutter on a busy machine) lets it draw a few
      // frames a second only, for 7 to 10 %.
      EXPECT_LT(minimized, shown / 3) << "shown " << shown << ", minimized " << minimized << "\n"
                                      << s_->Diagnostics();
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Matrix, DesktopMatrixTest, ::testing::ValuesIn(Cases(false)), CaseName);
// Failing today: see kKnownDefects.
INSTANTIATE_TEST_SUITE_P(DISABLED_MatrixKnownDefects, DesktopMatrixTest, ::testing::ValuesIn(Cases(true)),
                         CaseName);

}  // namespace
}  // namespace sferon::test
