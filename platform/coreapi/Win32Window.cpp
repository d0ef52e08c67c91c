// SPDX-License-Identifier: Zlib
// The window services of Win32.h over the current backend.
#include "api/TextBox.h"
#include "api/Win32.h"
#include "core/ModalService.h"
#include "core/Runtime.h"
#include "text/Codepage.h"

// Each window has one device context of its own for its whole life, so the
// context's handle is the window's.
HDC GetDC(HWND window) {
  return platform::Runtime().HasWindow(window) ? reinterpret_cast<HDC>(window) : nullptr;
}

int ReleaseDC(HWND window, HDC dc) {
  return window && reinterpret_cast<HWND>(dc) == window && platform::Runtime().HasWindow(window) ? 1 : 0;
}

namespace {

// The rest of the program goes on while a box is open, as under the
// original platform's modal loop (core/ModalService.h).
class ProgramWhileModal final : public platform::ModalService {
 public:
  explicit ProgramWhileModal(platform::RuntimeState& rt) : rt_(rt) {}
  platform::InputSink& Others() override { return rt_.Glue(); }
  int Serve() override { return rt_.ServeWhileModal(); }

 private:
  platform::RuntimeState& rt_;
};

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  auto& rt = platform::Runtime();
  if (owner && !rt.HasWindow(owner)) owner = nullptr;
  const std::string title = caption ? platform::Cp1250ToUtf8(caption) : rt.ProgramName();
  // The box is modal: keys and clicks that were waiting for the owner were
  // meant for a window the box now covers (ten quick F1 give one about box,
  // not ten). While it is open, the backend drops what comes in, and the
  // rest goes on.
  rt.Queue().DropInput(owner);
  ProgramWhileModal program(rt);
  return rt.TheBackend().ShowMessageBoxServing(owner, platform::Cp1250ToUtf8(text ? text : ""), title, type,
                                               program);
}

// MessageBoxA takes code page 1250 here.
int platform::MessageBoxCp1250(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
}

void PostQuitMessage(int exitCode) { platform::Runtime().Queue().PostQuit(exitCode); }

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& rt = platform::Runtime();
  if (!rt.HasWindow(window)) return FALSE;
  rt.Glue().Post(platform::QueuedMessage{window, message, wParam, lParam, rt.CurrentHeld()});
  return TRUE;
}

// The one reading of the held state as Win32's key states; the class
// library's shift state of a message is made from it.
SHORT GetKeyState(int virtualKey) {
  const platform::Held held = platform::Runtime().CurrentHeld();
  bool down = false;
  switch (virtualKey) {
    case VK_SHIFT: down = held.modifiers & platform::kModShift; break;
    case VK_CONTROL: down = held.modifiers & platform::kModCtrl; break;
    case VK_MENU: down = held.modifiers & platform::kModAlt; break;
    case VK_LBUTTON: down = held.buttons & platform::kButtonLeft; break;
    case VK_RBUTTON: down = held.buttons & platform::kButtonRight; break;
    case VK_MBUTTON: down = held.buttons & platform::kButtonMiddle; break;
    default: break;
  }
  return down ? static_cast<SHORT>(0x8000) : 0;
}
