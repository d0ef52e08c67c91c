// SPDX-License-Identifier: Zlib
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "GlProbe.h"
#include "HarnessStarter.h"
#include "ScreenBackend.h"
#include "Testing.h"
#include "core/Backends.h"
#include "core/Runtime.h"
#include "vcl/Program.h"
#include "widgetset/StartOnBackend.h"

namespace sferon::testing {
namespace {

platform::MouseButton Native(Button button) {
  switch (button) {
    case Button::kLeft: return platform::kButtonLeft;
    case Button::kRight: return platform::kButtonRight;
    case Button::kMiddle: return platform::kButtonMiddle;
  }
  return platform::kButtonLeft;
}

unsigned NativeModifiers(unsigned modifiers) {
  unsigned m = 0;
  if (modifiers & kShift) m |= platform::kModShift;
  if (modifiers & kCtrl) m |= platform::kModCtrl;
  if (modifiers & kAlt) m |= platform::kModAlt;
  return m;
}

platform::InputSink& Glue() { return platform::Runtime().Glue(); }

// The modifier keys in the order they go down.
constexpr struct {
  Modifier modifier;
  WORD key;
} kModifierKeys[] = {{kCtrl, VK_CONTROL}, {kShift, VK_SHIFT}, {kAlt, VK_MENU}};

constexpr char kOneAtATime[] = "a program is running in this process already (one harness at a time)";

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Why the screen shows no picture of the form.
std::string NoFrame(const ScreenBackend* screen, const std::string& startError, const TCustomForm& form) {
  if (!screen) return "the harness did not start (" + startError + ")";
  if (!form.HandleAllocated()) return "the form has no window";
  if (!screen->HasGlSurface(form.GetHandle()))
    return "the form's window has no GL surface (it set no pixel format, or setting it failed)";
  return "the form's GL surface has no pixels now (its window is minimized)";
}

}  // namespace

// A second offscreen backend would share SDL with the running program's,
// and ending it would end SDL under that program: refused before it starts.
Harness::Harness(std::string programName) {
  if (platform::RuntimeStarted()) {
    error_ = kOneAtATime;
    return;
  }
  std::unique_ptr<platform::Backend> offscreen = platform::CreateBackend("offscreen", programName, error_);
  if (!offscreen) return;
  HarnessStarter::Start(*this, std::move(offscreen), std::move(programName), nullptr);
}

std::unique_ptr<Harness> HarnessStarter::Wrapped(std::string programName, const Wrap& wrap) {
  std::unique_ptr<Harness> harness(new Harness(Harness::Unstarted{}));
  if (platform::RuntimeStarted()) {
    harness->error_ = kOneAtATime;
    return harness;
  }
  std::unique_ptr<platform::Backend> offscreen =
      platform::CreateBackend("offscreen", programName, harness->error_);
  if (offscreen) Start(*harness, std::move(offscreen), std::move(programName), wrap);
  return harness;
}

// The screen sits next to the real backend, so that a wrapper's hooks see
// each swap's frame presented.
void HarnessStarter::Start(Harness& harness, std::unique_ptr<platform::Backend> backend,
                           std::string programName, const Wrap& wrap) {
  if (platform::RuntimeStarted()) {
    harness.error_ = kOneAtATime;
    return;
  }
  const GlProbe gl = ProbeGl(*backend);
  if (!gl.works) {
    harness.error_ = gl.error;
    return;
  }
  harness.maxClientWidth_ = gl.maxWidth;
  harness.maxClientHeight_ = gl.maxHeight;
  auto screen = std::make_unique<ScreenBackend>(std::move(backend));
  ScreenBackend* screenPointer = screen.get();
  std::unique_ptr<platform::Backend> used = wrap ? wrap(std::move(screen)) : std::move(screen);
  if (!used) {
    harness.error_ = "the wrapper gave no backend";
    return;
  }
  harness.screen_ = screenPointer;
  platform::StartApplication(std::move(used), std::move(programName));
  platform::Runtime().StopClock();
}

Harness::~Harness() {
  if (screen_) platform::StopApplication();
}

void Harness::Open(TCustomForm& form, int clientWidth, int clientHeight) {
  Resize(form, clientWidth, clientHeight);
  form.Show();
  HandleMessages();
}

// A larger surface would be drawn clipped, or not be made at all, while the
// test went on with a frame black where GL did not reach.
bool Harness::SizeFits(const char* call, int clientWidth, int clientHeight) {
  const std::string size = SizeText(clientWidth, clientHeight);
  if (clientWidth < 1 || clientHeight < 1) {
    error_ = std::string(call) + ": a client size of " + size + ": each side must be at least 1 pixel";
    return false;
  }
  if (clientWidth > maxClientWidth_ || clientHeight > maxClientHeight_) {
    error_ = std::string(call) + ": a client size of " + size + " is larger than a GL surface can be (" +
             SizeText(maxClientWidth_, maxClientHeight_) + " at most)";
    return false;
  }
  return true;
}

bool Harness::Resize(TCustomForm& form, int clientWidth, int clientHeight) {
  if (!screen_) return false;  // nothing runs to take it; error_ says why
  if (!SizeFits("Resize", clientWidth, clientHeight)) return false;
  form.ClientWidth = clientWidth;
  form.ClientHeight = clientHeight;
  HandleMessages();
  return true;
}

void Harness::HandleMessages() {
  if (screen_ && Application) Application->ProcessMessages();
}

void Harness::PointerTo(TCustomForm& form, Point to, unsigned modifiers) {
  if (!screen_) return;  // nothing runs to take it
  pointer_ = to;
  pointerIn_ = form.Handle;
  Glue().InputCursorPos(form.Handle, to.x, to.y, platform::Held{NativeModifiers(modifiers), buttons_});
  HandleMessages();
}

void Harness::Press(TCustomForm& form, Button button, Point at, unsigned modifiers) {
  if (!screen_) return;  // nothing runs to take it
  if (pointerIn_ != form.Handle || pointer_.x != at.x || pointer_.y != at.y) PointerTo(form, at, modifiers);
  buttons_ |= Native(button);
  Glue().InputMouseButton(form.Handle, Native(button), true, at.x, at.y,
                          platform::Held{NativeModifiers(modifiers), buttons_});
  HandleMessages();
}

void Harness::MoveTo(TCustomForm& form, Point to, unsigned modifiers) { PointerTo(form, to, modifiers); }

void Harness::DragTo(TCustomForm& form, Point to, int steps, unsigned modifiers) {
  const Point from = pointer_;
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    const Point p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    PointerTo(form, p, modifiers);
  }
}

void Harness::Release(TCustomForm& form, Button button, unsigned modifiers) {
  if (!screen_) return;  // nothing runs to take it
  buttons_ &= ~static_cast<unsigned>(Native(button));
  Glue().InputMouseButton(form.Handle, Native(button), false, pointer_.x, pointer_.y,
                          platform::Held{NativeModifiers(modifiers), buttons_});
  HandleMessages();
}

void Harness::Drag(TCustomForm& form, Button button, Point from, Point to, int steps, unsigned modifiers) {
  Press(form, button, from, modifiers);
  DragTo(form, to, steps, modifiers);
  Release(form, button, modifiers);
}

// A notch at a time, each handled, as a wheel clicks under a user's finger.
void Harness::Wheel(TCustomForm& form, int notches, unsigned modifiers) {
  if (!screen_) return;  // nothing runs to take it
  const float notch = notches < 0 ? -1.0f : 1.0f;
  for (int i = 0; i < std::abs(notches); ++i) {
    Glue().InputScroll(form.Handle, notch, form.Left + pointer_.x, form.Top + pointer_.y,
                       platform::Held{NativeModifiers(modifiers), buttons_});
    HandleMessages();
  }
}

void Harness::Report(TCustomForm& form, WORD virtualKey, bool down, unsigned modifiers) {
  if (!screen_) return;  // nothing runs to take it
  const auto held = std::find(keysDown_.begin(), keysDown_.end(), virtualKey);
  const bool repeat = down && held != keysDown_.end();
  if (down && !repeat) keysDown_.push_back(virtualKey);
  if (!down && held != keysDown_.end()) keysDown_.erase(held);
  Glue().InputKey(form.Handle, virtualKey, 0, down, repeat,
                  platform::Held{NativeModifiers(modifiers), buttons_});
  HandleMessages();
}

void Harness::KeyDown(TCustomForm& form, WORD virtualKey, unsigned modifiers) {
  Report(form, virtualKey, true, modifiers);
}

void Harness::KeyUp(TCustomForm& form, WORD virtualKey, unsigned modifiers) {
  Report(form, virtualKey, false, modifiers);
}

// A modifier key is reported with itself among the modifiers held while it
// is down, as the keyboard's state is when its event is read.
void Harness::Key(TCustomForm& form, WORD virtualKey, unsigned modifiers) {
  unsigned held = kNoModifier;
  for (const auto& m : kModifierKeys)
    if (modifiers & m.modifier) KeyDown(form, m.key, held |= m.modifier);
  KeyDown(form, virtualKey, modifiers);
  KeyUp(form, virtualKey, modifiers);
  for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it)
    if (modifiers & it->modifier) KeyUp(form, it->key, held &= ~it->modifier);
}

void Harness::Repaint(TCustomForm& form) {
  if (!screen_) return;  // nothing runs to take it
  Glue().InputWindowDamage(form.Handle);
  HandleMessages();
}

void Harness::AdvanceTimers(int events) {
  if (!screen_) return;
  platform::RuntimeState& rt = platform::Runtime();
  for (int round = 0; round < events; ++round)
    for (const platform::TimerSchedule::Id id : rt.TimersInDeadlineOrder()) {
      if (Application->Terminated) return;
      if (!rt.FireTimer(id)) continue;  // stopped by an earlier one's handler
      HandleMessages();
    }
}

Image Harness::Frame(const TCustomForm& form) const {
  if (!screen_ || !form.HandleAllocated()) return {};
  return screen_->Screen(form.GetHandle());
}

bool Harness::SaveFrame(const TCustomForm& form, const std::string& path, std::string* error) const {
  const Image frame = Frame(form);
  if (frame.empty()) {
    if (error) *error = path + ": no frame to save: " + NoFrame(screen_, error_, form);
    return false;
  }
  return WritePng(path, frame, error);
}

// Without a frame there is nothing to write a reference from, so the
// message does not point at SFERON_UPDATE_REFERENCE.
Comparison Harness::CompareFrame(const TCustomForm& form, const std::string& referencePath,
                                 Tolerance tolerance, const std::string& outputDir) const {
  const Image frame = Frame(form);
  if (frame.empty()) {
    Comparison none;
    none.message = referencePath + ": no frame to compare: " + NoFrame(screen_, error_, form);
    return none;
  }
  return CompareWithReference(frame, referencePath, tolerance, outputDir);
}

Difference Harness::CompareFrameDiffers(const TCustomForm& form, const Image& before,
                                        Tolerance tolerance) const {
  const Image frame = Frame(form);
  if (frame.empty()) {
    Difference none;
    none.message = "no frame to compare: " + NoFrame(screen_, error_, form);
    return none;
  }
  return CompareDiffering(frame, before, tolerance);
}

}  // namespace sferon::testing
