// SPDX-License-Identifier: Zlib
// A main form and a second one. The second, closed as by its close button
// (WM_CLOSE), is hidden, not destroyed: a key in the main form shows it
// again. Closing the main form ends the program with 0.
#include "vcl/Vcl.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  TForm* main = nullptr;
  Application->CreateForm(&main);
  main->Caption = "Main form";
  auto* second = new TForm(Application);
  second->Caption = "Second form";
  main->OnKeyDown = [second](TObject*, WORD&, TShiftState) { second->Show(); };
  second->Show();
  Application->Run();
  return 0;
}
