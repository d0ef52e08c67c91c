// Message boxes: SDL's own modal boxes. While one is open the owner gets no
// input: what the user typed or clicked meanwhile is dropped when the box
// closes, as for a disabled owner window.
#include <cstdio>
#include <vector>

#include "SdlBackend.h"
#include "SdlState.h"

namespace platform {
namespace {

bool IsInput(const SDL_Event& e) {
  if (e.type >= SDL_KEYDOWN && e.type <= SDL_MOUSEWHEEL) return true;
  return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE;
}

void DropInputMadeMeanwhile() {
  SDL_PumpEvents();
  std::vector<SDL_Event> keep;
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    if (!IsInput(e)) keep.push_back(e);
  if (!keep.empty()) SDL_PeepEvents(keep.data(), static_cast<int>(keep.size()), SDL_ADDEVENT, 0, 0);
}

}  // namespace

int SdlBackend::ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                               UINT style) {
  std::vector<SDL_MessageBoxButtonData> buttons;
  const UINT kind = style & MB_TYPEMASK;
  const Uint32 enter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  const Uint32 escape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  if (kind == MB_OKCANCEL) {
    buttons = {{enter, IDOK, "OK"}, {escape, IDCANCEL, "Cancel"}};
  } else if (kind == MB_YESNO) {
    buttons = {{enter, IDYES, "Yes"}, {escape, IDNO, "No"}};
  } else {
    buttons = {{enter | escape, IDOK, "OK"}};
  }
  const UINT icon = style & MB_ICONMASK;
  SDL_MessageBoxData data{};
  data.flags = icon == MB_ICONERROR     ? SDL_MESSAGEBOX_ERROR
               : icon == MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                                        : SDL_MESSAGEBOX_INFORMATION;
  SdlWindow* w = State().Find(owner);
  data.window = w ? w->window : nullptr;
  data.title = titleUtf8.c_str();
  data.message = textUtf8.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int answer = -1;
  if (SDL_ShowMessageBox(&data, &answer) != 0) {
    // No way to show it: say it where it can still be read, and go on.
    std::fprintf(stderr, "%s: %s\n", titleUtf8.c_str(), textUtf8.c_str());
    answer = buttons.front().buttonid;
  }
  DropInputMadeMeanwhile();
  if (answer < 0) answer = kind == MB_OK ? IDOK : IDCANCEL;
  return answer;
}

}  // namespace platform
