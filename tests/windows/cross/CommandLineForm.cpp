// SPDX-License-Identifier: Zlib
// A form whose caption shows, between brackets, the command line WinMain
// got: the process's own after the program's name.
#include <string>

#include "vcl/Vcl.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  TForm* form = nullptr;
  Application->CreateForm(&form);
  form->Caption = AnsiString((std::string("Arguments [") + commandLine + "]").c_str());
  Application->Run();
  return 0;
}
