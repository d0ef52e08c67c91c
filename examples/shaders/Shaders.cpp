// The shaded cube's program.
#include <sferon/Program.h>

#include "ShaderView.h"

static TShaderView* ShaderView = nullptr;

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application->CreateForm(&ShaderView);
    ShaderView->StartSpin(10, 4, 0);  // turns on until the window closes
    Application->Run();
  } catch (Exception& e) {
    Application->ShowException(&e);
  }
  return 0;
}

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, WinMain); }
