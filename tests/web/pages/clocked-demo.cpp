// SPDX-License-Identifier: Zlib
// The demo at half its designed size with its clock running, the camera's
// angle readable (sferon_test_phi): its spin, as the browser's clock
// drives it.
#include "demo/Unit1.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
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
