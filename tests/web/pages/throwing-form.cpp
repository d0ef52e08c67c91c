// SPDX-License-Identifier: Zlib
// A form whose key handler throws: the exception reaches WinMain's catch,
// which shows it in a box; the program then ends with 0.
#include "vcl/Vcl.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    TForm* form = nullptr;
    Application->CreateForm(&form);
    form->Caption = "Throwing form";
    form->OnKeyDown = [](TObject*, WORD&, TShiftState) {
      throw Exception(CaptionFromUtf8("Błąd w obsłudze klawisza"));
    };
    Application->Run();
  } catch (Exception& exception) {
    Application->ShowException(&exception);
  }
  return 0;
}
