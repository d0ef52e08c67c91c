// SPDX-License-Identifier: Zlib
// The harness's own promises, with the public API only: input arrives as
// the window system's would, one event at a time; time moves only when a
// test moves it, each timer's events in the loop's order; the screen shows
// what a swap presented, or, for a single-buffered surface, the drawing as
// it happens; and what it cannot do (no GL, a surface GL cannot have, a
// form with no frame) it refuses with a reason instead of going on blind.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Testing.h"
#include "api/Win32.h"
#include "vcl/ExtCtrls.h"
#include "view/Sferon.h"

namespace {

using sferon::testing::Button;
using sferon::testing::Harness;
using sferon::testing::Image;
using sferon::testing::kAlt;
using sferon::testing::kCtrl;
using sferon::testing::kShift;
using sferon::testing::Rgb;

struct Seen {
  UINT message;
  WPARAM wParam;
  std::string held;  // the modifier keys down as the message is handled: "C", "S", "A"
  LPARAM lParam = 0;
  bool operator==(const Seen& o) const {
    return message == o.message && wParam == o.wParam && held == o.held;
  }
};

void PrintTo(const Seen& s, std::ostream* out) {
  *out << "{" << s.message << ", " << s.wParam << ", \"" << s.held << "\"}";
}

std::string ModifiersDown() {
  std::string held;
  if (GetKeyState(VK_CONTROL) < 0) held += 'C';
  if (GetKeyState(VK_SHIFT) < 0) held += 'S';
  if (GetKeyState(VK_MENU) < 0) held += 'A';
  return held;
}

// A form that notes the input messages it gets.
class TRecordingForm : public TForm {
 public:
  explicit TRecordingForm(TComponent* owner) : TForm(owner) {}
  std::vector<Seen> seen;
  void WndProc(TMessage& m) override {
    TForm::WndProc(m);
    if ((m.Msg >= WM_KEYDOWN && m.Msg <= WM_SYSKEYUP) || (m.Msg >= WM_MOUSEMOVE && m.Msg <= WM_MOUSEWHEEL))
      seen.push_back({m.Msg, m.WParam, ModifiersDown(), m.LParam});
  }
};

class ViewHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(harness_.Started()) << harness_.Error(); }
  Harness harness_{"sferon-harness-tests"};
};

TEST_F(ViewHarnessTest, KeysGoDownWithTheirModifiersAndRepeatWhileHeld) {
  auto* form = harness_.Create<TRecordingForm>(200, 100);
  harness_.Key(*form, VK_LEFT, kCtrl | kShift);
  harness_.Key(*form, 'Q', kAlt);
  // A modifier is down in its own press, and no longer in its release.
  EXPECT_EQ(form->seen, (std::vector<Seen>{
                            {WM_KEYDOWN, VK_CONTROL, "C"},
                            {WM_KEYDOWN, VK_SHIFT, "CS"},
                            {WM_KEYDOWN, VK_LEFT, "CS"},
                            {WM_KEYUP, VK_LEFT, "CS"},
                            {WM_KEYUP, VK_SHIFT, "C"},
                            {WM_KEYUP, VK_CONTROL, ""},
                            {WM_SYSKEYDOWN, VK_MENU, "A"},
                            {WM_SYSKEYDOWN, 'Q', "A"},
                            {WM_SYSKEYUP, 'Q', "A"},
                            {WM_SYSKEYUP, VK_MENU, ""},
                        }));
  form->seen.clear();
  harness_.KeyDown(*form, VK_DOWN);
  harness_.KeyDown(*form, VK_DOWN);
  harness_.KeyUp(*form, VK_DOWN);
  ASSERT_EQ(form->seen.size(), 3u);
  const auto previouslyDown = [](const Seen& s) { return (static_cast<DWORD>(s.lParam) >> 30) & 1; };
  EXPECT_EQ(previouslyDown(form->seen[0]), 0u);
  EXPECT_EQ(previouslyDown(form->seen[1]), 1u) << "the second press repeats";
}

TEST_F(ViewHarnessTest, DragsArriveMoveByMoveAndTheWheelNotchByNotch) {
  auto* form = harness_.Create<TRecordingForm>(200, 100);
  harness_.Drag(*form, Button::kLeft, {10, 20}, {50, 60}, 4);
  harness_.Wheel(*form, -3);
  std::vector<std::string> got;
  for (const Seen& s : form->seen) {
    const int x = GET_X_LPARAM(s.lParam), y = GET_Y_LPARAM(s.lParam);
    switch (s.message) {
      case WM_MOUSEMOVE:
        got.push_back("move " + std::to_string(s.wParam) + " " + std::to_string(x) + "," + std::to_string(y));
        break;
      case WM_LBUTTONDOWN: got.push_back("down " + std::to_string(x) + "," + std::to_string(y)); break;
      case WM_LBUTTONUP: got.push_back("up " + std::to_string(x) + "," + std::to_string(y)); break;
      case WM_MOUSEWHEEL: got.push_back("wheel " + std::to_string(GET_WHEEL_DELTA_WPARAM(s.wParam))); break;
      default: got.push_back("other " + std::to_string(s.message));
    }
  }
  EXPECT_EQ(got, (std::vector<std::string>{"move 0 10,20", "down 10,20", "move 1 20,30", "move 1 30,40",
                                           "move 1 40,50", "move 1 50,60", "up 50,60", "wheel -120",
                                           "wheel -120", "wheel -120"}));
}

// Each running timer fires once a round, whatever its interval, by its next
// deadline; one stopped during a round misses its turn.
TEST_F(ViewHarnessTest, TimeStandsStillUntilTheTimersAreMovedOn) {
  auto* form = harness_.Create<TRecordingForm>(200, 100);
  std::string fired;
  auto* slow = new TTimer(form);
  auto* first = new TTimer(form);
  auto* second = new TTimer(form);
  slow->Interval = 30;  // started first, but due last
  slow->OnTimer = [&](TObject*) { fired += 'C'; };
  first->Interval = 10;
  first->OnTimer = [&](TObject*) {
    fired += 'A';
    if (fired.size() > 1) second->Enabled = false;
  };
  second->Interval = 10;
  second->OnTimer = [&](TObject*) { fired += 'B'; };

  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  harness_.HandleMessages();
  EXPECT_EQ(fired, "") << "no timer fires by the clock";

  harness_.AdvanceTimers(3);
  EXPECT_EQ(fired, "ABCACAC");

  // A timer that ends the program ends the rounds: no timer fires after it.
  fired.clear();
  first->OnTimer = [&](TObject*) {
    fired += 'A';
    Application->Terminate();
  };
  harness_.AdvanceTimers(3);
  EXPECT_EQ(fired, "A");
}

// A GL window of the test's own, with or without a second buffer.
class TGlForm : public TForm {
 public:
  TGlForm(TComponent* owner, bool doubleBuffered) : TForm(owner) {
    dc = GetDC(Handle);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (doubleBuffered ? PFD_DOUBLEBUFFER : 0);
    pfd.cColorBits = 24;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
    context = wglCreateContext(dc);
    wglMakeCurrent(dc, context);
  }
  void Fill(float r, float g, float b) {
    glViewport(0, 0, ClientWidth, ClientHeight);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
  }
  HDC dc;
  HGLRC context;
};

TEST_F(ViewHarnessTest, TheScreenShowsWhatASwapPresentedOrASingleBufferAsItIsDrawn) {
  for (bool doubleBuffered : {true, false}) {
    auto* form = new TGlForm(Application, doubleBuffered);
    form->ClientWidth = 64;
    form->ClientHeight = 48;
    form->Fill(1, 0, 0);
    SwapBuffers(form->dc);
    form->Fill(0, 1, 0);  // drawn, not presented
    const Image screen = harness_.Frame(*form);
    ASSERT_EQ(screen.width, 64);
    ASSERT_EQ(screen.height, 48);
    const Rgb expected = doubleBuffered ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
    EXPECT_EQ(sferon::testing::CountPixelsNear(screen, expected, 0), 64u * 48u) << doubleBuffered;
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(form->context);
  }
}

class TDoubleBufferedGlForm : public TGlForm {
 public:
  explicit TDoubleBufferedGlForm(TComponent* owner) : TGlForm(owner, true) {}
};

// A surface larger than GL draws into comes out black where GL does not
// reach (or is never made), and a test would compare that; sizes below a
// pixel, or too large to add up, end worse.
TEST_F(ViewHarnessTest, SizesAGlSurfaceCannotHaveAreRefusedWithTheReason) {
  auto* form = harness_.Create<TDoubleBufferedGlForm>(64, 48);
  ASSERT_NE(form, nullptr) << harness_.Error();
  GLint most[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, most);
  ASSERT_GT(most[0], 0);

  ASSERT_TRUE(harness_.Resize(*form, most[0], 2)) << harness_.Error();
  form->Fill(1, 0, 0);
  SwapBuffers(form->dc);
  EXPECT_EQ(sferon::testing::CountPixelsNear(harness_.Frame(*form), Rgb{255, 0, 0}, 0),
            static_cast<size_t>(most[0]) * 2)
      << "the largest surface allowed is drawn whole";

  const struct {
    int width, height;
  } refused[] = {{0, 48},          {64, 0},        {-1, 48},          {most[0] + 1, 2},
                 {2, most[1] + 1}, {40000, 40000}, {INT_MAX, INT_MAX}};
  for (const auto& size : refused) {
    const std::string text = std::to_string(size.width) + "x" + std::to_string(size.height);
    EXPECT_FALSE(harness_.Resize(*form, size.width, size.height)) << text;
    EXPECT_NE(harness_.Error().find("Resize: a client size of " + text), std::string::npos)
        << harness_.Error();
    EXPECT_EQ(form->ClientWidth, most[0]) << text << ": the form keeps its size";
    EXPECT_EQ(form->ClientHeight, 2) << text;
    const int forms = Application->ComponentCount();
    EXPECT_EQ(harness_.Create<TRecordingForm>(size.width, size.height), nullptr) << text;
    EXPECT_NE(harness_.Error().find("Create: a client size of " + text), std::string::npos)
        << harness_.Error();
    EXPECT_EQ(Application->ComponentCount(), forms) << text << ": no form made";
  }
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(form->context);
}

// A client of 0 is made 1 by 1 on this screen; the next size asked for is
// still the size got, in the form and in the frames the screen shows.
TEST_F(ViewHarnessTest, AResizeAfterOneToZeroGivesTheSizeAskedFor) {
  auto* form = new TGlForm(Application, true);
  form->ClientWidth = 0;  // the harness refuses a client of 0: set it as a program would
  form->ClientHeight = 0;
  ASSERT_TRUE(harness_.Resize(*form, 50, 40)) << harness_.Error();
  EXPECT_EQ(form->ClientWidth, 50);
  EXPECT_EQ(form->ClientHeight, 40);
  form->Fill(0, 0, 1);
  SwapBuffers(form->dc);
  const Image screen = harness_.Frame(*form);
  EXPECT_EQ(screen.width, 50);
  EXPECT_EQ(screen.height, 40);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(form->context);
}

// With no frame there is nothing to compare or to write a reference from:
// the message says why, and does not send the user to
// SFERON_UPDATE_REFERENCE.
TEST_F(ViewHarnessTest, AFormWithoutAGlSurfaceHasNoFrameAndTheComparisonSaysWhy) {
  auto* form = harness_.Create<TRecordingForm>(200, 100);
  const std::string reference = ::testing::TempDir() + "sferon-no-frame-" + std::to_string(getpid()) + ".png";
  for (const char* update : {"0", "1"}) {
    setenv("SFERON_UPDATE_REFERENCE", update, 1);
    const auto result = harness_.CompareFrame(*form, reference, {});
    EXPECT_FALSE(result) << update;
    EXPECT_NE(result.message.find("no frame to compare: the form's window has no GL surface"),
              std::string::npos)
        << result.message;
    EXPECT_EQ(result.message.find("SFERON_UPDATE_REFERENCE"), std::string::npos) << result.message;
    EXPECT_FALSE(std::filesystem::exists(reference)) << update;
  }
  unsetenv("SFERON_UPDATE_REFERENCE");
  std::string error;
  EXPECT_FALSE(harness_.SaveFrame(*form, reference, &error));
  EXPECT_NE(error.find("no frame to save: the form's window has no GL surface"), std::string::npos) << error;
}

// A view whose frame changes with a drag, and with nothing else.
class TDraggedView : public TSferon {
 public:
  explicit TDraggedView(TComponent* owner) : TSferon(owner) {}

 protected:
  void DrawScene() override {
    glBegin(GL_TRIANGLES);
    glColor3ub(255, 0, 0);
    glVertex3f(-2, -1, 0);
    glVertex3f(2, -1, 0);
    glVertex3f(0, 2, 1);
    glEnd();
  }
};

TEST_F(ViewHarnessTest, AFrameThatMustDifferIsToldApartWithoutAnyFileWritten) {
  auto* view = harness_.Create<TDraggedView>(200, 150);
  const Image before = harness_.Frame(*view);
  const std::string dir = ::testing::TempDir() + "sferon-differ-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  setenv("SFERON_UPDATE_REFERENCE", "1", 1);
  setenv("SFERON_TEST_OUTPUT_DIR", dir.c_str(), 1);
  const auto unchanged = harness_.CompareFrameDiffers(*view, before, {8, 20});
  EXPECT_FALSE(unchanged);
  EXPECT_NE(unchanged.message.find("alike"), std::string::npos) << unchanged.message;
  harness_.Drag(*view, Button::kLeft, {100, 75}, {150, 75});
  const auto dragged = harness_.CompareFrameDiffers(*view, before, {8, 20});
  EXPECT_TRUE(dragged) << dragged.message;
  EXPECT_GT(dragged.differing, 20u);
  unsetenv("SFERON_UPDATE_REFERENCE");
  unsetenv("SFERON_TEST_OUTPUT_DIR");
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);

  auto* plain = harness_.Create<TRecordingForm>(200, 150);
  const auto none = harness_.CompareFrameDiffers(*plain, before);
  EXPECT_FALSE(none);
  EXPECT_NE(none.message.find("no frame to compare: the form's window has no GL surface"), std::string::npos)
      << none.message;
}

TEST_F(ViewHarnessTest, OneHarnessAtATime) {
  Harness second;
  EXPECT_FALSE(second.Started());
  EXPECT_NE(second.Error().find("one harness at a time"), std::string::npos) << second.Error();
  EXPECT_TRUE(harness_.Started());
}

// A view of one's own, with nothing to draw.
class TPlainView : public TSferon {
 public:
  explicit TPlainView(TComponent* owner) : TSferon(owner) {}

 protected:
  void DrawScene() override {}
};

// Set in the copy of this test that runs where GL cannot load.
constexpr char kWithoutGl[] = "SFERON_HARNESS_TEST_WITHOUT_GL";

// On a machine without working GL (CI with no EGL vendor, say) the harness
// does not start, says why in English, and makes no view, so no view's
// set-up failure texts appear. The harness is one per process and the
// backend reads the environment as it starts: this test runs itself again
// in a child with EGL broken, in each of two ways.
TEST(HarnessWithoutGlTest, DoesNotStartAndSaysWhy) {
  if (std::getenv(kWithoutGl)) {
    Harness harness;
    EXPECT_FALSE(harness.Started());
    std::printf("error: %s\n", harness.Error().c_str());
    EXPECT_EQ(harness.Create<TPlainView>(320, 240), nullptr);
    return;
  }
  const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + self->test_suite_name() + "." + self->name();
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  for (const char* breaking : {"__EGL_VENDOR_LIBRARY_FILENAMES", "SDL_VIDEO_EGL_DRIVER"}) {
    sferon::test::ChildProcess child(program, {filter}, {{breaking, "/nonexistent"}, {kWithoutGl, "1"}});
    const sferon::test::ExitStatus status = child.WaitForExit(120);
    EXPECT_TRUE(status.ExitedWith(0)) << breaking << ": " << status.Describe() << "\n"
                                      << child.Stdout() << child.Stderr();
    EXPECT_NE(child.Stdout().find("[  PASSED  ] 1 test"), std::string::npos) << child.Stdout();
    EXPECT_NE(child.Stdout().find("error: no OpenGL on the offscreen backend: "), std::string::npos)
        << breaking << ": " << child.Stdout();
    for (const char* setUpText : {"Nie uda", "Inicjacja grafiki"})
      EXPECT_EQ(child.Stderr().find(setUpText), std::string::npos) << breaking << ": " << child.Stderr();
  }
}

}  // namespace
