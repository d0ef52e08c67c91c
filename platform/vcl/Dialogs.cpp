// SPDX-License-Identifier: Zlib
#include "vcl/Dialogs.h"

#include "api/TextBox.h"
#include "api/Win32.h"
#include "vcl/Forms.h"

void ShowMessage(const AnsiString& message) {
  const TCustomForm* owner = Application ? Application->MainForm : nullptr;
  const HWND window = owner && owner->HandleAllocated() ? owner->GetHandle() : nullptr;
  platform::MessageBoxCp1250(window, message.c_str(), Application ? Application->Title.c_str() : nullptr,
                             MB_OK);
}
