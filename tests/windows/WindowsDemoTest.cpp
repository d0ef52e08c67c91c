// SPDX-License-Identifier: Zlib
// The demo built for Windows, under Wine: what only Windows has (WM_SIZE
// and touchpad wheel steps sent by another program, the text of F1's box
// as Win32 holds it, the system menu, the mouse held during a
// drag, the window hidden and shown by another program, and the ways of
// being asked to end that only Windows has). Its place, caption, spin,
// keys, the mouse, the box's keys, Esc and the close button are checked on
// every desktop, Wine's among them: DesktopMatrixTest.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "WineSession.h"

namespace sferon::test {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The demo's black with its wedges: red, blue and yellow faces in view.
bool LooksLikeTheScene(const Image& image) {
  const size_t all = static_cast<size_t>(image.width) * image.height;
  return CountPixelsNear(image, {0, 0, 0}, 8) > all / 2 && CountPixelsNear(image, {255, 0, 0}, 8) > 500 &&
         CountPixelsNear(image, {0, 0, 255}, 8) > 500 && CountPixelsNear(image, {255, 255, 0}, 8) > 50;
}

class WindowsDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Start();  // the demo, and the scene shown
    ASSERT_FALSE(HasFatalFailure());
    // The middle of the window is inside its client area.
    cx = s.Geometry().x + s.Geometry().width / 2;
    cy = s.Geometry().y + s.Geometry().height / 2;
    ASSERT_TRUE(s.X().MovePointer(cx, cy));
  }
  void EndsWithZero(const char* how) { ItEndedWithZero(how, s.WaitForExit(30)); }
  void EscEndsWithZero(const char* how) { ItEndedWithZero(how, s.TypeUntilItEnds("Escape")); }
  void ItEndedWithZero(const char* how, const ExitStatus& status) {
    EXPECT_TRUE(status.ExitedWith(0)) << how << ": " << status.Describe() << "\n" << s.Diagnostics();
  }

  WineSession s;
  int cx = 0, cy = 0;
};

// The picture 300 ms apart: more than a few edge pixels differ while
// anything turns.
bool PictureMoves(WineSession& s) {
  const Image before = s.Shot();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const Image after = s.Shot();
  return before.width > 0 && after.width > 0 && CountDifferingPixels(before, after, 8) > 200;
}

// A WM_SIZE is only a report: one that another program sends, of a size or
// a kind the window does not have, leaves the picture as it was, filling
// the window and going on.
TEST_F(WindowsDemoTest, AWmSizeFromAnotherProgramChangesNothing) {
  struct Claim {
    const char* what;
    std::vector<std::string> size;  // kind, width, height
  };
  const Claim claims[] = {{"a 65535 by 100 client area", {"0", "65535", "100"}},
                          {"a minimized window", {"1", "0", "0"}},
                          {"a maximized one of 10 by 10", {"2", "10", "10"}}};
  const std::string client = s.Probe({"client", "Sferon, OpenGL"}).out;
  for (const Claim& claim : claims) {
    std::vector<std::string> args{"size", "Sferon, OpenGL"};
    args.insert(args.end(), claim.size.begin(), claim.size.end());
    ASSERT_TRUE(s.Probe(args).status.ExitedWith(0)) << claim.what;
    EXPECT_TRUE(PictureMoves(s)) << claim.what << ": the spin goes on being drawn";
    const Image shot = s.Shot();
    ASSERT_GT(shot.width, 0);
    EXPECT_TRUE(LooksLikeTheScene(shot)) << claim.what << ": the scene keeps its shape";
  }
  EXPECT_EQ(s.Probe({"client", "Sferon, OpenGL"}).out, client) << "the window did not change";
  EscEndsWithZero("Esc");
}

// A precision touchpad's small steps add up to whole notches, in either
// direction: twelve of 10 are one notch out (10 % further), eleven back are
// nothing yet, and the twelfth is a notch in.
TEST_F(WindowsDemoTest, TouchpadStepsOfTheWheelAddUpToWholeNotches) {
  // The caption as Win32 has it, once the steps sent have been handled.
  const auto caption = [&] {
    const std::string text = s.Probe({"text", "Kamera: "}).out;
    return text.substr(0, text.find('\n'));
  };
  ASSERT_TRUE(s.Probe({"wheel", "Sferon, OpenGL", "10", "12"}).status.ExitedWith(0));
  EXPECT_TRUE(StartsWith(caption(), "Kamera: R=11, ")) << caption();
  ASSERT_TRUE(s.Probe({"wheel", "Kamera: ", "-10", "11"}).status.ExitedWith(0));
  EXPECT_TRUE(StartsWith(caption(), "Kamera: R=11, ")) << caption();
  ASSERT_TRUE(s.Probe({"wheel", "Kamera: ", "-10", "1"}).status.ExitedWith(0));
  EXPECT_TRUE(StartsWith(caption(), "Kamera: R=9.899")) << caption();
  EscEndsWithZero("Esc");
}

TEST_F(WindowsDemoTest, F1ShowsTheAboutBoxWhichEnterCloses) {
  // Wine gives a new window the keyboard a moment after it is shown, and a
  // key typed before that is lost to any program: F1 is typed, with the
  // focus set, until the box comes (a second F1 meets the box, which has
  // no use for it).
  WindowId box = 0;
  ASSERT_TRUE(s.TypeUntil("F1", [&] {
    box = s.X().WaitForWindow([&](WindowId w) { return s.X().GetTitle(w).value_or("") == "TSferon"; }, 0);
    return box != 0;
  })) << s.Diagnostics();
  // The system's modal loop goes on giving the owner its timers.
  EXPECT_TRUE(PictureMoves(s)) << "the spin goes on behind the box";
  const auto text = s.Probe({"text", "TSferon"});
  ASSERT_TRUE(text.status.ExitedWith(0)) << text.status.Describe();
  EXPECT_TRUE(Contains(text.out, "Sferon 1.1\nKomponent widoku OpenGL z projektu Sferon\n\nOpenGL, wersja "))
      << text.out;
  EXPECT_TRUE(Contains(text.out, "GLU, wersja 1.")) << text.out;
  ASSERT_TRUE(s.X().SetInputFocus(box));
  ASSERT_TRUE(s.X().TapKey("Return"));
  EXPECT_TRUE(WaitUntil([&] { return !s.X().Viewable(box); }, 30)) << "Enter closes the box";
  EXPECT_TRUE(s.Program().IsRunning()) << "and only the box";
  // Where the keyboard goes after the box is the window manager's choice,
  // and Wine takes the focus for the window only once it has enabled it
  // again, a moment after the box went.
  EscEndsWithZero("Esc after the box");
}

// A left drag holds the mouse for the window (so that it goes on beyond
// the window's edges), and lets it go with the button.
TEST_F(WindowsDemoTest, ALeftDragHoldsTheMouseUntilTheButtonIsLetGo) {
  const auto capture = [&] { return s.Probe({"capture"}).out; };
  ASSERT_TRUE(s.X().PressButton(1));
  ASSERT_TRUE(s.X().MovePointer(cx + 50, cy));
  EXPECT_TRUE(WaitUntil([&] { return capture() == "captured\n"; }, 10)) << "the window holds the mouse";
  ASSERT_TRUE(s.X().ReleaseButton(1));
  EXPECT_TRUE(WaitUntil([&] { return capture() == "free\n"; }, 10)) << "and lets it go";
  EscEndsWithZero("Esc");
}

// Hidden by another program and shown again, the window draws its picture
// anew: nothing was drawn while it was hidden.
TEST_F(WindowsDemoTest, HiddenAndShownAgainItShowsTheSceneAgain) {
  ASSERT_TRUE(s.Probe({"hide", "Sferon"}).status.ExitedWith(0));
  EXPECT_TRUE(WaitUntil([&] { return !s.X().Viewable(s.Window()); }, 10)) << s.Diagnostics();
  ASSERT_TRUE(s.Probe({"show", "Sferon"}).status.ExitedWith(0));
  EXPECT_TRUE(WaitUntil([&] { return s.X().Viewable(s.Window()) && LooksLikeTheScene(s.Shot()); }, 10))
      << s.Diagnostics();
  EscEndsWithZero("Esc after it came back");
}

// Alt+Space opens the window's system menu: Windows makes it of the key's
// character (WM_SYSCHAR), which the message loop has the keys translated
// into. Esc closes the menu, and the next one ends the demo.
TEST_F(WindowsDemoTest, AltSpaceOpensTheSystemMenu) {
  const auto menu = [&] { return s.Probe({"menu"}).out; };
  EXPECT_EQ(menu(), "closed\n");
  EXPECT_TRUE(s.TypeUntil("alt+space", [&] { return menu() == "open\n"; })) << s.Diagnostics();
  ASSERT_TRUE(s.X().TapKey("Escape"));
  EXPECT_TRUE(WaitUntil([&] { return menu() == "closed\n"; }, 10));
  EscEndsWithZero("Esc after the menu");
}

// Each way a Windows program is asked to end.
struct Ending {
  const char* name;
  std::function<void(WineSession&)> ask;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class WindowsDemoEndingTest : public WindowsDemoTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(WindowsDemoEndingTest, EndsWithZero) {
  GetParam().ask(s);
  EndsWithZero(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowsDemoEndingTest,
    ::testing::Values(Ending{"wm_close_from_another_program",
                             [](WineSession& s) {
                               EXPECT_TRUE(s.Probe({"close", "Sferon, OpenGL"}).status.ExitedWith(0));
                             }},
                      Ending{"end_of_session",
                             [](WineSession& s) {
                               const auto answer = s.Probe({"endsession", "Sferon, OpenGL"});
                               EXPECT_TRUE(answer.status.ExitedWith(0)) << answer.status.Describe();
                               EXPECT_TRUE(StartsWith(answer.out, "may end")) << answer.out;
                             }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sferon::test
