// SPDX-License-Identifier: Zlib
// The backend's message boxes: our own modal box (box/BoxWindow.h). The GL
// context that was current stays current, whatever drawing the box needed;
// where no box can be shown the text goes to standard error with the reason.
#include <cerrno>
#include <cstdio>

#include "box/BoxStyle.h"
#include "box/BoxWindow.h"
#include "core/Problems.h"
#include "sdl/SdlBackend.h"
#include "sdl/SdlDriver.h"
#include "sdl/SdlState.h"
#include "sdl/SdlTranslate.h"

namespace platform {
namespace {

// On X11 the desktop's scale; on Wayland the output's, as the owner's GL
// surface has it (a box's own window knows it only once it is shown).
double BoxScale(const SdlState& s, const SdlWindow* owner) {
  if (!VideoDriverIs("wayland")) return s.scale;
  int units = 0, pixels = 0, h = 0;
  if (!owner || owner->format == 0) return 1;
  SDL_GetWindowSize(owner->window, &units, &h);
  SDL_GL_GetDrawableSize(owner->window, &pixels, &h);
  return units > 0 && pixels > units ? static_cast<double>(pixels) / units : 1;
}

}  // namespace

int SdlBackend::ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                               UINT style) {
  const BoxStyle box = BoxStyleOf(style);
  SdlWindow* w = State().Find(owner);
  SDL_Window* glWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext glContext = SDL_GL_GetCurrentContext();
  const BoxOutcome outcome =
      RunMessageBox(w ? w->window : nullptr, textUtf8, titleUtf8, box, State().keptBox, BoxScale(State(), w));
  if (glContext && SDL_GL_GetCurrentContext() != glContext) SDL_GL_MakeCurrent(glWindow, glContext);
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
