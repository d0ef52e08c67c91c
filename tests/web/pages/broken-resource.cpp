// SPDX-License-Identifier: Zlib
// A form whose resource text is cut off inside a string: the reader's
// error comes out of the form's constructor to WinMain's catch, which
// shows it in a box; the program then ends with 0.
#include "vcl/Vcl.h"

namespace {

class TBrokenForm : public TForm {
 public:
  explicit TBrokenForm(TComponent* owner) : TForm(owner, Class()) {}
  static const sferon::FormClass& Class() {
    static const sferon::FormClass cls("TBrokenForm", nullptr,
                                       "object Broken: TBrokenForm\n  Left = 8\n  Caption = 'cut off\nend\n");
    return cls;
  }
};

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    TBrokenForm* form = nullptr;
    Application->CreateForm(&form);
    Application->Run();
  } catch (Exception& exception) {
    Application->ShowException(&exception);
  }
  return 0;
}
