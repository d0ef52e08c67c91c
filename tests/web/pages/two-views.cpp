// SPDX-License-Identifier: Zlib
// Two demo views side by side on one page, each with a WebGL context of its
// own, the clock stopped.
#include "core/Runtime.h"
#include "demo/Unit1.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::Runtime().StopClock();
  try {
    Application->Initialize();
    Application->CreateForm(&Form1);
    TForm1* second = nullptr;
    Application->CreateForm(&second);
    for (TForm1* form : {Form1, second}) {
      form->ClientWidth = 435;
      form->ClientHeight = 250;
      form->Top = 0;
    }
    Form1->Left = 0;
    second->Left = 445;
    second->Show();
    Application->Run();
  } catch (Exception& exception) {
    Application->ShowException(&exception);
  }
  return 0;
}
