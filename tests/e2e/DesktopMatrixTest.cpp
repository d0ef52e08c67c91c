// SPDX-License-Identifier: Zlib
// The real demo on each desktop it is meant for (support/Desktops.h: X11
// with and without window managers, nested Wayland compositors, and the
// Windows build under Wine), through one session interface
// (support/ProgramSession.h). One table of desktops by checks.
//
// Checks that leave the program as they found it share one start of it: a
// run. Each case is a desktop and a run, with servers of its own, so ctest
// runs the cases side by side. A check that cannot apply to a desktop is
// left out of its runs and named in kCannot with the reason; each case
// prints those of its runs.
//
// The cases a desktop fails today, for a fault of the program's, stand in
// kKnownDefects with what goes wrong; they are instantiated disabled, under
// DISABLED_MatrixKnownDefects. Run them with
//   sferon_matrix_tests --gtest_also_run_disabled_tests --gtest_filter='DISABLED_Matrix*'
// and move a case out of that list once its fault is fixed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "CameraCaption.h"
#include "DemoSession.h"  // the scene's pictures
#include "PngWriter.h"
#include "ProgramSession.h"

namespace sferon::test {
namespace {

using namespace std::chrono_literals;

enum class Check {
  kPlace,
  kClientSize,
  kSpin,
  kClose,
  kCaption,
  kDrag,
  kDragOutside,
  kWheel,
  kPan,
  kKeys,
  kAboutBox,
  kBoxCentred,
  kHeldEnter,
  kEscape,
  kMinimizedCpu,
  kStaticView,
};

const char* NameOf(Check c) {
  switch (c) {
    case Check::kPlace: return "DesignedPlaceAndOuterSize";
    case Check::kClientSize: return "ClientSize";
    case Check::kSpin: return "SpinsFromStartUntilAClick";
    case Check::kClose: return "CloseButtonEndsWithSuccess";
    case Check::kCaption: return "Caption";
    case Check::kDrag: return "Drag";
    case Check::kDragOutside: return "DragGoesOnOutsideTheWindow";
    case Check::kWheel: return "Wheel";
    case Check::kPan: return "RightDragPans";
    case Check::kKeys: return "ArrowStepsAndQOrF2SwitchTheScenesTurning";
    case Check::kAboutBox: return "AboutBoxTakesTheKeys";
    case Check::kBoxCentred: return "AboutBoxCentredOnTheWindow";
    case Check::kHeldEnter: return "HeldEnterAnswersOneMessage";
    case Check::kEscape: return "EscEndsWithSuccess";
    case Check::kMinimizedCpu: return "MinimizedUsesLittleCpu";
    case Check::kStaticView: return "ViewThatDoesNotAnimateDrawnAtOnce";
  }
  return "?";
}

// Checks run in this order on one start of the program. The last of a run
// may end the program.
struct Run {
  const char* name;
  std::vector<Check> checks;
};
const Run kRuns[] = {
    {"Window", {Check::kPlace, Check::kClientSize, Check::kSpin, Check::kClose}},
    {"Mouse", {Check::kCaption, Check::kDrag, Check::kDragOutside, Check::kWheel, Check::kPan, Check::kKeys}},
    {"AboutBoxTakesTheKeys", {Check::kAboutBox}},
    {"AboutBoxCentredOnTheWindow", {Check::kBoxCentred}},
    {"HeldEnterAnswersOneMessage", {Check::kHeldEnter}},
    {"EscEndsWithSuccess", {Check::kEscape}},
    {"MinimizedUsesLittleCpu", {Check::kMinimizedCpu}},
    // Not the demo: a view of one's own that draws once.
    {"ViewThatDoesNotAnimateDrawnAtOnce", {Check::kStaticView}},
};

// What a desktop cannot do that a check needs, and why.
struct Cannot {
  bool (*desktop)(const Desktop&);
  Check check;
  const char* why;
};
bool Tiling(const Desktop& d) { return d.layout == Layout::kTiling; }
bool NoMinimize(const Desktop& d) { return !d.canMinimize; }
bool OnWayland(const Desktop& d) { return d.platform == Platform::kWayland; }
bool UnderWine(const Desktop& d) { return d.platform == Platform::kWine; }
bool Weston(const Desktop& d) { return std::string(d.name) == "weston"; }
bool Mutter(const Desktop& d) { return std::string(d.name) == "mutter"; }
bool NotOnWayland(const Desktop& d) { return d.platform != Platform::kWayland; }
// herbstluftwm and dwm float a box where the program puts it.
bool TilingPlacesBoxes(const Desktop& d) {
  return Tiling(d) && std::string(d.name) != "herbstluftwm" && std::string(d.name) != "dwm";
}
const Cannot kCannot[] = {
    {Tiling, Check::kPlace, "a tiling manager decides the window's place and size itself"},
    {TilingPlacesBoxes, Check::kBoxCentred, "a tiling manager floats a box where it likes"},
    {Tiling, Check::kDragOutside,
     "a tiling manager gives the window the whole screen: no outside to drag to"},
    {Weston, Check::kDragOutside,
     "weston puts the window 13 units from its output's left edge, nearer than the 25 the drag goes out past "
     "it"},
    {Mutter, Check::kWheel,
     "mutter, nested in X, passes a wheel notch of the X server's on to a client of wl_seat 8 as an axis "
     "source and a frame with no axis between them (the client's protocol log): the client has no wheel to "
     "see"},
    {NoMinimize, Check::kMinimizedCpu,
     "a tiling manager cannot minimize a window (nor can the test find kwin_wayland's own button)"},
    {NotOnWayland, Check::kStaticView,
     "on X11 a view's first frame is the demo's (the Window run), which the program draws before it shows "
     "the window, and keeps; on Wayland a view that does not animate shows what a frame that went wrong "
     "left"},
    {OnWayland, Check::kHeldEnter,
     "the set-up messages need a display without GL; Wayland's clients draw with EGL, which no compositor "
     "lacks"},
    {UnderWine, Check::kBoxCentred,
     "the Windows build shows the system's message box, which Windows (and Wine) centre on the screen"},
    {UnderWine, Check::kHeldEnter,
     "the set-up messages need a display without GL; the Wine session runs on an X server with GLX only"},
};

// Null where the check applies.
const char* WhyNot(const Desktop& d, Check c) {
  // The demo's window is found on an output by its background's black,
  // which kwin_wayland's nested output shows wherever no window is.
  if (std::string(d.name) == "kwin_wayland" && c != Check::kStaticView)
    return "kwin_wayland's output is black where no window is, as the demo's background: only the view "
           "that does not animate, whose background no desktop shows, is found on it";
  for (const Cannot& k : kCannot)
    if (k.check == c && k.desktop(d)) return k.why;
  return nullptr;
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

// A run on a desktop: the checks of it that apply there.
struct Case {
  Desktop desktop;
  const Run* run;
  std::vector<Check> checks;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.desktop.name << " " << c.run->name; }

// A run with a known defect in it is all among the known defects.
std::vector<Case> Cases(bool knownDefects) {
  std::vector<Case> cases;
  for (const Desktop& d : Desktops())
    for (const Run& r : kRuns) {
      Case c{d, &r, {}};
      bool known = false;
      for (Check check : r.checks)
        if (!WhyNot(d, check)) {
          c.checks.push_back(check);
          known = known || KnownFault(d, check);
        }
      if (!c.checks.empty() && known == knownDefects) cases.push_back(c);
    }
  return cases;
}

// The Wayland desktops' cases start with "wayland_", for ctest to give
// them processors of their own (tests/CMakeLists.txt).
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Desktop& d = info.param.desktop;
  return std::string(d.platform == Platform::kWayland ? "wayland_" : "") + d.name + "_" +
         info.param.run->name;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}
double Degrees(double angle) { return std::fmod(std::fmod(angle, 360) + 360, 360); }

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
    for (const Check c : GetParam().run->checks)
      if (const char* why = WhyNot(desktop_, c)) std::printf("%s: not checked here: %s\n", NameOf(c), why);
    s_ = ProgramSession::On(desktop_);
    if (StartsWithoutGl())
      s_->StartWithoutGl();
    else if (StartsAStaticView())
      s_->StartStaticView();
    else
      s_->Start();
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s: up %.3f s after its start\n", desktop_.name, s_->StartSeconds());
    RecordProperty("desktop_start_ms", static_cast<int>(s_->StartSeconds() * 1000));
    if (StartsWithoutGl() || StartsAStaticView()) return;
    const Rect frame = s_->Frame().value_or(Rect{}), client = s_->Client().value_or(Rect{});
    std::printf("%s: frame %dx%d at %d,%d, client %dx%d at %d,%d\n", desktop_.name, frame.width, frame.height,
                frame.x, frame.y, client.width, client.height, client.x, client.y);
  }
  // A failed case leaves its picture and the program's whole standard
  // error (on Wayland its protocol log) next to the test binary.
  void TearDown() override {
    if (!HasFailure()) return;
    for (const Check c : GetParam().checks)
      if (const char* fault = KnownFault(desktop_, c)) std::printf("known defect: %s\n", fault);
    if (!s_) return;
    const std::string name = std::string("matrix-") + CaseName({GetParam(), 0});
    WritePng(name + ".png", s_->Shot());
    std::ofstream(name + ".log") << s_->ProgramLog();
  }
  bool StartsWithoutGl() const { return GetParam().checks.front() == Check::kHeldEnter; }
  bool StartsAStaticView() const { return GetParam().checks.front() == Check::kStaticView; }
  // The waits for what the program does, on this desktop.
  double Seconds(double onLinux) const { return onLinux * desktop_.slowness; }

  void RunCheck(Check c);

  // Presses the left button left of the client's middle: the press stops
  // the spin, and leaves room to the right for the drag.
  void PressInTheWindow(const Rect& client) {
    dragX_ = client.x + client.width / 2 - 100;
    dragY_ = client.y + client.height / 2;
    s_->PointerTo(dragX_, dragY_);
    s_->Button(1, true);
  }
  std::string WaitForTitle(const std::function<bool(const std::string&)>& pred) {
    return s_->WaitForTitle(pred, Seconds(10));
  }
  // The left button pressed at (x, y), which stops any spin, then the
  // pointer 5 pixels to the right: the camera's figures once the caption
  // has them anew (nullopt if it does not). A check before may have left
  // the camera spinning, so the caption is first let settle.
  std::optional<CameraFigures> PressAndStartADrag(int x, int y) {
    s_->PointerTo(x, y);
    s_->Button(1, true);
    std::string settled = s_->Title();
    WaitUntil(
        [&] {
          std::this_thread::sleep_for(300ms);
          const std::string now = s_->Title();
          const bool same = now == settled;
          settled = now;
          return same;
        },
        5);
    s_->MoveTo(x + 5, y);
    return CameraIn(
        WaitForTitle([&](const std::string& t) { return t != settled && CameraIn(t).has_value(); }));
  }
  // Whether the picture changes within a while.
  bool Changes(double seconds = 3) {
    const Image first = s_->Shot();
    return WaitUntil([&] { return CountDifferingPixels(first, s_->Shot(), 8) > 200; }, seconds);
  }
  // The picture 300 ms apart: more than a few edge pixels differ while
  // anything turns.
  bool PictureMoves() {
    const Image before = s_->Shot();
    std::this_thread::sleep_for(300ms);
    return CountDifferingPixels(before, s_->Shot(), 8) > 200;
  }
  // Whether the picture comes to rest: the same in two pictures 400 ms
  // apart, within a while. What was asked for before (the last steps of a
  // pan, the spin's frames before the click that stopped it) may still be
  // drawn a few hundred milliseconds on, on a loaded machine (nested
  // mutter: two frames up to 200 ms after a pan's release); anything that
  // goes on turning never rests.
  bool Still() {
    std::this_thread::sleep_for(200ms);  // whatever was queued is drawn
    return WaitUntil(
        [&] {
          const Image first = s_->Shot();
          std::this_thread::sleep_for(400ms);
          return CountDifferingPixels(first, s_->Shot(), 8) == 0;
        },
        Seconds(2));
  }
  // Keys typed before the desktop has given the window the keyboard go
  // elsewhere (xfwm4 gives it a while after the window is shown). A desktop
  // that has not given it after a while (xfwm4, just started on a loaded
  // machine, now and then keeps the focus on a window of its own) gets it
  // as a user gives it: a click on the window, where the pointer already is.
  // Returns whether it clicked (which stops the spin).
  bool WaitForTheKeyboard() {
    if (WaitUntil([&] { return s_->WindowFocused(); }, 5)) return false;
    std::printf("%s: the window had no keyboard 5 s after it was shown; clicking it\n", desktop_.name);
    s_->Button(1, true);
    s_->Button(1, false);
    EXPECT_TRUE(WaitUntil([&] { return s_->WindowFocused(); }, 5))
        << "the desktop gave the window the keyboard neither at once nor for a click\n"
        << s_->Diagnostics();
    return true;
  }
  // The pointer over the window near its corner, off the middle where a
  // box comes, and the window with the keyboard. Returns whether it clicked.
  bool PointAtTheWindowWithTheKeyboard() {
    const Rect client = ClientOrFail();
    s_->PointerTo(client.x + 20, client.y + 20);
    return WaitForTheKeyboard();
  }
  // F1, typed until the about box comes; fails (fatally) if none does.
  void OpenTheAboutBox() {
    s_->TypeUntil(
        "F1", [&] { return s_->BoxShown() || !s_->Program().IsRunning(); }, Seconds(20));
    ASSERT_TRUE(s_->BoxShown()) << "no about box: " << s_->Program().CurrentStatus().Describe() << "\n"
                                << s_->Diagnostics();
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

  const Desktop desktop_ = GetParam().desktop;
  std::unique_ptr<ProgramSession> s_;
  int dragX_ = 0, dragY_ = 0;
};

TEST_P(DesktopMatrixTest, Run) {
  for (const Check c : GetParam().checks) {
    SCOPED_TRACE(NameOf(c));
    RunCheck(c);
    // What comes after a check that failed fatally would only fail for it.
    if (HasFatalFailure()) return;
  }
}

void DesktopMatrixTest::RunCheck(Check check) {
  switch (check) {
    case Check::kPlace: {
      // The outer frame where the form says; Wayland lets no client choose
      // its place, so there the size only. Where no manager frames the
      // window (none, or Wine's own frame), it is so from the first.
      if (desktop_.layout != Layout::kNone && desktop_.layout != Layout::kOwnFrame) WaitForTheDesignedSize();
      const auto frame = s_->Frame();
      ASSERT_TRUE(frame) << s_->Diagnostics();
      EXPECT_EQ(frame->width, kDesigned.width) << s_->Diagnostics();
      EXPECT_EQ(frame->height, kDesigned.height);
      if (desktop_.platform != Platform::kWayland) {
        EXPECT_EQ(frame->x, kDesigned.x);
        EXPECT_EQ(frame->y, kDesigned.y);
      }
      break;
    }
    case Check::kClientSize: {
      if (desktop_.layout != Layout::kTiling) WaitForTheDesignedSize();
      const Rect client = ClientOrFail();
      if (desktop_.layout == Layout::kTiling) {
        // Where the manager keeps an account of its windows (i3's tree,
        // sway's): what it gave, whole.
        const std::string name = desktop_.name;
        if (const auto given = s_->Given()) {
          EXPECT_EQ(client.width, given->width) << s_->Diagnostics();
          EXPECT_EQ(client.height, given->height);
        } else if (name == "i3" || name == "sway") {
          ADD_FAILURE() << "the manager's tree does not hold the window\n" << s_->Diagnostics();
        }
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
    case Check::kSpin: {
      EXPECT_TRUE(Changes()) << "the camera spins from the start\n" << s_->Diagnostics();
      const Rect client = ClientOrFail();
      s_->PointerTo(client.x + client.width / 2, client.y + client.height / 2);
      s_->Button(1, true);
      s_->Button(1, false);
      EXPECT_TRUE(Still()) << "a click stops the spin";
      break;
    }
    case Check::kClose: {
      ASSERT_TRUE(s_->Close()) << s_->Diagnostics();
      const ExitStatus status = s_->WaitForExit(Seconds(10));
      EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s_->Diagnostics();
      break;
    }
    case Check::kCaption: {
      const std::string first = s_->Title();
      EXPECT_TRUE(StartsWith(first, "Sferon, OpenGL ")) << first;
      EXPECT_GT(first.size(), std::string("Sferon, OpenGL ").size()) << "the version follows";
      EXPECT_TRUE(IsProgramCaption(first)) << first;
      PressInTheWindow(ClientOrFail());
      s_->MoveTo(dragX_ + 50, dragY_);
      // The press stopped the spin, which turns the camera: Phi and Theta
      // are where it stopped, and the drag's 10 degrees (checked in kDrag).
      const std::string camera = WaitForTitle([](const std::string& t) { return StartsWith(t, "Kamera: "); });
      const auto figures = CameraIn(camera);
      ASSERT_TRUE(figures) << camera << "\n" << s_->Diagnostics();
      EXPECT_TRUE(StartsWith(camera, "Kamera: R=10, Phi=")) << camera;
      EXPECT_TRUE(EndsWith(camera, ", X=0, Y=0")) << camera;
      EXPECT_TRUE(figures->phi >= 0 && figures->phi < 360 && figures->theta >= 0 && figures->theta < 360)
          << camera;
      EXPECT_EQ(figures->phi, std::floor(figures->phi)) << "whole degrees: " << camera;
      EXPECT_EQ(figures->theta, std::floor(figures->theta)) << "whole degrees: " << camera;
      s_->Button(1, false);
      break;
    }
    case Check::kDrag: {
      // 5 pixels to a degree, both ways.
      const Rect client = ClientOrFail();
      dragX_ = client.x + client.width / 2 - 100;
      dragY_ = client.y + client.height / 2;
      const auto first = PressAndStartADrag(dragX_, dragY_);
      ASSERT_TRUE(first) << "no camera caption after a drag: " << s_->Title() << "\n" << s_->Diagnostics();
      const std::string firstCaption = s_->Title();
      const Image before = s_->Shot();
      s_->MoveTo(dragX_ + 55, dragY_ + 25);
      const double phi = Degrees(first->phi + 10), theta = Degrees(first->theta + 5);
      const std::string second = WaitForTitle([&](const std::string& t) {
        const auto now = CameraIn(t);
        return now && now->phi == phi && now->theta == theta;
      });
      const auto turned = CameraIn(second);
      ASSERT_TRUE(turned) << second;
      EXPECT_EQ(turned->phi, phi) << "50 more pixels, 10 more degrees: " << firstCaption << " -> " << second;
      EXPECT_EQ(turned->theta, theta) << "25 pixels down, 5 degrees: " << firstCaption << " -> " << second;
      EXPECT_TRUE(WaitUntil([&] { return CountDifferingPixels(before, s_->Shot(), 8) > 1000; }, 10))
          << "the picture did not turn";
      s_->Button(1, false);
      EXPECT_TRUE(Changes()) << "the release keeps the drag's last speed";
      break;
    }
    case Check::kDragOutside: {
      // Pressed near the top left corner, then dragged out past it: positions
      // left of and above the client area arrive, as negative numbers.
      const Rect client = ClientOrFail();
      const int x0 = client.x + 20, y0 = client.y + 20;
      const auto first = PressAndStartADrag(x0, y0);
      ASSERT_TRUE(first) << "no camera caption after a drag: " << s_->Title() << "\n" << s_->Diagnostics();
      const std::string firstCaption = s_->Title();
      s_->MoveTo(x0 - 45, y0 - 50);  // 25 and 30 pixels outside
      const double phi = Degrees(first->phi - 10), theta = Degrees(first->theta - 10);
      const std::string outside = WaitForTitle([&](const std::string& t) {
        const auto now = CameraIn(t);
        return now && now->phi == phi && now->theta == theta;
      });
      const auto turned = CameraIn(outside);
      ASSERT_TRUE(turned) << outside;
      EXPECT_EQ(turned->phi, phi) << firstCaption << " then " << outside;
      EXPECT_EQ(turned->theta, theta) << firstCaption << " then " << outside;
      s_->Button(1, false);
      break;
    }
    case Check::kWheel: {
      const Rect client = ClientOrFail();
      s_->PointerTo(client.x + client.width / 2, client.y + client.height / 2);
      s_->WheelUp();
      const std::string zoomed = WaitForTitle([](const std::string& t) { return Contains(t, "R=11,"); });
      EXPECT_TRUE(StartsWith(zoomed, "Kamera: R=11, ")) << zoomed << "\n" << s_->Diagnostics();
      break;
    }
    case Check::kPan: {
      const Rect client = ClientOrFail();
      const int cx = client.x + client.width / 2, cy = client.y + client.height / 2;
      s_->PointerTo(cx, cy);
      s_->Button(3, true);
      s_->MoveTo(cx + 75, cy);
      const std::string panned = WaitForTitle([](const std::string& t) { return Contains(t, "X=1,"); });
      EXPECT_TRUE(Contains(panned, ", X=1, Y=0")) << panned << "\n" << s_->Diagnostics();
      s_->Button(3, false);
      EXPECT_TRUE(Still()) << "the right press stopped the spin and its release starts none";
      break;
    }
    case Check::kKeys: {
      // With the spin stopped (the right press before), an arrow turns the
      // scene one step, and Q, like F2, starts the scene's own turning and
      // stops it again.
      PointAtTheWindowWithTheKeyboard();
      const Image before = s_->Shot();
      EXPECT_TRUE(s_->TypeUntil(
          "Left", [&] { return CountDifferingPixels(before, s_->Shot(), 8) > 200; }, 3))
          << "an arrow turns the scene\n"
          << s_->Diagnostics();
      EXPECT_TRUE(Still()) << "by one step";
      for (const char* key : {"q", "F2"}) {
        EXPECT_TRUE(s_->TypeUntil(
            key, [&] { return PictureMoves(); }, 3))
            << key << " starts the scene's own turning\n"
            << s_->Diagnostics();
        EXPECT_TRUE(Changes()) << key << ": and it goes on";
        EXPECT_TRUE(s_->TypeUntil(
            key, [&] { return Still(); }, 0))
            << key << " again stops it";
      }
      break;
    }
    case Check::kAboutBox: {
      // It spins from its start, unless a click gave the window the
      // keyboard: the click stops the spin, though the frames drawn before
      // it may still be coming a while later on a loaded machine.
      const bool spun = !PointAtTheWindowWithTheKeyboard();
      OpenTheAboutBox();
      if (HasFatalFailure()) return;
      EXPECT_TRUE(WaitUntil([&] { return s_->BoxFocused(); }, Seconds(10))) << "it took the keyboard\n"
                                                                            << s_->Diagnostics();
      // As under Windows' modal loop, the window's timers go on while the
      // box is open.
      if (spun) {
        EXPECT_TRUE(Changes()) << "the scene spins on behind the box\n" << s_->Diagnostics();
      }
      s_->TapKey("Return");
      EXPECT_TRUE(WaitUntil([&] { return !s_->BoxShown(); }, Seconds(10))) << "Enter did not close it\n"
                                                                           << s_->Diagnostics();
      std::this_thread::sleep_for(300ms);
      ASSERT_TRUE(s_->Program().IsRunning())
          << "Enter at the box closes only the box: " << s_->Program().CurrentStatus().Describe() << "\n"
          << s_->Diagnostics();
      // The keyboard is the window's again, with no click: Esc ends it.
      EXPECT_TRUE(WaitUntil([&] { return s_->WindowFocused(); }, Seconds(5)))
          << "the keyboard did not come back\n"
          << s_->Diagnostics();
      s_->TapKey("Escape");
      const ExitStatus status = s_->WaitForExit(Seconds(10));
      EXPECT_TRUE(status.ExitedWith(0)) << "Esc after the box: " << status.Describe() << "\n"
                                        << s_->Diagnostics();
      break;
    }
    case Check::kBoxCentred: {
      const auto owner = s_->Frame();
      ASSERT_TRUE(owner) << s_->Diagnostics();
      s_->PointerTo(owner->x + 20, owner->y + owner->height - 20);
      WaitForTheKeyboard();
      OpenTheAboutBox();
      if (HasFatalFailure()) return;
      const auto centred = [&](const Rect& box) {
        return std::abs(box.x + box.width / 2 - (owner->x + owner->width / 2)) <= 2 &&
               std::abs(box.y + box.height / 2 - (owner->y + owner->height / 2)) <= 2;
      };
      const std::optional<Rect> box = s_->WaitForBoxFrame(centred, Seconds(5));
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
                                  << s_->Program().CurrentStatus().Describe() << "\n"
                                  << s_->Diagnostics();
      break;
    }
    case Check::kEscape: {
      PointAtTheWindowWithTheKeyboard();
      s_->TypeUntil(
          "Escape", [&] { return !s_->Program().IsRunning(); }, Seconds(10));
      const ExitStatus status = s_->WaitForExit(0);
      EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s_->Diagnostics();
      break;
    }
    case Check::kStaticView: {
      // Its first frame, with no input: the background over exactly the
      // client area the window has, and (but where a tiling manager sizes
      // it) the frame of the size set in its constructor.
      std::optional<Rect> shown, client;
      const bool whole = WaitUntil(
          [&] {
            shown = s_->ShownInColour(kStaticViewBackground);
            client = s_->Client();
            return shown && client && shown->width == client->width && shown->height == client->height;
          },
          10);
      const auto frame = s_->Frame();
      ASSERT_TRUE(client && frame) << s_->Diagnostics();
      const Rect drawn = shown.value_or(Rect{});
      EXPECT_TRUE(whole) << "drawn " << drawn.width << "x" << drawn.height << " of a client area "
                         << client->width << "x" << client->height << "\n"
                         << s_->Diagnostics();
      if (desktop_.layout != Layout::kTiling) {
        EXPECT_EQ(frame->width, kDesigned.width) << s_->Diagnostics();
        EXPECT_EQ(frame->height, kDesigned.height);
      }
      break;
    }
    case Check::kMinimizedCpu: {
      const pid_t pid = s_->Program().Pid();
      // The comparison needs a shown program that draws more than its
      // timers cost. A compositor starved of processors on a loaded machine
      // (mutter nested, seen at 1.2 % of a core) may let it draw almost
      // nothing for a while: measure again then, and fail only if it never
      // draws.
      constexpr double kDrawingShown = 0.05;
      double shown = 0;
      for (int attempt = 0; attempt < 4 && shown < kDrawingShown; ++attempt)
        shown = CpuShareOver(pid, 2000ms);
      ASSERT_GE(shown, kDrawingShown) << "shown, it never drew more than its timers cost\n"
                                      << s_->Diagnostics();
      ASSERT_TRUE(s_->Minimize()) << "not minimized\n" << s_->Diagnostics();
      // The frame drawn last may still be on its way.
      std::this_thread::sleep_for(500ms);
      const double minimized = CpuShareOver(pid, 2000ms);
      std::printf("%s: %.1f %% of a core shown, %.1f %% minimized\n", desktop_.name, 100 * shown,
                  100 * minimized);
      RecordProperty("cpu_shown_percent", static_cast<int>(100 * shown));
      RecordProperty("cpu_minimized_percent", static_cast<int>(100 * minimized));
      ASSERT_TRUE(s_->Program().IsRunning()) << s_->Diagnostics();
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
