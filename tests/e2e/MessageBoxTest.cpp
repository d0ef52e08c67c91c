// SPDX-License-Identifier: Zlib
// The SDL backend's message box on a real X server that has neither GLX nor
// a font path (only its built-in fonts), with no window manager: the box is
// opened on the test's thread, and a second thread with an X connection of
// its own finds it, looks at it and types at it through the X test
// extension, as a user would. Set SFERON_BOX_SCREENSHOTS to a folder to get
// a PNG of the boxes seen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "PngWriter.h"
#include "XServer.h"
#include "box/BoxLayout.h"
#include "sdl/SdlBackend.h"
#include "x11/X11Errors.h"

// Last: Xlib's macros (None, Bool) would break the headers above.
#include <SDL.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace sferon::test {
namespace {

const HWND kOwner = reinterpret_cast<HWND>(1);
const char* const kOwnerTitle = u8"Właściciel";
constexpr double kTimeout = 10;

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, rows top to bottom
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
};

// The other side of the screen: an X connection of its own (Xlib wants one
// per thread), and what a user sees and does.
class User {
 public:
  explicit User(const std::string& display) : d_(XOpenDisplay(display.c_str())) {}
  ~User() {
    if (d_) XCloseDisplay(d_);
  }
  bool Connected() const { return d_ != nullptr; }

  std::string Title(Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(d_, w, Intern("_NET_WM_NAME"), 0, 1024, False, Intern("UTF8_STRING"), &type,
                           &format, &count, &after, &data) == Success &&
        data) {
      title.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
    return title;
  }

  // A viewable top-level window with that title.
  Window WaitForWindow(const std::string& title, double timeout = kTimeout) {
    Window found = 0;
    WaitUntil(
        [&] {
          Window root = 0, parent = 0, *children = nullptr;
          unsigned n = 0;
          if (!XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &n)) return false;
          for (unsigned i = 0; i < n && !found; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d_, children[i], &a) && a.map_state == IsViewable &&
                Title(children[i]) == title)
              found = children[i];
          }
          if (children) XFree(children);
          return found != 0;
        },
        timeout);
    return found;
  }

  // The top-level windows, for a failure's message.
  std::string Describe() {
    std::string out;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &n)) return out;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a{};
      XGetWindowAttributes(d_, children[i], &a);
      out += "\n  " + std::to_string(children[i]) + " \"" + Title(children[i]) + "\" " +
             (a.map_state == IsViewable ? "viewable" : "not viewable");
    }
    if (children) XFree(children);
    return out;
  }

  bool WaitUntilGone(Window w, double timeout = kTimeout) {
    return WaitUntil(
        [&] {
          Window root = 0, parent = 0, *children = nullptr;
          unsigned n = 0;
          bool present = false;
          if (XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &n))
            for (unsigned i = 0; i < n; ++i) present = present || children[i] == w;
          if (children) XFree(children);
          return !present;
        },
        timeout);
  }

  Window Root() { return DefaultRootWindow(d_); }

  Window Focus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d_, &focus, &revert);
    return focus;
  }
  bool WaitForFocus(Window w) {
    return WaitUntil([&] { return Focus() == w; }, kTimeout);
  }
  void SetFocus(Window w) {
    XSetInputFocus(d_, w, RevertToPointerRoot, CurrentTime);
    XSync(d_, False);
  }

  // Position on the screen and size.
  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Geometry GeometryOf(Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(d_, w, &a);
    Window child = 0;
    Geometry g{0, 0, a.width, a.height};
    XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &g.x, &g.y, &child);
    return g;
  }

  void Key(KeySym key, bool down) {
    XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, key), down, CurrentTime);
    XSync(d_, False);
  }
  void Tap(KeySym key, KeySym modifier = 0) {
    if (modifier) Key(modifier, true);
    Key(key, true);
    Key(key, false);
    if (modifier) Key(modifier, false);
  }
  // Holds a key down through `repeats` of the server's autorepeat and lets
  // it go. The repeats are set a long interval apart, and the key is let go
  // halfway between two of them, so that a busy machine's delays do not
  // change how many there were.
  void Hold(KeySym key, int repeats) {
    constexpr int kDelayMs = 200, kIntervalMs = 1500;
    XkbSetAutoRepeatRate(d_, XkbUseCoreKbd, kDelayMs, kIntervalMs);
    Key(key, true);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(kDelayMs + kIntervalMs * repeats - kIntervalMs / 2));
    Key(key, false);
  }
  void MoveTo(int x, int y) {
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    XSync(d_, False);
  }
  void Button(unsigned button, bool down) {
    XTestFakeButtonEvent(d_, button, down, CurrentTime);
    XSync(d_, False);
  }

  // What the window manager's close button sends.
  void Close(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = Intern("WM_PROTOCOLS");
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d_, w, False, NoEventMask, &e);
    XSync(d_, False);
  }

  Pixels Capture(Window w) {
    Pixels p;
    const Geometry g = GeometryOf(w);
    XImage* image = XGetImage(d_, w, 0, 0, static_cast<unsigned>(g.width), static_cast<unsigned>(g.height),
                              AllPlanes, ZPixmap);
    if (!image) return p;
    p.width = g.width;
    p.height = g.height;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) p.rgb.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return p;
  }
  // Once two looks a little apart agree and show more than one colour.
  Pixels CaptureDrawn(Window w) {
    Pixels last, now;
    WaitUntil(
        [&] {
          last = now;
          now = Capture(w);
          const bool drawn =
              !now.rgb.empty() && std::find_if(now.rgb.begin(), now.rgb.end(),
                                               [&](uint32_t c) { return c != now.rgb[0]; }) != now.rgb.end();
          return drawn && now.rgb == last.rgb;
        },
        kTimeout);
    return now;
  }

  std::optional<Window> TransientFor(Window w) {
    Window owner = 0;
    if (!XGetTransientForHint(d_, w, &owner)) return std::nullopt;
    return owner;
  }
  bool FixedSize(Window w, int width, int height) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(d_, w, &hints, &supplied)) return false;
    return (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == width &&
           hints.max_width == width && hints.min_height == height && hints.max_height == height;
  }
  bool IsDialog(Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool dialog = false;
    if (XGetWindowProperty(d_, w, Intern("_NET_WM_WINDOW_TYPE"), 0, 16, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
      const Atom* types = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count; ++i)
        dialog = dialog || types[i] == Intern("_NET_WM_WINDOW_TYPE_DIALOG");
      XFree(data);
    }
    return dialog;
  }

 private:
  Atom Intern(const char* name) { return XInternAtom(d_, name, False); }
  Display* d_;
};

struct Shown {
  int answer = 0;
  Window box = 0;
};

void SaveScreenshot(const Pixels& p, const std::string& name) {
  const char* folder = std::getenv("SFERON_BOX_SCREENSHOTS");
  if (!folder || !*folder || p.rgb.empty()) return;
  Image image(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint32_t c = p.at(x, y);
      image.setPixel(
          x, y, Rgb{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    }
  std::string error;
  EXPECT_TRUE(WritePng(std::string(folder) + "/" + name + ".png", image, &error)) << error;
}

size_t Count(const Pixels& p, const std::function<bool(uint32_t)>& pred) {
  return static_cast<size_t>(std::count_if(p.rgb.begin(), p.rgb.end(), pred));
}
bool Dark(uint32_t c) { return (c >> 16 & 0xFF) < 96 && (c >> 8 & 0xFF) < 96 && (c & 0xFF) < 96; }

// Pixels that differ where both pictures have them, from the top down to
// `rows`.
size_t Differences(const Pixels& a, const Pixels& b, int rows) {
  size_t n = 0;
  for (int y = 0; y < std::min({a.height, b.height, rows}); ++y)
    for (int x = 0; x < std::min(a.width, b.width); ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

// Events of that type in SDL's queue, after it has read what the server sent.
int QueuedEvents(Uint32 type) {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type);
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XServer::Options o;
    o.glx = false;
    o.extraArgs = {"-fp", "built-ins"};
    server_ = std::make_unique<XServer>(o);
    setenv("DISPLAY", server_->DisplayName().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
    // As the program does, before SDL starts: every box's window is
    // destroyed soon after SDL may have sent it a wake-up.
    platform::InstallX11ErrorFilter("sferon-test");
    std::string error;
    backend_ = platform::SdlBackend::Create(nullptr, error);
    ASSERT_TRUE(backend_) << error;
  }

  // The owner, shown at (x, y) with that size.
  Window ShowOwner(int x = 200, int y = 150, int w = 640, int h = 400) {
    ownerGeometry_ = platform::WindowGeometry::ForFrame({x, y, w, h}, /*positioned=*/true);
    EXPECT_TRUE(backend_->CreateNativeWindow(kOwner, ownerGeometry_, kOwnerTitle));
    backend_->ShowNativeWindow(kOwner, true);
    User u(server_->DisplayName());
    return u.WaitForWindow(kOwnerTitle);
  }

  // Shows a box on the test's thread while `user` runs on a thread of its
  // own. Should the box not be found, or still be open when the user is
  // done, a quit request closes it, so a box that ignores its keys fails
  // the test instead of hanging it.
  Shown Show(const std::string& text, const std::string& title, UINT style,
             const std::function<void(User&, Window box)>& user, HWND owner = kOwner) {
    Shown shown;
    std::thread other([&] {
      User u(server_->DisplayName());
      shown.box = u.Connected() ? u.WaitForWindow(title) : 0;
      bool closed = false;
      if (!shown.box) {
        ADD_FAILURE() << "no box titled " << title << "; the windows:" << (u.Connected() ? u.Describe() : "");
      } else {
        user(u, shown.box);
        closed = u.WaitUntilGone(shown.box);
        EXPECT_TRUE(closed) << "the box did not close";
      }
      if (!closed) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    });
    shown.answer = backend_->ShowMessageBox(owner, text, title, style);
    other.join();
    return shown;
  }

  std::unique_ptr<XServer> server_;
  // The owner's, as a form would keep it: it outlives the backend's window.
  platform::WindowGeometry ownerGeometry_;
  std::unique_ptr<platform::SdlBackend> backend_;
};

TEST_F(MessageBoxTest, KeysAndTheCloseButtonAnswerAsTheStyleSays) {
  ShowOwner();
  enum class Do {
    Return,
    KeypadEnter,
    Space,
    Escape,
    TabThenReturn,
    ShiftTabThenSpace,
    TabRepeatedOnceThenReturn,
    TabRepeatedTwiceThenReturn,
    RightThenReturn,
    Close
  };
  const struct {
    UINT style;
    Do action;
    int answer;
  } cases[] = {
      {MB_OK, Do::Return, IDOK},
      {MB_OK, Do::Escape, IDOK},
      {MB_OK, Do::Close, IDOK},
      {MB_OK | MB_ICONINFORMATION, Do::Space, IDOK},
      {MB_OKCANCEL, Do::Return, IDOK},
      {MB_OKCANCEL, Do::KeypadEnter, IDOK},
      {MB_OKCANCEL | MB_ICONWARNING, Do::Escape, IDCANCEL},
      {MB_OKCANCEL, Do::Close, IDCANCEL},
      {MB_OKCANCEL, Do::ShiftTabThenSpace, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, Do::Return, IDYES},
      {MB_YESNO, Do::Escape, IDNO},
      {MB_YESNO, Do::Close, IDNO},
      {MB_YESNO | MB_ICONERROR, Do::TabThenReturn, IDNO},
      // A held Tab moves the ring once more with each repeat.
      {MB_YESNO, Do::TabRepeatedOnceThenReturn, IDYES},
      {MB_YESNO, Do::TabRepeatedTwiceThenReturn, IDNO},
      {MB_YESNO, Do::RightThenReturn, IDNO},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string title = "Pytanie " + std::to_string(++n);
    SCOPED_TRACE(title);
    const Shown shown = Show(u8"Czy zapisać zmiany?", title, c.style, [&](User& u, Window box) {
      // Nobody but the box itself gives it the focus here, and the pointer
      // is away from it, so only a box that took the focus gets the keys.
      u.MoveTo(0, 0);
      EXPECT_TRUE(u.WaitForFocus(box));
      switch (c.action) {
        case Do::Return: u.Tap(XK_Return); break;
        case Do::KeypadEnter: u.Tap(XK_KP_Enter); break;
        case Do::Space: u.Tap(XK_space); break;
        case Do::Escape: u.Tap(XK_Escape); break;
        case Do::TabThenReturn: u.Tap(XK_Tab), u.Tap(XK_Return); break;
        case Do::ShiftTabThenSpace: u.Tap(XK_Tab, XK_Shift_L), u.Tap(XK_space); break;
        case Do::TabRepeatedOnceThenReturn: u.Hold(XK_Tab, 1), u.Tap(XK_Return); break;
        case Do::TabRepeatedTwiceThenReturn: u.Hold(XK_Tab, 2), u.Tap(XK_Return); break;
        case Do::RightThenReturn: u.Tap(XK_Right), u.Tap(XK_Return); break;
        case Do::Close: u.Close(box); break;
      }
    });
    EXPECT_EQ(shown.answer, c.answer);
  }
}

TEST_F(MessageBoxTest, WindowIsAFixedSizeDialogOfItsOwnerCentredOnItAndGivesTheFocusBack) {
  const Window owner = ShowOwner(100, 80, 700, 500);
  ASSERT_NE(owner, 0u);
  User u(server_->DisplayName());
  u.SetFocus(owner);
  const std::string title = u8"Błąd zapisu – źródło";
  const Shown shown =
      Show(u8"Nie udało się zapisać pliku.", title, MB_OK | MB_ICONERROR, [&](User& v, Window box) {
        EXPECT_EQ(v.Title(box), title);
        EXPECT_EQ(v.TransientFor(box), owner);
        EXPECT_TRUE(v.IsDialog(box));
        const auto g = v.GeometryOf(box);
        const auto o = v.GeometryOf(owner);
        EXPECT_TRUE(v.FixedSize(box, g.width, g.height)) << g.width << "x" << g.height;
        EXPECT_NEAR(g.x + g.width / 2, o.x + o.width / 2, 2);
        EXPECT_NEAR(g.y + g.height / 2, o.y + o.height / 2, 2);
        EXPECT_TRUE(v.WaitForFocus(box));
        v.Tap(XK_Escape);
      });
  EXPECT_EQ(shown.answer, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return u.Focus() == owner; }, kTimeout)) << "focus is on " << u.Focus();
}

TEST_F(MessageBoxTest, WithoutAnOwnerItIsCentredOnTheScreenAndFocusFollowsThePointerAgain) {
  User u(server_->DisplayName());
  ASSERT_EQ(u.Focus(), static_cast<Window>(PointerRoot)) << "a fresh server lets focus follow the pointer";
  const Shown shown = Show(
      u8"Start", "sferon", MB_OK,
      [&](User& v, Window box) {
        // Without a window manager SDL makes every window transient for the
        // root, to keep its frame; no other window owns this one.
        EXPECT_EQ(v.TransientFor(box).value_or(v.Root()), v.Root());
        const auto g = v.GeometryOf(box);
        EXPECT_NEAR(g.x + g.width / 2, server_->GetOptions().width / 2, 2);
        EXPECT_NEAR(g.y + g.height / 2, server_->GetOptions().height / 2, 2);
        EXPECT_TRUE(v.WaitForFocus(box));
        v.Tap(XK_Return);
      },
      nullptr);
  EXPECT_EQ(shown.answer, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return u.Focus() == static_cast<Window>(PointerRoot); }, kTimeout));
}

TEST_F(MessageBoxTest, AClickPressesTheButtonItIsReleasedOn) {
  ShowOwner();
  const Shown shown =
      Show(u8"Usunąć plik?", "Pytanie", MB_OKCANCEL | MB_ICONQUESTION, [&](User& u, Window box) {
        const auto g = u.GeometryOf(box);
        // These labels fit the narrowest button.
        const auto buttons = platform::ButtonRow(g.width, g.height, 2, platform::BoxMetrics::kButtonMinWidth);
        const platform::BoxRect cancel = buttons[1];
        const int cx = g.x + cancel.x + cancel.width / 2, cy = g.y + cancel.y + cancel.height / 2;
        const Pixels before = u.CaptureDrawn(box);
        u.MoveTo(cx, cy);
        u.Button(1, true);
        Pixels held;
        EXPECT_TRUE(WaitUntil(
            [&] {
              held = u.Capture(box);
              return Differences(before, held, g.height) > 0;
            },
            kTimeout))
            << "a held button looks pressed";
        // Let go outside: nothing is answered.
        u.MoveTo(g.x + g.width / 2, g.y + 10);
        u.Button(1, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_NE(u.WaitForWindow("Pytanie", 0.1), 0u) << "a release outside the button leaves the box open";
        u.MoveTo(cx, cy);
        u.Button(1, true);
        u.Button(1, false);
      });
  EXPECT_EQ(shown.answer, IDCANCEL);
}

TEST_F(MessageBoxTest, PolishLettersDrawAsTheirOwnLetters) {
  ShowOwner();
  // The same line with each Polish letter, with its base letter, and with a
  // character no font has (which draws as the font's empty box): a face or
  // a conversion that lost the Polish letters would draw the first line
  // like one of the others.
  const struct {
    const char* name;
    const char* text;
  } lines[] = {
      {"polish", u8"Zażółć gęślą jaźń, ŁÓDŹ"},
      {"base", u8"Zazolc gesla jazn, LODZ"},
      {"missing", u8"Za\uE000\uE000\uE000\uE000 g\uE000\uE000l\uE000 ja\uE000\uE000, \uE000\uE000D\uE000"},
  };
  std::vector<Pixels> seen;
  for (const auto& l : lines) {
    Pixels p;
    const Shown shown = Show(l.text, l.name, MB_OK | MB_ICONINFORMATION, [&](User& u, Window box) {
      p = u.CaptureDrawn(box);
      u.Tap(XK_Return);
    });
    EXPECT_EQ(shown.answer, IDOK);
    SaveScreenshot(p, std::string("box-") + l.name);
    ASSERT_FALSE(p.rgb.empty());
    seen.push_back(p);
  }
  // Above the band with the button, where the text is.
  const int textRows =
      seen[0].height - platform::BoxMetrics::kButtonHeight - 2 * platform::BoxMetrics::kBandPadding;
  for (size_t i = 0; i < seen.size(); ++i) {
    Pixels text = seen[i];
    text.height = textRows;
    text.rgb.resize(static_cast<size_t>(text.width * textRows));
    EXPECT_GT(Count(text, Dark), 100u) << lines[i].name << ": the text is drawn";
    EXPECT_GT(Count(text, [](uint32_t c) { return c == 0xFFFFFF; }), 1000u)
        << lines[i].name << ": on a light ground";
  }
  EXPECT_GT(Differences(seen[0], seen[1], textRows), 50u);
  EXPECT_GT(Differences(seen[0], seen[2], textRows), 50u);
}

// Rows with ink, down to `rows`, as runs: {first row, rows}.
std::vector<std::pair<int, int>> InkedRowRuns(const Pixels& p, int rows) {
  std::vector<std::pair<int, int>> runs;
  bool inRun = false;
  for (int y = 0; y < std::min(rows, p.height); ++y) {
    bool ink = false;
    for (int x = 0; x < p.width && !ink; ++x) ink = Dark(p.at(x, y));
    if (ink && !inRun) runs.push_back({y, 0});
    if (ink) ++runs.back().second;
    inRun = ink;
  }
  return runs;
}

TEST_F(MessageBoxTest, TheTextBreaksWhereItsLineBreaksAreAndTheBoxGrowsWithIt) {
  ShowOwner();
  // Capitals and digits only: nothing reaches below the line or above the
  // capitals, so each line is a run of rows of its own.
  const std::string text = "SFERON 1.1\r\nOKNO WIDOKU\n\nOPENGL 4.5\nKONIEC";
  Pixels one, five;
  // No icon, so that the text alone sets the height.
  Show("SFERON 1.1", "Jedna", MB_OK, [&](User& u, Window box) {
    one = u.CaptureDrawn(box);
    u.Tap(XK_Return);
  });
  Show(text, u8"Pięć", MB_OK, [&](User& u, Window box) {
    five = u.CaptureDrawn(box);
    u.Tap(XK_Return);
  });
  SaveScreenshot(five, "box-lines");
  ASSERT_FALSE(one.rgb.empty());
  ASSERT_FALSE(five.rgb.empty());
  const int band = platform::BoxMetrics::kButtonHeight + 2 * platform::BoxMetrics::kBandPadding;
  const auto runs = InkedRowRuns(five, five.height - band);
  ASSERT_EQ(runs.size(), 4u) << "four lines with text, one empty";
  const int pitch = runs[1].first - runs[0].first;
  EXPECT_GT(pitch, runs[0].second) << "lines do not overlap";
  EXPECT_EQ(runs[2].first - runs[1].first, 2 * pitch) << "the empty line keeps its place";
  EXPECT_EQ(runs[3].first - runs[2].first, pitch);
  EXPECT_EQ(five.height - one.height, 4 * pitch) << "the box is as tall as its text";
  EXPECT_EQ(five.width, one.width) << "short lines keep the narrowest box";
}

TEST_F(MessageBoxTest, InputForTheOwnerQueuedBeforeOrMadeWhileOpenIsDroppedAndItsOtherEventsKept) {
  const Window owner = ShowOwner();
  ASSERT_NE(owner, 0u);
  User u(server_->DisplayName());
  u.SetFocus(owner);
  const auto o = u.GeometryOf(owner);
  u.MoveTo(o.x + 20, o.y + 20);
  for (int i = 0; i < 10; ++i) u.Tap(XK_F1);
  // Ten presses waiting in SDL's queue, as after a burst of F1 that the
  // program has not read yet; the owner's window events are there too.
  ASSERT_TRUE(WaitUntil([] { return QueuedEvents(SDL_KEYDOWN) == 10; }, kTimeout))
      << QueuedEvents(SDL_KEYDOWN);
  const int windowEvents = QueuedEvents(SDL_WINDOWEVENT);
  ASSERT_GT(windowEvents, 0);

  const Shown shown = Show(u8"O programie", "TSferon", MB_OK | MB_ICONINFORMATION, [&](User& v, Window box) {
    EXPECT_TRUE(v.WaitForFocus(box));
    // Clicks and wheel steps at the owner while the box is open.
    v.MoveTo(o.x + 20, o.y + 20);
    v.Button(1, true);
    v.Button(1, false);
    v.Button(4, true);
    v.Button(4, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    v.Tap(XK_Return);
  });
  EXPECT_EQ(shown.answer, IDOK);
  EXPECT_EQ(QueuedEvents(SDL_KEYDOWN), 0);
  EXPECT_EQ(QueuedEvents(SDL_MOUSEBUTTONDOWN), 0);
  EXPECT_EQ(QueuedEvents(SDL_MOUSEWHEEL), 0);
  EXPECT_GE(QueuedEvents(SDL_WINDOWEVENT), windowEvents) << "the owner's window events wait for the program";
  EXPECT_EQ(QueuedEvents(SDL_QUIT), 0);
}

// What the backend reports of keys and buttons.
struct KeysAndButtons final : platform::InputSink {
  int presses = 0, releases = 0;
  std::vector<platform::Held> keysDown;  // what was held with each key

  void InputKey(HWND, WORD, int, bool down, bool, platform::Held held) override {
    if (down) keysDown.push_back(held);
  }
  void InputMouseButton(HWND, platform::MouseButton, bool down, int, int, platform::Held) override {
    ++(down ? presses : releases);
  }
  void InputCursorPos(HWND, int, int, platform::Held) override {}
  void InputScroll(HWND, float, int, int, platform::Held) override {}
  void InputWindowSize(HWND, platform::WindowState, int, int) override {}
  void InputWindowPos(HWND, int, int) override {}
  void InputWindowDamage(HWND) override {}
  void InputWindowClose(HWND) override {}
  void InputWindowFocus(HWND, bool) override {}
  void InputWindowVisibility(HWND, bool) override {}
  void InputQuitRequest() override {}
};

TEST_F(MessageBoxTest, AButtonLetGoWhileTheBoxIsOpenIsNoLongerHeldAfterIt) {
  const Window owner = ShowOwner();
  ASSERT_NE(owner, 0u);
  User u(server_->DisplayName());
  const auto o = u.GeometryOf(owner);
  u.MoveTo(o.x + 20, o.y + 20);
  u.Button(1, true);
  KeysAndButtons seen;
  ASSERT_TRUE(WaitUntil(
      [&] {
        backend_->PumpEvents(0, seen);
        return seen.presses == 1;
      },
      kTimeout));

  const Shown shown = Show(u8"Puść przycisk", "Przycisk", MB_OK, [&](User& v, Window box) {
    EXPECT_TRUE(v.WaitForFocus(box));
    // The release goes to the owner, which the press grabbed the pointer
    // for, and the box drops it as the owner's input.
    v.Button(1, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    v.Tap(XK_Return);
  });
  EXPECT_EQ(shown.answer, IDOK);
  // The focus follows the pointer again, which is over the owner.
  u.Tap(XK_a);
  ASSERT_TRUE(WaitUntil(
      [&] {
        backend_->PumpEvents(0, seen);
        return !seen.keysDown.empty();
      },
      kTimeout));
  EXPECT_EQ(seen.releases, 0) << "the release was the box's to drop";
  EXPECT_EQ(seen.keysDown[0].buttons, 0u) << "a key after the box has no button held with it";
}

TEST_F(MessageBoxTest, AQuitRequestClosesTheBoxAsEscWouldAndIsPutBackForTheProgram) {
  ShowOwner();
  const struct {
    int signal;
    UINT style;
    int answer;
  } cases[] = {{SIGTERM, MB_OKCANCEL, IDCANCEL}, {SIGINT, MB_YESNO, IDNO}, {SIGTERM, MB_OK, IDOK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    const Shown shown = Show(u8"Czekam", u8"Sygnał", c.style, [&](User& u, Window box) {
      EXPECT_TRUE(u.WaitForFocus(box));
      kill(getpid(), c.signal);
    });
    EXPECT_EQ(shown.answer, c.answer);
    EXPECT_EQ(QueuedEvents(SDL_QUIT), 1);
    SDL_FlushEvent(SDL_QUIT);
  }
}

TEST_F(MessageBoxTest, WithoutAFontTheTextGoesToStandardErrorWithTheReason) {
  const std::string config = ::testing::TempDir() + "/no-fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  ::testing::internal::CaptureStderr();
  const int answer = backend_->ShowMessageBox(nullptr, u8"Treść z ąę", u8"Tytuł", MB_YESNO);
  const std::string err = ::testing::internal::GetCapturedStderr();
  unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(answer, IDYES) << "the program goes on as if the default was chosen";
  EXPECT_NE(err.find(u8"cannot show a message box (no font found through fontconfig): Tytuł: Treść z ąę\n"),
            std::string::npos)
      << err;
}

TEST(MessageBoxWithoutDisplayTest, TheTextGoesToStandardErrorWithTheReason) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto backend = platform::SdlBackend::Create(nullptr, error);
  ASSERT_TRUE(backend) << error;
  ::testing::internal::CaptureStderr();
  const int answer = backend->ShowMessageBox(nullptr, "Brak ekranu", "sferon", MB_OKCANCEL);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, IDOK);
  EXPECT_NE(err.find("cannot show a message box (no display to show it on: SDL's offscreen video driver): "
                     "sferon: Brak ekranu\n"),
            std::string::npos)
      << err;
}

TEST(MessageBoxDisplayLossTest, LosingTheServerWhileABoxIsOpenEndsTheProgramWithOneMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The whole of standard error: the one line and nothing else.
  const char* const oneMessage =
      "^sferon-test: lost the connection to the X server \\(it ended or was killed\\); stopping\\.\n$";
  EXPECT_EXIT(
      {
        XServer::Options o;
        o.glx = false;
        XServer server(o);
        setenv("DISPLAY", server.DisplayName().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string error;
        auto backend = platform::SdlBackend::Create(nullptr, error);
        if (!backend) std::exit(2);
        platform::InstallDisplayLossHandler("sferon-test");
        std::thread killer([&] {
          // Never closed: closing it on the dead server would be a second
          // loss, with a second message.
          User* u = new User(server.DisplayName());
          if (u->WaitForWindow("Znika")) server.Kill(SIGKILL, 0);
        });
        killer.detach();
        backend->ShowMessageBox(nullptr, "Serwer zaraz zniknie", "Znika", MB_OK);
        std::exit(3);
      },
      ::testing::ExitedWithCode(1), oneMessage);
}

}  // namespace
}  // namespace sferon::test
