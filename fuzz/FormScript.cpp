// SPDX-License-Identifier: Zlib
// The script's steps. Each starts with an opcode byte, taken modulo the
// number of steps, followed by its operands (little-endian; reads past the
// end give zero):
//
//   post     kind, wParam:4, lParam:4, keyState   queued as input, then handled
//   perform  kind, wParam:4, lParam:4             straight into WndProc
//   key      key, keyState                         WM_KEYDOWN, or WM_SYSKEYDOWN
//                                                  with keyState bit 7
//   mouse    what, buttons, x:2, y:2               press, release, move, wheel
//   drag     button, x:2, y:2, moves, (dx, dy)...  press, moves, release
//   resize   which, width:2, height:2              through the form's properties
//   size     kind, width:2, height:2, sizing       a WM_SIZE or WM_SIZING report
//   tick     which, count                          timer handlers called directly
//   timer    which                                 WM_TIMER through the loop
//   loop     -                                     the real loop, waiting for a
//                                                  timer (twice a script at most)
//   colour   colour:4                              KolorTla
//   spin     phi, theta, damping (floats)          StartSpin
//   settings flags, damping (float)                Inertia, ShowInfo, Damping
//   timers   flags, interval                       the timers' switches
//   window   what                                  show, hide, close, main form
//
// `kind` picks a message from kMessages, or past its end takes the next four
// bytes as any message number. `keyState` is what is held, a bit each:
// 0x01 left button, 0x02 right, 0x04 Shift, 0x08 Ctrl, 0x10 middle button,
// 0x20 Alt (the layout the corpus was written in; HeldOf reads it). `key` picks from kKeys, or past its end
// takes the next two bytes. A float is a byte picking from kFloats, or past its end the next four bytes as
// the float's bits.
#include "FormScript.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iterator>
#include <limits>
#include <ostream>
#include <sstream>

#include "ByteReader.h"
#include "ScriptForm.h"
#include "core/Runtime.h"
#include "vcl/Widgetset.h"

namespace sferon::fuzz {
namespace {

struct NamedMessage {
  UINT id;
  const char* name;
};

const NamedMessage kMessages[] = {
    {WM_SIZE, "WM_SIZE"},
    {WM_SIZING, "WM_SIZING"},
    {WM_PAINT, "WM_PAINT"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
    {WM_MBUTTONUP, "WM_MBUTTONUP"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_TIMER, "WM_TIMER"},
    {WM_MOVE, "WM_MOVE"},
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {WM_QUIT, "WM_QUIT"},
    {WM_USER, "WM_USER"},
};

// The keys something is bound to, and a few neighbours.
const WORD kKeys[] = {VK_LEFT,   VK_RIGHT, VK_UP,    VK_DOWN,    'Q',     VK_F2,     VK_F1,
                      VK_ESCAPE, 'A',      VK_SHIFT, VK_CONTROL, VK_MENU, VK_RETURN, VK_SPACE};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
// Speeds and dampings of the demo, of a drag, and the edges of a float.
const float kFloats[] = {0,       -0.0f,    1,     -1,   10,    -10,   0.3f,    0.01f,
                         0.02f,   360,      -360,  1e6f, -1e6f, 1e30f, FLT_MAX, -FLT_MAX,
                         FLT_MIN, -FLT_MIN, kTiny, kInf, -kInf, kNaN,  -kNaN};

std::string Hex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(v));
  return text;
}

enum Op {
  kPost,
  kPerform,
  kKey,
  kMouse,
  kDrag,
  kResize,
  kSize,
  kTick,
  kTimer,
  kLoop,
  kColour,
  kSpin,
  kSettings,
  kTimers,
  kWindow,
  kOpCount
};

constexpr int kMaxDrawnSide = 2048;

class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size, std::ostream* trace) : in_(data, size), trace_(trace) {}

  ScriptOutcome Run() {
    ScriptOutcome outcome;
    form_ = new ScriptForm(Application);
    drawn_ = wglGetCurrentContext() != nullptr;
    // Shown, as a program shows its form, so that its frames are drawn;
    // small, as each frame costs by the pixel: the designed shape at a fifth
    // of the size.
    form_->ClientWidth = 174;
    form_->ClientHeight = 100;
    form_->Show();
    try {
      outcome.fault = BrokenRules(*form_, nan_);  // as built
      while (!in_.Empty() && outcome.fault.empty()) {
        ++outcome.steps;
        Step();
        RecoverFromTermination();
        outcome.fault = BrokenRules(*form_, nan_);
      }
    } catch (const std::exception& e) {
      outcome.fault = std::string("an exception escaped: ") + e.what();
    }
    delete form_;
    // The view's teardown asks the loop to end; the next script starts anew.
    platform::Runtime().Queue().Clear();
    Application->Terminated = false;
    Application->MainForm = nullptr;
    return outcome;
  }

 private:
  void Step() {
    const std::size_t at = in_.Position();
    const unsigned op = in_.Byte() % kOpCount;
    std::ostringstream line;
    switch (op) {
      case kPost: {
        const NamedMessage m = Message();
        const WPARAM w = in_.Dword();
        const LPARAM l = static_cast<LPARAM>(in_.Dword());
        const unsigned state = in_.Byte();
        line << "post " << m.name << "(" << Hex(m.id) << ") w=" << Hex(w) << " l=" << Hex(l)
             << " state=" << Hex(state);
        Post(m.id, w, l, HeldOf(state));
        break;
      }
      case kPerform: {
        const NamedMessage m = Message();
        const WPARAM w = in_.Dword();
        const LPARAM l = static_cast<LPARAM>(in_.Dword());
        line << "perform " << m.name << "(" << Hex(m.id) << ") w=" << Hex(w) << " l=" << Hex(l);
        form_->Perform(m.id, w, l);
        break;
      }
      case kKey: {
        const WORD key = Key();
        const unsigned state = in_.Byte();
        const UINT message = state & 0x80 ? WM_SYSKEYDOWN : WM_KEYDOWN;
        line << (message == WM_SYSKEYDOWN ? "syskey " : "key ") << Hex(key) << " state=" << Hex(state);
        Post(message, key, 1, HeldOf(state));
        break;
      }
      case kMouse: Mouse(line); break;
      case kDrag: Drag(line); break;
      case kResize: Resize(line); break;
      case kSize: {
        const WPARAM kind = in_.Byte();
        const WORD width = in_.Word();
        const WORD height = in_.Word();
        const UINT message = in_.Byte() & 1 ? WM_SIZING : WM_SIZE;
        line << (message == WM_SIZING ? "WM_SIZING " : "WM_SIZE ") << kind << " " << width << "x" << height;
        Post(message, kind, MAKELPARAM(width, height), {});
        break;
      }
      case kTick: {
        const bool spin = in_.Byte() & 1;
        const int count = in_.Byte() % 16 + 1;
        line << "tick " << (spin ? "spin" : "Timer1") << " x" << count;
        for (int i = 0; i < count; ++i) {
          if (spin)
            form_->SpinTimerTimer(form_->FSpinTimer);
          else
            form_->Timer1Timer(form_->Timer1);
        }
        break;
      }
      case kTimer: {
        const unsigned which = in_.Byte();
        const WPARAM id = which == 0   ? TimerId(form_->FSpinTimer)
                          : which == 1 ? TimerId(form_->Timer1)
                                       : which;
        line << "WM_TIMER id=" << id;
        platform::PostInputMessage(nullptr, WM_TIMER, id, 0);
        Application->ProcessMessages();
        break;
      }
      case kLoop: {
        // Only a running timer bounds the wait.
        const bool waits = loopWaits_ < 2 && (form_->FSpinTimer->Running() || form_->Timer1->Running());
        line << (waits ? "loop, waiting" : "loop");
        if (waits) {
          ++loopWaits_;
          Application->HandleMessage();
        }
        Application->ProcessMessages();
        break;
      }
      case kColour: {
        const TColor colour = static_cast<TColor>(in_.Dword());
        line << "KolorTla=" << Hex(static_cast<std::uint32_t>(colour));
        form_->KolorTla = colour;
        break;
      }
      case kSpin: {
        const float phi = Float();
        const float theta = Float();
        const float damping = Float();
        line << "StartSpin(" << phi << ", " << theta << ", " << damping << ")";
        nan_.phi = nan_.phi || std::isnan(phi);
        nan_.theta = nan_.theta || std::isnan(theta);
        form_->StartSpin(phi, theta, damping);
        break;
      }
      case kSettings: {
        const unsigned flags = in_.Byte();
        const float damping = Float();
        line << "Inertia=" << (flags & 1) << " ShowInfo=" << ((flags >> 1) & 1) << " Damping=" << damping;
        form_->Inertia = flags & 1;
        form_->ShowInfo = flags & 2;
        form_->Damping = damping;
        break;
      }
      case kTimers: {
        const unsigned flags = in_.Byte();
        const unsigned interval = in_.Byte() % 21;  // a loop step waits at most this long
        line << "Timer1=" << (flags & 1) << " spin=" << ((flags >> 1) & 1) << " spin interval=" << interval;
        form_->Timer1->Enabled = flags & 1;
        form_->FSpinTimer->Enabled = flags & 2;
        form_->FSpinTimer->Interval = interval;
        break;
      }
      case kWindow: {
        const unsigned what = in_.Byte() % 4;
        const char* names[] = {"Show", "Hide", "Close", "main form"};
        line << names[what];
        if (what == 0) form_->Show();
        if (what == 1) form_->Hide();
        if (what == 2) form_->Close();
        if (what == 3) Application->MainForm = Application->MainForm == form_ ? nullptr : form_;
        break;
      }
      default: break;
    }
    if (trace_) *trace_ << "@" << at << " " << line.str() << "\n";
  }

  void Mouse(std::ostringstream& line) {
    const unsigned what = in_.Byte() % 6;
    const WPARAM buttons = in_.Byte();
    const std::int16_t x = static_cast<std::int16_t>(in_.Word());
    const std::int16_t y = static_cast<std::int16_t>(in_.Word());
    const LPARAM at = sferon::PositionLParam(x, y);
    const UINT messages[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,
                             WM_RBUTTONUP,   WM_MOUSEMOVE, WM_MOUSEWHEEL};
    if (messages[what] == WM_MOUSEWHEEL) {
      // The wheel's delta is the high word, at the pointer's screen place.
      const WPARAM w = MAKEWPARAM(static_cast<WORD>(buttons & 0x1F), static_cast<WORD>(x));
      line << "wheel " << x << " buttons=" << Hex(buttons);
      Post(WM_MOUSEWHEEL, w, 0, StateOf(buttons));
      return;
    }
    const char* names[] = {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_RBUTTONDOWN", "WM_RBUTTONUP",
                           "WM_MOUSEMOVE"};
    line << names[what] << " " << x << "," << y << " buttons=" << Hex(buttons);
    Post(messages[what], buttons, at, StateOf(buttons));
  }

  void Drag(std::ostringstream& line) {
    const bool left = !(in_.Byte() & 1);
    int x = static_cast<std::int16_t>(in_.Word());
    int y = static_cast<std::int16_t>(in_.Word());
    const int moves = in_.Byte() % 32;
    const WPARAM held = left ? MK_LBUTTON : MK_RBUTTON;
    line << (left ? "left" : "right") << " drag from " << x << "," << y << ":";
    Post(left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, held, sferon::PositionLParam(x, y), StateOf(held));
    for (int i = 0; i < moves; ++i) {
      x += static_cast<std::int8_t>(in_.Byte());
      y += static_cast<std::int8_t>(in_.Byte());
      line << " " << x << "," << y;
      Post(WM_MOUSEMOVE, held, sferon::PositionLParam(x, y), StateOf(held));
    }
    Post(left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, sferon::PositionLParam(x, y), {});
  }

  void Resize(std::ostringstream& line) {
    const unsigned which = in_.Byte() % 5;
    // A drawn window's surface is as big as the window, and one of tens of
    // thousands of pixels a side takes the software renderer gigabytes and
    // seconds a frame. Drawn, a side is 0 to kMaxDrawnSide; headless runs
    // take every size.
    const int side = drawn_ ? kMaxDrawnSide + 1 : 65536;
    const int width = in_.Word() % side;
    const int height = in_.Word() % side;
    const char* names[] = {"ClientWidth", "ClientHeight", "Width", "Height", "ClientWidth and ClientHeight"};
    line << names[which] << " = ";
    if (which != 1 && which != 3) line << width << (which == 4 ? ", " : "");
    if (which != 0 && which != 2) line << height;
    switch (which) {
      case 0: form_->ClientWidth = width; break;
      case 1: form_->ClientHeight = height; break;
      case 2: form_->Width = width; break;
      case 3: form_->Height = height; break;
      default:
        form_->ClientWidth = width;
        form_->ClientHeight = height;
        break;
    }
    Application->ProcessMessages();
  }

  // Closing the main form ends the application; the script goes on as a
  // program would that runs its loop again.
  void RecoverFromTermination() {
    while (Application->Terminated) {
      Application->Terminated = false;
      Application->ProcessMessages();
    }
  }

  void Post(UINT message, WPARAM w, LPARAM l, platform::Held held) {
    platform::PostInputMessage(form_->Handle, message, w, l, held);
    Application->ProcessMessages();
  }

  // A script's keyState byte (see the top of this file) as what is held.
  static platform::Held HeldOf(unsigned keyState) {
    platform::Held held;
    if (keyState & 0x01) held.buttons |= platform::kButtonLeft;
    if (keyState & 0x02) held.buttons |= platform::kButtonRight;
    if (keyState & 0x10) held.buttons |= platform::kButtonMiddle;
    if (keyState & 0x04) held.modifiers |= platform::kModShift;
    if (keyState & 0x08) held.modifiers |= platform::kModCtrl;
    if (keyState & 0x20) held.modifiers |= platform::kModAlt;
    return held;
  }

  // What the backend reports held with a mouse message's MK_ mask.
  static platform::Held StateOf(WPARAM buttons) {
    platform::Held held;
    if (buttons & MK_LBUTTON) held.buttons |= platform::kButtonLeft;
    if (buttons & MK_RBUTTON) held.buttons |= platform::kButtonRight;
    if (buttons & MK_MBUTTON) held.buttons |= platform::kButtonMiddle;
    if (buttons & MK_SHIFT) held.modifiers |= platform::kModShift;
    if (buttons & MK_CONTROL) held.modifiers |= platform::kModCtrl;
    return held;
  }

  static WPARAM TimerId(const TTimer* timer) { return platform::TimerIdOf(timer); }

  NamedMessage Message() {
    const unsigned pick = in_.Byte();
    if (pick < std::size(kMessages)) return kMessages[pick];
    return {in_.Dword(), "message"};
  }

  WORD Key() {
    const unsigned pick = in_.Byte();
    return pick < std::size(kKeys) ? kKeys[pick] : in_.Word();
  }

  float Float() {
    const unsigned pick = in_.Byte();
    return pick < std::size(kFloats) ? kFloats[pick] : in_.FloatBits();
  }

  ByteReader in_;
  std::ostream* trace_;
  ScriptForm* form_ = nullptr;
  bool drawn_ = false;  // the form has a GL context: its frames are drawn
  NaNSpeeds nan_;
  int loopWaits_ = 0;
};

}  // namespace

ScriptOutcome RunScript(const std::uint8_t* data, std::size_t size, std::ostream* trace) {
  return Script(data, size, trace).Run();
}

}  // namespace sferon::fuzz
