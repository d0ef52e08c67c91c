// SPDX-License-Identifier: Zlib
#include "box/BoxWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "box/BoxFonts.h"
#include "box/BoxLayout.h"
#include "box/BoxPaint.h"
#include "box/x11/BoxX11.h"
#include "box/x11/BoxX11Image.h"
#include "geometry/Placement.h"
#include "geometry/Waits.h"
#include "posix/Signals.h"
#include "sdl/SdlDisplayLoss.h"
#include "sdl/SdlDriver.h"
#include "sdl/WindowSystem.h"

namespace platform {
namespace {

// Waking now and then costs nothing and bounds how late a quit request that
// reached another thread's signal handler is seen.
constexpr int kWaitMs = 50;
// How long a window manager may take to show the box's frame (openbox,
// fluxbox: a few milliseconds) before the box gives up asking for the focus.
constexpr int kViewableWaitMs = 1000;

Uint32 WindowIdOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
  }
}

// What the user did with keys, pointer, touch or the frame's close button.
bool IsInput(const SDL_Event& e) {
  if (e.type == SDL_KEYMAPCHANGED) return false;
  if (e.type >= SDL_KEYDOWN && e.type < SDL_MOUSEMOTION) return true;
  if (e.type >= SDL_MOUSEMOTION && e.type < SDL_JOYAXISMOTION) return true;
  if (e.type >= SDL_FINGERDOWN && e.type < SDL_CLIPBOARDUPDATE) return true;
  if (e.type >= SDL_DROPFILE && e.type < SDL_AUDIODEVICEADDED) return true;
  return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE;
}

std::optional<BoxKey> KeyOf(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return BoxKey::Enter;
    case SDLK_SPACE: return BoxKey::Space;
    case SDLK_ESCAPE: return BoxKey::Escape;
    case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? BoxKey::Previous : BoxKey::Next;
    case SDLK_RIGHT: return BoxKey::Next;
    case SDLK_LEFT: return BoxKey::Previous;
    default: return std::nullopt;
  }
}

// The keys that KeyOf knows.
const std::vector<SDL_Keycode> kBoxKeys = {SDLK_RETURN, SDLK_RETURN2, SDLK_KP_ENTER, SDLK_SPACE,
                                           SDLK_ESCAPE, SDLK_TAB,     SDLK_LEFT,     SDLK_RIGHT};

bool Holds(const std::vector<SDL_Keycode>& keys, SDL_Keycode k) {
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}

bool OnScreen(SDL_Window* w) {
  const Uint32 flags = w ? SDL_GetWindowFlags(w) : 0;
  return (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED);
}

SDL_Rect UsableArea(SDL_Window* owner) {
  const int display = owner ? std::max(0, SDL_GetWindowDisplayIndex(owner)) : 0;
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0)
    area = {0, 0, 0, 0};
  return area;
}

// The owner's outer frame: on X11 as the server and the window manager
// tell (SDL's idea of a window's place may lag behind a move).
SDL_Rect OuterFrameOf(const BoxOwner& owner) {
  SDL_Rect frame{0, 0, 0, 0};
  if (X11OuterFrame(owner.x11, frame)) return frame;
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(owner.window, &frame.x, &frame.y);
  SDL_GetWindowSize(owner.window, &frame.w, &frame.h);
  if (SDL_GetWindowBordersSize(owner.window, &top, &left, &bottom, &right) != 0)
    top = left = bottom = right = 0;
  return {frame.x - left, frame.y - top, frame.w + left + right, frame.h + top + bottom};
}

Rect RectOf(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

// The top left corner of the box's frame, `width` by `height`: over the
// middle of the owner's frame while it is on the screen, else the middle of
// the screen; inside the usable area either way, buttons and all.
SDL_Point Placement(const BoxOwner& owner, int width, int height, const SDL_Rect& area) {
  std::optional<Rect> ownerFrame;
  if (OnScreen(owner.window)) ownerFrame = RectOf(OuterFrameOf(owner));
  const Point p = CentreBox({width, height}, ownerFrame, RectOf(area));
  return {p.x, p.y};
}

class Box {
 public:
  Box(const BoxOwner& owner, const BoxStyle& style, KeptBoxWindow& kept, double scale,
      const BoxServing* serving)
      : owner_(owner), style_(style), keptWindow_(kept), scale_(scale), serving_(serving) {
    look_.focused = style.defaultButton;
    // SDL's windows are sized in logical units where the window system
    // scales (Wayland's compositor); elsewhere in device pixels.
    if (TheWindowSystem().ScalesWindowsItself()) unit_ = scale;
  }
  ~Box() {
    Close();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
  }
  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;

  bool Open(const std::string& text, const std::string& title, std::string& why);
  void Run(BoxOutcome& outcome);
  void Close();
  // Before Close: reads what came in while it was open, keeping what the
  // program's loop should still see and dropping the rest. Input made once
  // the box is gone from the screen is the program's again. A quit request
  // among it sets `quit`.
  void SortOutWhatCame(bool& quit);
  // After Close: puts back what was kept, and the quit request if one came.
  void HandBackEvents(bool quit);

 private:
  void Paint() { PaintBox(canvas_, layout_, style_, fonts_, look_); }
  void Present();
  void OnBoxEvent(const SDL_Event& e, int& answer);
  int PressedUnder(int x, int y) const;
  bool IsOwnersExpose(const SDL_Event& e) const {
    return owner_.window && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED &&
           e.window.windowID == SDL_GetWindowID(owner_.window);
  }
  // Where its frame goes once the window manager has said how big it is.
  void PlaceFrame(const FrameExtents& e);
  // A manager that told the frame only later than the box waited (loaded),
  // or framed it otherwise than it answered beforehand (fluxbox, just
  // started, before it has read its style): SDL reads each change of the
  // frame's edges, and the box is centred again for them.
  void PlaceAgainForNewEdges();
  // SDL's window units to the layout's pixels.
  int Px(int units) const { return static_cast<int>(units * unit_); }
  // SDL's window surface has the window's size in its units: at a scale on
  // Wayland a renderer draws the box with the window's own pixels instead.
  bool DrawsThroughRenderer() const { return unit_ != 1; }

  const BoxOwner owner_;
  const BoxStyle& style_;
  KeptBoxWindow& keptWindow_;
  double scale_ = 1;
  const BoxServing* serving_;  // null: the program waits for the box
  double unit_ = 1;            // layout pixels per unit of SDL's window sizes and positions
  BoxFonts fonts_;
  BoxLayout layout_;
  BoxLook look_;
  SDL_Window* window_ = nullptr;
  WindowHandles handles_;  // window_'s, looked up once it is made or taken
  Uint32 windowId_ = 0;
  SDL_Surface* canvas_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  FocusBefore focusBefore_;
  OwnerPicture ownerPicture_;
  // Where SDL's window surface cannot take the screen's pixels.
  X11BoxImage x11Image_;
  int held_ = -1;  // the button the left button went down on
  // Keys already down when the box opened: a box answers only keys pressed
  // while it is open, so that a key held down (and its repeats) answers one
  // box, not the next ones too. A key leaves once it is let go.
  std::vector<SDL_Keycode> heldAtOpen_;
  std::vector<SDL_Event> kept_;
  FrameExtents placedFor_;  // the edges its frame was last centred for
};

bool Box::Open(const std::string& text, const std::string& title, std::string& why) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (ShowsNothing(driver)) {
    why = std::string("no display to show it on: SDL's ") + (driver ? driver : "no") + " video driver";
    return false;
  }
  if (!fonts_.Open(why, scale_)) return false;
  const SDL_Rect area = UsableArea(owner_.window);
  layout_ = LayOutBoxWithFonts(text, style_, fonts_, Px(area.w), Px(area.h), scale_);
  const int width = static_cast<int>(std::lround(layout_.width / unit_));
  const int height = static_cast<int>(std::lround(layout_.height / unit_));

  // A window surface is drawn by the CPU.
  TheWindowSystem().BeforeCpuDrawnWindow();
  const SDL_Point at = Placement(owner_, width, height, area);
  const bool keptWindowTaken = keptWindow_.window != nullptr;
  if (keptWindowTaken) {
    std::swap(window_, keptWindow_.window);
    SDL_SetWindowSize(window_, width, height);
  } else {
    const Uint32 flags =
        SDL_WINDOW_HIDDEN | (DrawsThroughRenderer() ? SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI : 0);
    window_ = SDL_CreateWindow(TheWindowSystem().TitleForSdl(title), at.x, at.y, width, height, flags);
  }
  if (!window_) {
    why = std::string("cannot make its window: ") + SDL_GetError();
    return false;
  }
  windowId_ = SDL_GetWindowID(window_);
  // The box's window is its own, not the backend's: its handles are looked
  // up here, once.
  handles_ = TheWindowSystem().HandlesOf(window_);
  // A window made now was given its title as it was made (on X11 by
  // MarkAsDialog, below); a kept one had the last box's. Only Wayland keeps
  // one (ReleaseDecorations).
  if (keptWindowTaken) TheWindowSystem().SetTitle(window_, handles_, title);
  heldAtOpen_ = KeysHeld(handles_.x11, kBoxKeys);
  // Wayland knows a window's parent only once it is shown.
  const bool modal = owner_.window && SDL_SetWindowModalFor(window_, owner_.window) == 0;
  MarkAsDialog(handles_.x11, title.c_str());
  // Its frame is centred, so its size is asked before the box is shown (as
  // a dialog's, which may differ from other windows'), else learnt after.
  FrameExtents borders;
  const bool bordersKnown =
      RequestX11FrameExtents(handles_.x11) && AwaitX11FrameExtents(handles_.x11, kFrameAnswerMs, borders);
  if (bordersKnown) PlaceFrame(borders);
  canvas_ = SDL_CreateRGBSurfaceWithFormat(0, layout_.width, layout_.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (canvas_ && DrawsThroughRenderer()) {
    renderer_ = SDL_GetRenderer(window_);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    texture_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             layout_.width, layout_.height)
                         : nullptr;
  }
  const bool drawable =
      DrawsThroughRenderer()
          ? texture_ != nullptr
          : SDL_GetWindowSurface(window_) || x11Image_.Open(handles_.x11, layout_.width, layout_.height);
  if (!canvas_ || !drawable) {
    why = std::string("cannot draw on its window: ") + SDL_GetError();
    return false;
  }
  Paint();
  focusBefore_ = FocusBeforeBox(handles_.x11);
  if (OnScreen(owner_.window) && !serving_) ownerPicture_.Take(owner_.x11);
  MapX11WindowWithin(handles_.x11, kMapAnswerMs);
  {
    // On Wayland SDL waits here for the box's first configure, for good if
    // the compositor has gone meanwhile.
    const WaylandLossWatch watch(handles_.wayland);
    SDL_ShowWindow(window_);
  }
  if (owner_.window && !modal) SDL_SetWindowModalFor(window_, owner_.window);
  SDL_RaiseWindow(window_);
  // Drawn at once: until then it shows what was under it.
  Present();
  // A manager that said nothing beforehand has framed it by now (SDL waited
  // for the map): its frame is measured (ctwm, twm say nothing, dwm gives an
  // X border), or else told a moment later (one that is still making it).
  if (!bordersKnown &&
      ((MeasureX11Frame(handles_.x11, borders) && !borders.Empty()) ||
       (X11Framed(handles_.x11) && AwaitX11FrameExtents(handles_.x11, kFrameAnswerMs, borders))))
    PlaceFrame(borders);
  // A window manager gives focus on request (the raise asks for it); without
  // one SDL sets it on showing, but only when it sees no manager, so ask
  // once more in case a manager is announced but not there.
  TakeFocus(window_, handles_.x11, kViewableWaitMs);
  return true;
}

void Box::PlaceFrame(const FrameExtents& e) {
  placedFor_ = e;
  const SDL_Point at = Placement(owner_, layout_.width + e.left + e.right, layout_.height + e.top + e.bottom,
                                 UsableArea(owner_.window));
  MoveX11Frame(handles_.x11, at.x, at.y, e, kFrameAnswerMs);
}

void Box::PlaceAgainForNewEdges() {
  FrameExtents e;
  if (FrameEdgesReadBySdl(window_, e) && e != placedFor_) PlaceFrame(e);
}

void Box::Present() {
  if (DrawsThroughRenderer()) {
    SDL_UpdateTexture(texture_, nullptr, canvas_->pixels, canvas_->pitch);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return;
  }
  if (x11Image_.IsOpen()) {
    x11Image_.Present(canvas_);
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (surface->w > canvas_->w || surface->h > canvas_->h)
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 240, 240, 240));
  SDL_BlitSurface(canvas_, nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window_);
}

int Box::PressedUnder(int x, int y) const {
  if (held_ < 0 || !layout_.buttons[static_cast<size_t>(held_)].Contains(x, y)) return -1;
  return held_;
}

void Box::OnBoxEvent(const SDL_Event& e, int& answer) {
  const BoxLook before = look_;
  switch (e.type) {
    case SDL_KEYUP:
      heldAtOpen_.erase(std::remove(heldAtOpen_.begin(), heldAtOpen_.end(), e.key.keysym.sym),
                        heldAtOpen_.end());
      break;
    case SDL_KEYDOWN:
      if (Holds(heldAtOpen_, e.key.keysym.sym)) break;
      if (const auto key = KeyOf(e.key.keysym)) {
        const bool moves = *key == BoxKey::Next || *key == BoxKey::Previous;
        // A held key's repeats must not answer the next box too.
        if (moves || !e.key.repeat) answer = AnswerForKey(style_, *key, look_.focused);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      held_ = -1;
      for (size_t i = 0; i < layout_.buttons.size(); ++i)
        if (layout_.buttons[i].Contains(Px(e.button.x), Px(e.button.y))) held_ = static_cast<int>(i);
      look_.pressed = held_;
      break;
    case SDL_MOUSEMOTION: look_.pressed = PressedUnder(Px(e.motion.x), Px(e.motion.y)); break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      if (const int under = PressedUnder(Px(e.button.x), Px(e.button.y)); under >= 0)
        answer = style_.buttons[static_cast<size_t>(under)].answer;
      held_ = look_.pressed = -1;
      break;
    case SDL_WINDOWEVENT:
      // Any other change draws it again: a Wayland compositor shows nothing
      // of what came before it had placed and activated the window.
      if (e.window.event == SDL_WINDOWEVENT_CLOSE)
        answer = AnswerForKey(style_, BoxKey::Close, look_.focused);
      else
        Present();
      break;
    default: break;
  }
  if (look_.focused != before.focused || look_.pressed != before.pressed) {
    Paint();
    Present();
  }
}

// Not SDL_WaitEvent: while waiting, SDL wakes itself by sending a message to
// its newest window, the box, over a second connection. Should the server
// take that after the box's window is gone, the error waits on that
// connection until SDL closes it at exit, with Xlib's default handler back
// in place, which ends the program with 1.
void Box::Run(BoxOutcome& outcome) {
  SDL_Event e;
  while (outcome.answer == 0) {
    EndIfWaylandConnectionLost(handles_.wayland);  // before SDL reads (SdlDisplayLoss.h)
    SDL_PumpEvents();
    PlaceAgainForNewEdges();
    // Its release may have gone to another window.
    if (!heldAtOpen_.empty()) heldAtOpen_ = KeysHeld(handles_.x11, heldAtOpen_);
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
      const int next = serving_ ? serving_->serve() : -1;
      WaitForDisplay(handles_.x11, next >= 0 && next < kWaitMs ? next : kWaitMs);
    } else if (e.type == SDL_QUIT) {
      QuitRequestTaken();
      TheWindowSystem().QuitRequested(handles_);
      outcome.quit = true;
      size_t focused = look_.focused;
      outcome.answer = AnswerForKey(style_, BoxKey::Escape, focused);
    } else if (WindowIdOf(e) == windowId_) {
      OnBoxEvent(e, outcome.answer);
    } else if (!IsInput(e) && serving_) {
      serving_->others(e);  // the program draws it anew at once
    } else if (!IsInput(e)) {
      if (IsOwnersExpose(e)) ownerPicture_.ShowAgain();
      kept_.push_back(e);  // the program draws it anew once the box is gone
    }
  }
}

void Box::Close() {
  if (!window_) return;
  const bool activateOwner = GiveFocusBack(handles_.x11, owner_.window, owner_.x11, focusBefore_);
  // On Wayland a window that is only hidden keeps the keyboard from its
  // owner (weston), and one SDL destroys with its libdecor frame still
  // there is unsafe: the frame goes first. Where it cannot, the window is
  // hidden and kept for the next box (see KeptBoxWindow).
  SDL_HideWindow(window_);
  if (!TheWindowSystem().ReleaseDecorations(window_) && !keptWindow_.window) {
    keptWindow_.window = window_;
  } else {
    SDL_DestroyWindow(window_);
  }
  window_ = nullptr;
  handles_ = {};
  if (activateOwner) ActivateOwner(owner_.x11);
}

void Box::SortOutWhatCame(bool& quit) {
  EndIfWaylandConnectionLost(handles_.wayland);
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (e.type == SDL_QUIT) {
      QuitRequestTaken();
      quit = true;  // put back once, below
    } else if (!IsInput(e) && WindowIdOf(e) != windowId_)
      kept_.push_back(e);
  }
}

void Box::HandBackEvents(bool quit) {
  if (quit) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    q.quit.timestamp = SDL_GetTicks();
    kept_.push_back(q);
  }
  if (!kept_.empty()) SDL_PeepEvents(kept_.data(), static_cast<int>(kept_.size()), SDL_ADDEVENT, 0, 0);
  kept_.clear();
}

}  // namespace

void KeptBoxWindow::Destroy() {
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
}

BoxOutcome RunMessageBox(const BoxOwner& owner, const std::string& textUtf8, const std::string& titleUtf8,
                         const BoxStyle& style, KeptBoxWindow& kept, double scale,
                         const BoxServing* serving) {
  BoxOutcome outcome;
  Box box(owner, style, kept, scale, serving);
  if (!box.Open(textUtf8, titleUtf8, outcome.failure)) return outcome;
  box.Run(outcome);
  box.SortOutWhatCame(outcome.quit);
  box.Close();
  box.HandBackEvents(outcome.quit);
  return outcome;
}

}  // namespace platform
