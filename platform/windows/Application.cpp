// SPDX-License-Identifier: Zlib
// The application object on Win32: the thread's message loop (GetMessageW,
// TranslateMessage, DispatchMessageW; the window procedure then gives each
// message to its form, whose WndProc runs the class library's processing
// first).
//
// Implemented: the constructor (Title: the program's file name without
// ".exe"), the destructor, HandleMessage, ProcessMessages.
// Not implemented: accelerators, dialog navigation (IsDialogMessage), idle
// events.
#include "api/Win32.h"
#include "vcl/Forms.h"
#include "windows/KeptException.h"
#include "windows/WideText.h"

namespace {

std::string ProgramTitle() {
  wchar_t path[MAX_PATH] = L"";
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, n);
  const auto slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const auto dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos && dot > 0) name.erase(dot);
  return platform::windows::Cp1250FromWide(name);
}

// Whether the loop goes on after this message.
bool Dispatch(TApplication& app, const MSG& m) {
  if (m.message == WM_QUIT) {
    app.Terminated = true;
    return false;
  }
  TranslateMessage(&m);
  DispatchMessageW(&m);
  platform::windows::RethrowKeptException();
  return true;
}

}  // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner) { Title = ProgramTitle(); }

TApplication::~TApplication() {
  // Forms go first, while the application they report to still exists.
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::HandleMessage() {
  MSG m;
  // 0 is WM_QUIT; -1 an error, after which no message will come.
  const BOOL got = GetMessageW(&m, nullptr, 0, 0);
  if (got <= 0) {
    Terminated = true;
    return;
  }
  Dispatch(*this, m);
}

void TApplication::ProcessMessages() {
  MSG m;
  while (!Terminated && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
    if (!Dispatch(*this, m)) break;
}
