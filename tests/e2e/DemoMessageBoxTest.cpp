// SPDX-License-Identifier: Zlib
// The real program's message boxes on an X server with no font path but
// the server's built-ins, bare and under openbox: the set-up messages
// without GLX (also where SDL_ttf cannot be loaded), the about box, and
// what signals, a burst of F1 and the server's end do while one is open. The test never gives a box the
// keyboard focus, and keeps the pointer off it: on the bare server only a
// box that takes the focus itself gets the keys typed at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BoxPicture.h"
#include "DemoSession.h"
#include "PngWriter.h"
#include "box/BoxPaint.h"
#include "box/BoxStyle.h"

// Last: Xlib's macros (None, Bool) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace sferon::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// On a bare X server and under window managers, which give a new window
// the focus themselves: openbox, and fluxbox, which maps a window a moment
// before the frame around it, so that it is not yet viewable once mapped.
const std::vector<Desktop> kBoxDesktops = DesktopsNamed({"no_manager", "openbox", "fluxbox"});

std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info) { return info.param.name; }

DemoSession::Options BuiltInFontsOnly(const Desktop& desktop, bool glx = true) {
  DemoSession::Options o = DemoSession::On(desktop);
  o.glx = glx;
  o.serverArgs = {"-fp", "built-ins"};
  return o;
}

// The demo's viewable windows with that title.
std::vector<WindowId> Boxes(DemoSession& s, const std::string& title) {
  std::vector<WindowId> found;
  for (WindowId w : s.X().FindWindowsByPid(s.Demo().Pid()))
    if (s.X().GetTitle(w).value_or("") == title) found.push_back(w);
  return found;
}

WindowId WaitForBox(DemoSession& s, const std::string& title, double seconds = 30) {
  WindowId box = 0;
  WaitUntil(
      [&] {
        const auto boxes = Boxes(s, title);
        box = boxes.empty() ? 0 : boxes[0];
        return box != 0;
      },
      seconds);
  return box;
}

bool WaitUntilGone(DemoSession& s, WindowId w, double seconds = 10) {
  return WaitUntil([&] { return !s.X().Exists(w) || !s.X().Viewable(w); }, seconds);
}

WindowId Focus(XClient& x) {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(x.display(), &focus, &revert);
  return focus;
}

// The box's frame and the window's, once the box's is centred on the
// window's (within 2 px), or as last seen: the box asks for its place only
// once the manager has said how big its frame is, and a busy manager takes
// a while to move it there.
struct Frames {
  std::optional<Rect> box, window;
};
Frames WaitUntilCentred(XClient& x, WindowId box, WindowId window, double seconds = 5) {
  Frames f;
  WaitUntil(
      [&] {
        f = {OuterGeometry(x, box), OuterGeometry(x, window)};
        return f.box && f.window &&
               std::abs(f.box->x + f.box->width / 2 - (f.window->x + f.window->width / 2)) <= 2 &&
               std::abs(f.box->y + f.box->height / 2 - (f.window->y + f.window->height / 2)) <= 2;
      },
      seconds);
  return f;
}

// Once two looks a little apart agree, show more than one colour and the
// grey band at the bottom (until it is drawn, a box shows what was under
// it, which stands still while it is open).
std::optional<Image> CaptureDrawn(XClient& x, WindowId w) {
  std::optional<Image> last, now;
  WaitUntil(
      [&] {
        last = now;
        now = x.CaptureWindow(w);
        if (!now || !last || now->empty()) return false;
        const size_t one = CountPixelsNear(*now, now->pixel(0, 0), 0);
        const Rgb band = now->pixel(2, now->height - 3);
        const bool grey =
            std::abs(band.r - 240) <= 8 && std::abs(band.g - 240) <= 8 && std::abs(band.b - 240) <= 8;
        return grey && one < now->rgb.size() / 3 && CountDifferingPixels(*now, *last) == 0;
      },
      10);
  return now;
}

// Where our box puts its buttons for that text and style.
std::vector<platform::BoxRect> ButtonsOfBox(const std::string& textUtf8, UINT style, int screenWidth,
                                            int screenHeight) {
  platform::BoxFonts fonts;
  std::string why;
  if (!fonts.Open(why)) return {};
  return platform::LayOutBoxWithFonts(textUtf8, platform::BoxStyleOf(style), fonts, screenWidth, screenHeight)
      .buttons;
}

// Inked pixels above the band with the buttons.
size_t TextInk(const Image& box) {
  const int band = platform::BoxMetrics::kButtonHeight + 2 * platform::BoxMetrics::kBandPadding;
  const Rect text{0, 0, box.width, box.height - band};
  return CountPixelsNear(box, {26, 26, 26}, 90, text);
}

class DemoMessageBoxTest : public ::testing::TestWithParam<Desktop> {};

TEST_P(DemoMessageBoxTest, WithoutGlxTheThreeSetUpMessagesComeInOrderEachDismissedWithEnter) {
  DemoSession s(BuiltInFontsOnly(GetParam(), /*glx=*/false));
  ASSERT_FALSE(s.X().HasExtension("GLX"));
  ASSERT_TRUE(s.X().MovePointer(0, 0));
  s.Start(/*waitForWindow=*/false);
  std::vector<Image> expected;
  for (const char* m : kSetUpMessages) {
    auto picture = PictureOfBox(m, MB_OK, s.X().ScreenWidth(), s.X().ScreenHeight(), 1);
    ASSERT_TRUE(picture);
    expected.push_back(*picture);
  }
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(kSetUpMessages[i]);
    const WindowId box = WaitForBox(s, "sferon-demo");
    ASSERT_NE(box, 0u) << "message " << i + 1 << "\n" << s.Diagnostics();
    const auto shot = CaptureDrawn(s.X(), box);
    ASSERT_TRUE(shot);
    // The one of the three texts it shows: each differs from the others in
    // its letters, Polish ones among them.
    size_t best = 0;
    std::vector<size_t> differing;
    for (const Image& e : expected) differing.push_back(CountDifferingPixels(*shot, e, 8));
    for (size_t j = 1; j < 3; ++j)
      if (differing[j] < differing[best]) best = j;
    EXPECT_EQ(best, i) << "differing pixels from each text: " << differing[0] << ", " << differing[1] << ", "
                       << differing[2];
    // Drawn by the same code with the same font, it is the same picture to
    // the pixel: a letter lost on the way (a Polish one to a code page)
    // would differ by a few dozen.
    EXPECT_EQ(differing[i], 0u) << "it shows the text as our box draws it";
    EXPECT_TRUE(WaitUntil([&] { return Focus(s.X()) == box; }, 10)) << "it took the keyboard focus";
    ASSERT_TRUE(s.X().TapKey("Return"));
    ASSERT_TRUE(WaitUntilGone(s, box)) << "dismissed";
  }
  const WindowId window = s.X().WaitForWindow(
      [&](WindowId w) { return s.X().GetTitle(w).value_or("").rfind("Sferon, OpenGL", 0) == 0; }, 30);
  ASSERT_NE(window, 0u) << s.Diagnostics();
  EXPECT_EQ(s.X().GetTitle(window).value_or(""), "Sferon, OpenGL ") << "no version without a context";
  EXPECT_TRUE(Boxes(s, "sferon-demo").empty()) << "three messages, no more";
  EXPECT_NE(s.Demo().Stderr().find("no OpenGL on this display"), std::string::npos) << s.Demo().Stderr();
  ASSERT_TRUE(s.X().SendDeleteWindow(window));
  const ExitStatus status = s.WaitForExit(10);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
}

// The server repeats a held key (after 660 ms, 25 times a second), as a
// box the press closed gives way to the next one: that one and the third
// must not take the repeats, or the press, for their own.
TEST_P(DemoMessageBoxTest, EnterHeldDownAnswersOnlyTheFirstSetUpMessage) {
  DemoSession s(BuiltInFontsOnly(GetParam(), /*glx=*/false));
  ASSERT_TRUE(s.X().MovePointer(0, 0));
  s.Start(/*waitForWindow=*/false);
  const WindowId first = WaitForBox(s, "sferon-demo");
  ASSERT_NE(first, 0u) << s.Diagnostics();
  ASSERT_TRUE(WaitUntil([&] { return Focus(s.X()) == first; }, 10)) << "it took the keyboard focus";
  Display* d = s.X().display();
  XKeyboardState keyboard;
  XGetKeyboardControl(d, &keyboard);
  ASSERT_EQ(keyboard.global_auto_repeat, AutoRepeatModeOn) << "the server repeats held keys";
  ASSERT_TRUE(s.X().PressKey("Return"));
  ASSERT_TRUE(WaitUntilGone(s, first)) << "the press answers the box it was made at";
  const WindowId second = WaitForBox(s, "sferon-demo");
  ASSERT_NE(second, 0u) << s.Diagnostics();
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(s.X().ReleaseKey("Return"));
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(s.X().Viewable(second)) << "the second box is still open";
  EXPECT_EQ(Boxes(s, "sferon-demo"), std::vector<WindowId>{second}) << "and no third one yet";
  // A fresh press is its own.
  ASSERT_TRUE(WaitUntil([&] { return Focus(s.X()) == second; }, 10));
  ASSERT_TRUE(s.X().TapKey("Return"));
  ASSERT_TRUE(WaitUntilGone(s, second));
  const WindowId third = WaitForBox(s, "sferon-demo");
  ASSERT_NE(third, 0u) << s.Diagnostics();
  ASSERT_TRUE(WaitUntil([&] { return Focus(s.X()) == third; }, 10));
  ASSERT_TRUE(s.X().TapKey("Return"));
  ASSERT_TRUE(WaitUntilGone(s, third));
  const WindowId window = s.X().WaitForWindow(
      [&](WindowId w) { return s.X().GetTitle(w).value_or("").rfind("Sferon, OpenGL", 0) == 0; }, 30);
  ASSERT_NE(window, 0u) << s.Diagnostics();
  ASSERT_TRUE(s.X().SendDeleteWindow(window));
  const ExitStatus status = s.WaitForExit(10);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
}

// Dark where our box draws its text dark, light where it draws white:
// pixels that are neither in the picture (the text's smoothed edges) may
// come out as either.
size_t PixelsOfTheWrongShade(const Image& shot, const Image& expected) {
  if (shot.width != expected.width || shot.height != expected.height) return shot.rgb.size() / 3;
  const auto luma = [](const Image& i, int x, int y) {
    const Rgb p = i.pixel(x, y);
    return (p.r * 299 + p.g * 587 + p.b * 114) / 1000;
  };
  size_t wrong = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const int want = luma(expected, x, y), got = luma(shot, x, y);
      if ((want < 60 && got > 110) || (want > 240 && got < 200)) ++wrong;
    }
  return wrong;
}

// Screens whose pixels SDL's window surface cannot hold: 10 bits a channel,
// and 8-bit colour through a colour map (PseudoColor). The set-up messages
// (no GLX) and the about box come as on any screen.
class DemoBoxScreenDepthTest : public ::testing::TestWithParam<int> {};

TEST_P(DemoBoxScreenDepthTest, BoxesAreDrawnInTheScreensOwnPixels) {
  DemoSession::Options o = BuiltInFontsOnly(DesktopNamed("no_manager"), /*glx=*/false);
  o.depth = GetParam();
  DemoSession s(o);
  ASSERT_TRUE(s.X().MovePointer(0, 0));
  s.Start(/*waitForWindow=*/false);
  const auto expected = PictureOfBox(kSetUpMessages[0], MB_OK, s.X().ScreenWidth(), s.X().ScreenHeight(), 1);
  ASSERT_TRUE(expected);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const WindowId box = WaitForBox(s, "sferon-demo");
    ASSERT_NE(box, 0u) << s.Diagnostics();
    if (i == 0) {
      const auto shot = CaptureDrawn(s.X(), box);
      ASSERT_TRUE(shot) << s.Diagnostics();
      EXPECT_GT(TextInk(*expected), 300u);
      EXPECT_EQ(PixelsOfTheWrongShade(*shot, *expected), 0u) << "its text, dark on white";
      if (HasFailure()) WritePng("depth-" + std::to_string(GetParam()) + "-box.png", *shot);
      // What is drawn takes no clicks from the box: its OK button takes them.
      const auto g = s.X().GetGeometry(box);
      ASSERT_TRUE(g);
      const auto buttons = ButtonsOfBox(kSetUpMessages[0], MB_OK, s.X().ScreenWidth(), s.X().ScreenHeight());
      ASSERT_EQ(buttons.size(), 1u);
      const platform::BoxRect& ok = buttons[0];
      ASSERT_TRUE(s.X().ClickAt(g->x + ok.x + ok.width / 2, g->y + ok.y + ok.height / 2));
      ASSERT_TRUE(WaitUntilGone(s, box)) << "clicked";
      continue;
    }
    ASSERT_TRUE(WaitUntil([&] { return Focus(s.X()) == box; }, 10));
    ASSERT_TRUE(s.X().TapKey("Return"));
    ASSERT_TRUE(WaitUntilGone(s, box));
  }
  const WindowId window = s.X().WaitForWindow(
      [&](WindowId w) { return s.X().GetTitle(w).value_or("").rfind("Sferon, OpenGL", 0) == 0; }, 30);
  ASSERT_NE(window, 0u) << s.Diagnostics();
  ASSERT_TRUE(s.X().SetInputFocus(window));
  ASSERT_TRUE(s.X().TapKey("F1"));
  const WindowId about = WaitForBox(s, "TSferon", 20);
  ASSERT_NE(about, 0u) << s.Diagnostics();
  const auto shot = CaptureDrawn(s.X(), about);
  ASSERT_TRUE(shot);
  EXPECT_GT(TextInk(*shot), 500u) << "its lines of text";
  EXPECT_GT(CountPixelsNear(*shot, {255, 255, 255}, 0), shot->rgb.size() / 3 / 2) << "on a white ground";
  EXPECT_EQ(s.Demo().Stderr().find("cannot show a message box"), std::string::npos) << s.Demo().Stderr();
  ASSERT_TRUE(s.X().TapKey("Escape"));
  ASSERT_TRUE(WaitUntilGone(s, about));
  ASSERT_TRUE(s.X().SendDeleteWindow(window));
  const ExitStatus status = s.WaitForExit(10);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
}

INSTANTIATE_TEST_SUITE_P(Depths, DemoBoxScreenDepthTest, ::testing::Values(30, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "depth" + std::to_string(info.param);
                         });

// The boxes load SDL_ttf when the first one opens. Where the library the
// loader finds under its name has none of its functions, no box can be
// shown: each set-up message goes to standard error with the function
// missing, and the program goes on as if OK had been pressed.
TEST(DemoBoxTextLibrariesTest, WithoutSdlTtfsFunctionsTheSetUpMessagesGoToStandardError) {
  DemoSession::Options o = BuiltInFontsOnly(DesktopNamed("no_manager"), /*glx=*/false);
  o.env = {{"LD_LIBRARY_PATH", SFERON_SDL_TTF_WITHOUT_FUNCTIONS_DIR}};
  DemoSession s(o);
  s.Start(/*waitForWindow=*/false);
  const WindowId window = s.X().WaitForWindow(
      [&](WindowId w) { return s.X().GetTitle(w).value_or("").rfind("Sferon, OpenGL", 0) == 0; }, 30);
  ASSERT_NE(window, 0u) << s.Diagnostics();
  EXPECT_TRUE(Boxes(s, "sferon-demo").empty()) << "no box could be shown";
  const auto said = [](const std::string& err, const char* message) {
    return err.find(std::string("): sferon-demo: ") + message + "\n");
  };
  s.Demo().WaitForOutput(
      [&](const std::string&, const std::string& err) {
        return said(err, kSetUpMessages[2]) != std::string::npos;
      },
      10);
  const std::string err = s.Demo().Stderr();
  const std::string reason = "sferon-demo: cannot show a message box (libSDL2_ttf-2.0.so.0 has no TTF_";
  for (const char* m : kSetUpMessages) {
    SCOPED_TRACE(m);
    const size_t text = said(err, m);
    ASSERT_NE(text, std::string::npos) << err;
    const size_t line = err.rfind('\n', text) + 1;  // 0 on the first line
    EXPECT_EQ(err.substr(line, reason.size()), reason) << err.substr(line, text - line);
  }
  ASSERT_TRUE(s.X().SendDeleteWindow(window));
  const ExitStatus status = s.WaitForExit(10);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
}

// An X server with two screens, DISPLAY naming the second: the window
// opens there at its place, and its box over it; nothing of the program's
// is on the first screen.
TEST(DemoOnASecondScreenTest, TheWindowAndItsBoxOpenOnTheScreenDisplayNames) {
  DemoSession::Options o;
  o.screen = 1;
  o.screenWidth = 1024;
  o.screenHeight = 768;
  DemoSession s(o);
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.Geometry(), (Rect{193, 169, 870, 500})) << s.Diagnostics();
  XClient first(s.Server().DisplayName() + ".0");
  EXPECT_TRUE(first.FindWindowsByPid(s.Demo().Pid()).empty()) << first.DescribeWindows();
  ASSERT_TRUE(s.X().MovePointer(s.RootX(20), s.RootY(20)));
  ASSERT_TRUE(s.X().TapKey("F1"));
  const WindowId box = WaitForBox(s, "TSferon", 20);
  ASSERT_NE(box, 0u) << s.Diagnostics() << "\nthe first screen:\n" << first.DescribeWindows();
  const Frames f = WaitUntilCentred(s.X(), box, s.Window());
  ASSERT_TRUE(f.box && f.window);
  EXPECT_NEAR(f.box->x + f.box->width / 2, f.window->x + f.window->width / 2, 2) << f.box->ToString();
  EXPECT_NEAR(f.box->y + f.box->height / 2, f.window->y + f.window->height / 2, 2) << f.box->ToString();
  EXPECT_TRUE(first.FindWindowsByPid(s.Demo().Pid()).empty()) << first.DescribeWindows();
  ASSERT_TRUE(WaitUntil([&] { return Focus(s.X()) == box; }, 10));
  ASSERT_TRUE(s.X().TapKey("Return"));
  ASSERT_TRUE(WaitUntilGone(s, box));
  ASSERT_TRUE(s.X().TapKey("Escape"));
  const ExitStatus status = s.WaitForExit(10);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
}

// Starts the demo with the pointer over its window, off the middle where
// a box comes: keys go to the window under the pointer until a box takes
// the focus.
void StartWithThePointerOffTheMiddle(DemoSession& s) {
  s.Start();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.X().MovePointer(s.RootX(20), s.RootY(20)));
}

WindowId OpenAboutBox(DemoSession& s) {
  EXPECT_TRUE(s.X().TapKey("F1"));
  const WindowId box = WaitForBox(s, "TSferon", 20);
  EXPECT_NE(box, 0u) << "the keyboard focus: " << std::hex << Focus(s.X()) << std::dec << "\n"
                     << s.Diagnostics();
  return box;
}

// Once a box is gone the keyboard is the window's again (on a bare server
// it follows the pointer, as before the box), but a window manager may
// take a moment to say so: a key typed before that goes nowhere.
void WaitForTheKeyboardBack(DemoSession& s) {
  WaitUntil(
      [&] {
        const WindowId focus = Focus(s.X());
        return focus == s.Window() || focus == PointerRoot;
      },
      5);
}

void EndWithEscape(DemoSession& s) {
  WaitForTheKeyboardBack(s);
  ASSERT_TRUE(s.X().TapKey("Escape"));
  const ExitStatus status = s.WaitForExit(10);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\nthe keyboard focus: " << std::hex
                                    << Focus(s.X()) << std::dec << "\n"
                                    << s.Diagnostics();
}

class DemoAboutBoxTest : public ::testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override { StartWithThePointerOffTheMiddle(s); }
  DemoSession s{BuiltInFontsOnly(GetParam())};
};

TEST_P(DemoAboutBoxTest, ShowsItsTextOverTheWindowTakesNoInputForItAndClosesWithEsc) {
  const WindowId box = OpenAboutBox(s);
  ASSERT_NE(box, 0u);
  const auto shot = CaptureDrawn(s.X(), box);
  ASSERT_TRUE(shot);
  EXPECT_GT(TextInk(*shot), 500u) << "its lines of text";
  EXPECT_GT(CountPixelsNear(*shot, {255, 255, 255}, 0), shot->rgb.size() / 3 / 2) << "on a white ground";
  EXPECT_GT(CountPixelsNear(*shot, {0, 99, 177}, 8), 200u) << "with the blue mark of information";
  // Frames and all: a window manager's frames differ in their borders.
  const auto [g, w] = WaitUntilCentred(s.X(), box, s.Window());
  ASSERT_TRUE(g && w);
  EXPECT_NEAR(g->x + g->width / 2, w->x + w->width / 2, 2) << "centred on the window";
  EXPECT_NEAR(g->y + g->height / 2, w->y + w->height / 2, 2);
  // The README's picture.
  if (GetParam().layout == Layout::kNone)
    if (const auto both = s.X().CaptureRoot(s.Geometry())) WritePng("sferon-about.png", *both);

  // Wheel steps at the window while the box is open are dropped.
  ASSERT_TRUE(s.X().ScrollUp(3));
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(WaitUntil([&] { return Focus(s.X()) == box; }, 10)) << "it took the keyboard focus";
  ASSERT_TRUE(s.X().TapKey("Escape"));
  ASSERT_TRUE(WaitUntilGone(s, box));
  ASSERT_TRUE(s.Demo().IsRunning()) << "Esc at the box closes only the box";
  ASSERT_TRUE(s.X().ScrollUp(1));
  const std::string caption =
      s.WaitForTitle([](const std::string& t) { return t.find("R=") != std::string::npos; });
  EXPECT_NE(caption.find("R=11,"), std::string::npos) << "one wheel step from 10: " << caption;
  EndWithEscape(s);
}

// A window manager that tells the box's frame only once it has framed the
// box: the box moves to its place then.
TEST(DemoAboutBoxLateFrameTest, IsCentredOnceItsFrameIsKnown) {
  DemoSession::Options o = BuiltInFontsOnly(DesktopNamed("openbox"));
  o.windowManagerAnnouncesFrameRequests = false;
  DemoSession s(o);
  StartWithThePointerOffTheMiddle(s);
  ASSERT_FALSE(HasFatalFailure());
  const WindowId box = OpenAboutBox(s);
  ASSERT_NE(box, 0u);
  const auto [g, w] = WaitUntilCentred(s.X(), box, s.Window());
  ASSERT_TRUE(g && w);
  EXPECT_NEAR(g->x + g->width / 2, w->x + w->width / 2, 2) << "centred on the window";
  EXPECT_NEAR(g->y + g->height / 2, w->y + w->height / 2, 2);
  ASSERT_TRUE(WaitUntil([&] { return Focus(s.X()) == box; }, 10));
  ASSERT_TRUE(s.X().TapKey("Return"));
  ASSERT_TRUE(WaitUntilGone(s, box));
  EndWithEscape(s);
}

// Where the box may go: the root's _NET_WORKAREA (fluxbox keeps its
// toolbar out of it), else the screen.
Rect WorkArea(XClient& x) {
  Display* d = x.display();
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Rect area{0, 0, x.ScreenWidth(), x.ScreenHeight()};
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WORKAREA", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && format == 32 && count == 4) {
    const long* v = reinterpret_cast<long*>(data);
    area = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
  }
  if (data) XFree(data);
  return area;
}

TEST_P(DemoAboutBoxTest, WithItsWindowLowOnTheScreenTheWholeBoxStaysOnIt) {
  const auto before = OuterGeometry(s.X(), s.Window());
  ASSERT_TRUE(before);
  // Most of the window below the screen's bottom edge.
  const int top = s.X().ScreenHeight() - 120;
  ASSERT_TRUE(s.X().Sync());
  XMoveWindow(s.X().display(), s.Window(), before->x, top);
  ASSERT_TRUE(s.X().Sync());
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto now = OuterGeometry(s.X(), s.Window());
        return now && now->y > top - 60;
      },
      10))
      << s.Diagnostics();
  const auto g = s.X().GetGeometry(s.Window());
  ASSERT_TRUE(g);
  ASSERT_TRUE(s.X().MovePointer(g->x + 20, std::min(g->y + 20, s.X().ScreenHeight() - 1)));
  const WindowId box = OpenAboutBox(s);
  ASSERT_NE(box, 0u);
  const Rect area = WorkArea(s.X());
  std::optional<Rect> b;
  // Once its window manager has framed and placed it.
  WaitUntil(
      [&] {
        b = OuterGeometry(s.X(), box);
        return b && b->y + b->height <= area.y + area.height;
      },
      5);
  ASSERT_TRUE(b);
  EXPECT_GE(b->x, area.x);
  EXPECT_GE(b->y, area.y);
  EXPECT_LE(b->x + b->width, area.x + area.width);
  EXPECT_LE(b->y + b->height, area.y + area.height) << "its buttons on the screen";
  ASSERT_TRUE(WaitUntil([&] { return Focus(s.X()) == box; }, 10));
  ASSERT_TRUE(s.X().TapKey("Return"));
  ASSERT_TRUE(WaitUntilGone(s, box));
  EndWithEscape(s);
}

// While the box is open the rest of the program goes on, as under the
// original platform's modal loop, though it takes no input (see above): the
// scene spins on behind the box, a window of another program over both and
// gone again leaves it drawn anew, and the window resized is drawn at its
// new size, all of it.
TEST_P(DemoAboutBoxTest, WhileItIsOpenTheWindowSpinsOnAndIsDrawnAnewWhenUncoveredOrResized) {
  const WindowId box = OpenAboutBox(s);
  ASSERT_NE(box, 0u);
  WaitUntilCentred(s.X(), box, s.Window());
  const Rect window = s.Geometry();
  const auto spins = [&] {
    const auto before = s.X().CaptureRoot(window);
    std::this_thread::sleep_for(300ms);
    const auto after = s.X().CaptureRoot(window);
    return before && after && CountDifferingPixels(*before, *after, 8) > 200;
  };
  EXPECT_TRUE(spins()) << "the scene spins on behind the box";

  Display* d = s.X().display();
  XSetWindowAttributes white{};
  white.override_redirect = True;  // no window manager's frame or place
  white.background_pixel = WhitePixel(d, DefaultScreen(d));
  const Window cover =
      XCreateWindow(d, DefaultRootWindow(d), window.x, window.y, window.width, window.height, 0,
                    CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &white);
  XMapRaised(d, cover);
  ASSERT_TRUE(s.X().Sync());
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto now = s.X().CaptureRoot(window);
        return now && CountPixelsNear(*now, {255, 255, 255}, 0) == now->rgb.size() / 3;
      },
      10))
      << "covered";
  XDestroyWindow(d, cover);
  ASSERT_TRUE(s.X().Sync());
  // The box is white too: less than that is the scene's black round it.
  std::optional<Image> shot;
  EXPECT_TRUE(WaitUntil(
      [&] {
        shot = s.X().CaptureRoot(window);
        return shot && CountPixelsNear(*shot, {255, 255, 255}, 0) < shot->rgb.size() / 3 * 3 / 10 &&
               CountPixelsNear(*shot, {255, 0, 0}, 8) > 500 && CountPixelsNear(*shot, {0, 0, 255}, 8) > 500;
      },
      10))
      << "the scene drawn anew round the box (uncovered.png)\n"
      << s.Diagnostics();
  if (HasFailure() && shot) WritePng("uncovered.png", *shot);
  EXPECT_TRUE(spins()) << "and spinning on";

  ASSERT_TRUE(s.X().Resize(s.Window(), window.width + 180, window.height + 250));
  EXPECT_TRUE(WaitUntil(
      [&] {
        shot = s.X().CaptureWindow(s.Window());
        if (!shot || shot->width != window.width + 180 || shot->height != window.height + 250) return false;
        for (int q = 0; q < 4; ++q)
          if (SceneInQuarter(*shot, q) < 100) return false;
        // Half as tall again, the scene reaches below where the window ended.
        const Rect below{0, window.height, shot->width, 250};
        size_t grown = 0;
        for (const Rgb c : {Rgb{255, 0, 0}, Rgb{0, 0, 255}, Rgb{255, 255, 0}})
          grown += CountPixelsNear(*shot, c, 8, below);
        return grown > 300 && CountPixelsNear(*shot, {255, 255, 255}, 0) < shot->rgb.size() / 3 * 3 / 10;
      },
      10))
      << "drawn at its new size, all of it (resized.png)\n"
      << s.Diagnostics();
  if (HasFailure() && shot) WritePng("resized.png", *shot);

  ASSERT_TRUE(s.X().Viewable(box)) << "the box is still open";
  ASSERT_TRUE(WaitUntil([&] { return Focus(s.X()) == box; }, 10));
  ASSERT_TRUE(s.X().TapKey("Return"));
  ASSERT_TRUE(WaitUntilGone(s, box));
  EndWithEscape(s);
}

// Each box asks for the focus as soon as it is mapped, which a window
// manager that shows the frame later refuses: a few in a row catch that.
TEST_P(DemoAboutBoxTest, OpensAndTakesEnterAgainAndAgainWhileTheProgramGoesOn) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    const WindowId box = OpenAboutBox(s);
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(WaitUntil([&] { return Focus(s.X()) == box; }, 10)) << "it took the keyboard focus";
    ASSERT_TRUE(s.X().TapKey("Return"));
    ASSERT_TRUE(WaitUntilGone(s, box)) << s.Diagnostics();
    ASSERT_TRUE(s.Demo().IsRunning()) << s.Diagnostics();
    WaitForTheKeyboardBack(s);
  }
  EndWithEscape(s);
}

TEST_P(DemoAboutBoxTest, TenF1PressesAtOnceGiveOneBox) {
  // All twenty key events in one go, so that the program reads them
  // together, before the first of them has opened the box.
  Display* d = s.X().display();
  const KeyCode f1 = XKeysymToKeycode(d, XK_F1);
  for (int i = 0; i < 10; ++i) {
    XTestFakeKeyEvent(d, f1, True, CurrentTime);
    XTestFakeKeyEvent(d, f1, False, CurrentTime);
  }
  ASSERT_TRUE(s.X().Sync());
  const WindowId box = WaitForBox(s, "TSferon", 20);
  ASSERT_NE(box, 0u) << s.Diagnostics();
  std::set<WindowId> seen;
  size_t most = 0;
  const auto watch = [&](std::chrono::milliseconds span) {
    for (const auto end = Clock::now() + span; Clock::now() < end; std::this_thread::sleep_for(20ms)) {
      const auto boxes = Boxes(s, "TSferon");
      seen.insert(boxes.begin(), boxes.end());
      most = std::max(most, boxes.size());
    }
  };
  watch(1000ms);
  EXPECT_EQ(most, 1u) << "one box at a time";
  ASSERT_TRUE(s.X().TapKey("Escape"));
  ASSERT_TRUE(WaitUntilGone(s, box));
  watch(1500ms);
  EXPECT_EQ(seen.size(), 1u) << "no second box after the first closed";
  ASSERT_TRUE(s.Demo().IsRunning());
  EndWithEscape(s);
}

class DemoAboutBoxSignalTest : public ::testing::TestWithParam<Desktop> {};

TEST_P(DemoAboutBoxSignalTest, TermAndInterruptEndItWithSuccessAsWithoutABox) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    DemoSession s(BuiltInFontsOnly(GetParam()));
    StartWithThePointerOffTheMiddle(s);
    ASSERT_FALSE(HasFatalFailure());
    const WindowId box = OpenAboutBox(s);
    ASSERT_NE(box, 0u);
    const auto signalled = Clock::now();
    ASSERT_TRUE(s.Demo().Signal(sig));
    const ExitStatus status = s.WaitForExit(5);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - signalled).count();
    // Half a second is the promise; the sanitized build's exit checks take
    // time of their own, so the time is shown rather than held to it.
    std::printf("signal %d during the about box: exit %.0f ms after it\n", sig, ms);
    RecordProperty(sig == SIGTERM ? "term_to_exit_ms" : "int_to_exit_ms", static_cast<int>(ms));
    EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
  }
}

TEST_P(DemoAboutBoxTest, LosingTheServerWhileItIsOpenEndsTheProgramOnceWithItsMessage) {
  ASSERT_NE(OpenAboutBox(s), 0u);
  s.Server().Kill(SIGKILL);
  const ExitStatus status = s.WaitForExit(10);
  ASSERT_TRUE(status.finished) << "it hung\n" << s.Demo().Stderr();
  EXPECT_TRUE(status.ExitedWith(1)) << status.Describe() << "\n" << s.Demo().Stderr();
  const std::string err = s.Demo().Stderr();
  const std::string message = "sferon-demo: lost the connection to the X server";
  const auto first = err.find(message);
  EXPECT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find(message, first + 1), std::string::npos) << "one message: " << err;
  EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;
}

const auto kDesktops = ::testing::ValuesIn(kBoxDesktops);
INSTANTIATE_TEST_SUITE_P(Desktops, DemoMessageBoxTest, kDesktops, DesktopName);
INSTANTIATE_TEST_SUITE_P(Desktops, DemoAboutBoxTest, kDesktops, DesktopName);
INSTANTIATE_TEST_SUITE_P(Desktops, DemoAboutBoxSignalTest, kDesktops, DesktopName);

}  // namespace
}  // namespace sferon::test
