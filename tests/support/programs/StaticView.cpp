// SPDX-License-Identifier: Zlib
// A view of one's own that does not animate: sized in its constructor, a
// plain background and nothing turning, so that what the first frame shows
// stays on the screen. The end-to-end tests look for its background.
#include "vcl/Program.h"
#include "view/Sferon.h"

namespace {

class TStaticView : public TSferon {
 public:
  explicit TStaticView(TComponent* Owner) : TSferon(Owner) {
    Caption = "Static view";
    Width = 870;
    Height = 500;
    KolorTla = RGB(32, 96, 160);  // a blue no desktop of the tests shows
    ShowAxes = false;
  }

 protected:
  void DrawScene() override {}
};

TStaticView* View = nullptr;

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application->CreateForm(&View);
    Application->Run();
  } catch (Exception& e) {
    Application->ShowException(&e);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, WinMain); }
