// SPDX-License-Identifier: Zlib
// A harness for testing views (TSferon and other forms) in a test of one's
// own, GoogleTest or any other: the program runs in the test's process,
// headless but on real OpenGL (SDL's offscreen driver through EGL, Mesa; no
// X server), and the test
//   - creates its view at a client size it chooses;
//   - sends input in window terms: presses, drags, releases, wheel notches,
//     keys with modifiers. Each is reported as the window system's backend
//     reports it, made into window messages by the same code as in the real
//     program, and handled before the call returns;
//   - moves time on by hand: the clock stands still, so no timer fires on
//     its own, and AdvanceTimers(n) fires each running timer n times, in
//     the order the program's loop would;
//   - reads the frame the screen shows (RGB, top row first), saves it as
//     PNG, and compares it with a reference PNG (ImageCompare.h).
//
//   sferon::testing::Harness harness;
//   ASSERT_TRUE(harness.Started()) << harness.Error();
//   TMyView* view = harness.Create<TMyView>(320, 240);
//   harness.Drag(*view, Button::kLeft, {160, 120}, {200, 120});
//   EXPECT_TRUE(harness.CompareFrame(*view, "turned.png", {8, 20}));
//
// One harness at a time: it is the program's application. Forms are freed
// with it; a view's teardown ends the program's message loop, as it does in
// the program, so let the harness free them.
#pragma once

#include <string>
#include <vector>

#include "ImageCompare.h"
#include "PngFile.h"
#include "TestImage.h"
#include "vcl/Forms.h"

namespace sferon::testing {

class ScreenBackend;

enum class Button { kLeft, kRight, kMiddle };

// Modifier keys held with an input, as a set: kCtrl | kShift.
enum Modifier : unsigned { kNoModifier = 0, kShift = 0x1, kCtrl = 0x2, kAlt = 0x4 };

// A client position, in pixels from the client area's top left corner.
struct Point {
  int x = 0, y = 0;
};

class Harness {
 public:
  // Starts the program headless on real GL, once a probe window on the
  // backend has had a GL context made current. If it cannot (no EGL, no
  // Mesa), Started() is false, Error() says why, and nothing else runs.
  explicit Harness(std::string programName = "sferon-test");
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  bool Started() const { return screen_ != nullptr; }
  // Why it did not start, or why the last Create or Resize was refused.
  const std::string& Error() const { return error_; }

  // A view of class View (a form whose constructor takes its owner), made
  // by the application as a program makes its forms (the first one made is
  // the main form), sized to the client size, shown, and its paint handled.
  // Null, with the reason in Error(), if the harness did not start or for a
  // size a GL surface cannot have (see Resize); no form is made then.
  template <class View>
  View* Create(int clientWidth, int clientHeight) {
    if (!Started() || !SizeFits("Create", clientWidth, clientHeight)) return nullptr;
    View* view = nullptr;
    Application->CreateForm(&view);
    Open(*view, clientWidth, clientHeight);
    return view;
  }
  // Resizes a form's client area, as its program would. A side below one
  // pixel, or above the largest GL surface of the backend (16384 on Mesa's
  // llvmpipe), is refused: false, the form keeps its size, and Error() says
  // why.
  bool Resize(TCustomForm& form, int clientWidth, int clientHeight);

  // The mouse, at client positions of the form's window. The pointer moves
  // to a press's position first, if it is elsewhere, and is released where
  // it is. Every move, press and release is handled on its own, as a user's
  // hand is slower than the program.
  void Press(TCustomForm& form, Button button, Point at, unsigned modifiers = kNoModifier);
  void MoveTo(TCustomForm& form, Point to, unsigned modifiers = kNoModifier);
  // From where the pointer is to `to`, in `steps` moves of equal length.
  void DragTo(TCustomForm& form, Point to, int steps = 8, unsigned modifiers = kNoModifier);
  void Release(TCustomForm& form, Button button, unsigned modifiers = kNoModifier);
  // Press at `from`, DragTo `to`, Release.
  void Drag(TCustomForm& form, Button button, Point from, Point to, int steps = 8,
            unsigned modifiers = kNoModifier);
  // Turns the wheel where the pointer is, by whole notches (positive away
  // from the user), one notch after the other.
  void Wheel(TCustomForm& form, int notches, unsigned modifiers = kNoModifier);

  // The keyboard, by virtual-key code ('Q', VK_LEFT). A key pressed again
  // while it is down repeats.
  void KeyDown(TCustomForm& form, WORD virtualKey, unsigned modifiers = kNoModifier);
  void KeyUp(TCustomForm& form, WORD virtualKey, unsigned modifiers = kNoModifier);
  // A key typed with modifiers: the modifier keys go down first (Ctrl,
  // Shift, Alt), the key down and up, the modifier keys up last.
  void Key(TCustomForm& form, WORD virtualKey, unsigned modifiers = kNoModifier);

  // The window system asks for the form's window to be drawn again.
  void Repaint(TCustomForm& form);
  // Handles everything waiting, with the clock standing still.
  void HandleMessages();
  // Fires each running timer `events` times. Each round, every timer that
  // runs takes its turn by its next deadline, as in the program's loop, and
  // what its event queued is handled before the next one; a timer stopped
  // during a round misses its turn, one started during it begins with the
  // next round.
  void AdvanceTimers(int events);

  // The form's window as the screen shows it now: what the last swap
  // presented on a double-buffered surface, or, on a single-buffered one
  // while it is being drawn, what has been drawn so far. Empty for a form
  // without a GL surface, and when the harness did not start.
  Image Frame(const TCustomForm& form) const;
  bool SaveFrame(const TCustomForm& form, const std::string& path, std::string* error = nullptr) const;
  // Frame(form) against a reference PNG (see CompareWithReference). With no
  // frame to compare, it fails and says why (no GL, no GL surface for the
  // form), and no reference is written.
  Comparison CompareFrame(const TCustomForm& form, const std::string& referencePath, Tolerance tolerance,
                          const std::string& outputDir = "") const;
  // Frame(form) against a frame taken before (see CompareDiffering), for
  // a test that something changed what is seen: holds when they differ by
  // more than `tolerance` allows. Never writes a file; with no frame it
  // fails and says why.
  Difference CompareFrameDiffers(const TCustomForm& form, const Image& before,
                                 Tolerance tolerance = {}) const;

 private:
  // Our own tests start it with a test tool between the program and the
  // screen (HarnessStarter.h, not installed).
  friend class HarnessStarter;
  struct Unstarted {};
  explicit Harness(Unstarted) {}

  bool SizeFits(const char* call, int clientWidth, int clientHeight);
  void Open(TCustomForm& form, int clientWidth, int clientHeight);
  void PointerTo(TCustomForm& form, Point to, unsigned modifiers);
  void Report(TCustomForm& form, WORD virtualKey, bool down, unsigned modifiers);

  ScreenBackend* screen_ = nullptr;  // owned by the program's runtime
  std::string error_;
  int maxClientWidth_ = 0, maxClientHeight_ = 0;  // the largest GL surface
  Point pointer_;
  HWND pointerIn_ = nullptr;
  unsigned buttons_ = 0;  // held, as a set of bits by Button
  std::vector<WORD> keysDown_;
};

}  // namespace sferon::testing
