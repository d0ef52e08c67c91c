// The overlay view's program.
#include <sferon/Program.h>

#include "OverlayView.h"

static TOverlayView* OverlayView = nullptr;

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application->CreateForm(&OverlayView);
    Application->Run();
  } catch (Exception& e) {
    Application->ShowException(&e);
  }
  return 0;
}

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, WinMain); }
