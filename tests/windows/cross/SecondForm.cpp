// SPDX-License-Identifier: Zlib
// A main form and a second one. The second, closed as by its close button
// (WM_CLOSE), is hidden, not destroyed: a key in the main form shows it
// again. Q ends the program as a Win32 program may, with PostQuitMessage;
// it then ends with 0.
#include "vcl/Vcl.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  TForm* main = nullptr;
  Application->CreateForm(&main);
  main->Caption = "Main form";
  auto* second = new TForm(Application);
  second->Caption = "Second form";
  main->OnKeyDown = [second](TObject*, WORD& key, TShiftState) {
    if (key == 'Q')
      PostQuitMessage(0);
    else
      second->Show();
  };
  second->Show();
  Application->Run();
  return 0;
}
