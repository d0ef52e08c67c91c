// SPDX-License-Identifier: Zlib
// Message boxes on Windows: the system's own, with the program's code page
// 1250 texts converted for MessageBoxW (see api/TextBox.h for why not
// MessageBoxA). ShowMessage and TApplication::ShowException reach it.
#include "api/TextBox.h"
#include "api/Win32.h"
#include "windows/WideText.h"

int platform::MessageBoxCp1250(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::wstring wideText = platform::windows::WideFromCp1250(text ? text : "");
  const std::wstring wideCaption = platform::windows::WideFromCp1250(caption ? caption : "");
  // A null caption is the system's "Error", as for MessageBoxA.
  return MessageBoxW(owner, wideText.c_str(), caption ? wideCaption.c_str() : nullptr, type);
}
