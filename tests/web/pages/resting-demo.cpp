// SPDX-License-Identifier: Zlib
// The demo at half its designed size (435 x 250, as its reference frames
// are drawn), its clock stopped: its spin and animation move only when a
// test moves time on (sferon_test_advance_timers).
#include "core/Runtime.h"
#include "demo/Unit1.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::Runtime().StopClock();
  try {
    Application->Initialize();
    Application->CreateForm(&Form1);
    Form1->ClientWidth = 435;
    Form1->ClientHeight = 250;
    Application->Run();
  } catch (Exception& exception) {
    Application->ShowException(&exception);
  }
  return 0;
}
