// SPDX-License-Identifier: Zlib
// The backend's message boxes: our own modal box (box/BoxWindow.h). The GL
// context that was current stays current, whatever drawing the box needed;
// where no box can be shown the text goes to standard error with the reason.
#include <cerrno>
#include <cstdio>

#include "box/BoxStyle.h"
#include "box/BoxWindow.h"
#include "core/ModalService.h"
#include "core/Problems.h"
#include "sdl/SdlBackend.h"
#include "sdl/SdlDriver.h"
#include "sdl/SdlState.h"
#include "sdl/SdlTranslate.h"
#include "sdl/WindowSystem.h"

namespace platform {
namespace {

// The desktop's scale (X11); where the window system scales windows itself
// (Wayland), the output's, as the owner's GL surface has it (a box's own
// window knows it only once it is shown).
double BoxScale(const SdlState& s, const SdlWindow* owner) {
  if (!TheWindowSystem().ScalesWindowsItself()) return s.scale;
  int units = 0, pixels = 0, h = 0;
  if (!owner || owner->format == 0) return 1;
  SDL_GetWindowSize(owner->window, &units, &h);
  SDL_GL_GetDrawableSize(owner->window, &pixels, &h);
  return units > 0 && pixels > units ? static_cast<double>(pixels) / units : 1;
}

// On Wayland SDL draws the box's window through a GL renderer with a
// context of its own, which it makes current for its calls. The program
// made its own context current once and draws with whichever is current: so
// its own is made current again before each of its turns while the box is
// open, and once the box is gone. Else its drawing went into the renderer's
// context, whose state SDL keeps a copy of (the next box was drawn black),
// and its swaps failed (its window was not drawn anew). True when the
// program has a context current.
bool PutBackProgramsContext(SdlState& s) {
  if (!s.gl || s.glAbandoned || !s.currentContext) return false;
  SdlWindow* w = s.Find(s.currentWindow);
  const auto it = s.contexts.find(s.currentContext);
  if (!w || it == s.contexts.end()) return false;
  if (s.gl->CurrentWindow() != w->window) s.gl->MakeCurrent(w->window, it->second.context);
  return true;
}

}  // namespace

int SdlBackend::ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                               UINT style) {
  return ShowBox(owner, textUtf8, titleUtf8, style, nullptr);
}

int SdlBackend::ShowMessageBoxServing(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                                      UINT style, ModalService& program) {
  return ShowBox(owner, textUtf8, titleUtf8, style, &program);
}

int SdlBackend::ShowBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8, UINT style,
                        ModalService* program) {
  const BoxStyle box = BoxStyleOf(style);
  SdlWindow* w = State().Find(owner);
  SDL_Window* glWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext glContext = SDL_GL_GetCurrentContext();
  // The other windows' events, other than input, are the program's as they
  // come, translated as the backend's loop would; it handles them, and its
  // timers, between the box's events.
  BoxServing serving;
  if (program) {
    serving.others = [this, program](const SDL_Event& e) {
      PutBackProgramsContext(State());
      TranslateEvent(e, static_cast<Uint16>(SDL_GetModState()), State().translator, State(),
                     program->Others());
    };
    serving.serve = [this, program] {
      PutBackProgramsContext(State());
      return program->Serve();
    };
  }
  const BoxOwner boxOwner = w ? BoxOwner{w->window, w->handles.x11} : BoxOwner{};
  const BoxOutcome outcome = RunMessageBox(boxOwner, textUtf8, titleUtf8, box, State().keptBox,
                                           BoxScale(State(), w), serving.serve ? &serving : nullptr);
  if (!PutBackProgramsContext(State()) && glContext && SDL_GL_GetCurrentContext() != glContext)
    SDL_GL_MakeCurrent(glWindow, glContext);
  // The box dropped the owner's button releases along with its other input,
  // so the buttons the translation counts as held are SDL's word now.
  State().translator.buttons = ButtonsFromSdlState(SDL_GetMouseState(nullptr, nullptr));
  if (outcome.answer != 0) return outcome.answer;
  // Said where it can still be read; the program goes on as if OK (or Yes)
  // had been chosen.
  SayProblem("cannot show a message box (" + outcome.failure + "): " + titleUtf8 + ": " + textUtf8);
  return box.buttons[box.defaultButton].answer;
}

}  // namespace platform
