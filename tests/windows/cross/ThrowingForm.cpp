// SPDX-License-Identifier: Zlib
// A form whose key handler throws: the exception reaches WinMain's catch,
// which shows it in a box; the program then ends with 0. B first sends the
// form A's key (whose handler throws, inside the window procedure) and then
// throws an exception of its own: the first is the cause, and it is the
// one shown.
#include "vcl/Vcl.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    TForm* form = nullptr;
    Application->CreateForm(&form);
    form->Caption = "Throwing form";
    form->OnKeyDown = [form](TObject*, WORD& key, TShiftState) {
      if (key == 'B') {
        SendMessageW(form->Handle, WM_KEYDOWN, 'A', 0);
        throw Exception(CaptionFromUtf8("Drugi błąd, po pierwszym"));
      }
      throw Exception(CaptionFromUtf8("Błąd w obsłudze klawisza"));
    };
    Application->Run();
  } catch (Exception& exception) {
    Application->ShowException(&exception);
  }
  return 0;
}
