// SPDX-License-Identifier: Zlib
// A form told by WM_DPICHANGED that its window is now on a screen of twice
// the density, as Windows tells it when the window is moved to another
// monitor (Wine has one density for all): a key sends it the message with
// the frame the system would suggest, a client area twice as large; a
// second key then sets its client width. The caption tells the form's own
// idea of its client size after each.
#include <string>

#include "vcl/Vcl.h"

namespace {

void Report(TForm* form, const char* when) {
  form->Caption = AnsiString(
      (std::string(when) + " " + std::to_string(form->ClientWidth) + "x" + std::to_string(form->ClientHeight))
          .c_str());
}

// The frame round a client area of twice the pixels. Its borders are the
// ones the window has: Wine draws them at one size whatever it is told.
void MoveToTwiceTheDensity(TForm* form) {
  RECT frame{0, 0, 0, 0}, client{0, 0, 0, 0};
  GetWindowRect(form->Handle, &frame);
  GetClientRect(form->Handle, &client);
  const RECT suggested{frame.left, frame.top, frame.right + (client.right - client.left),
                       frame.bottom + (client.bottom - client.top)};
  SendMessageW(form->Handle, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
}

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  TForm* form = nullptr;
  Application->CreateForm(&form);
  form->ClientWidth = 400;
  form->ClientHeight = 300;
  Report(form, "Before");
  int keys = 0;
  form->OnKeyDown = [form, &keys](TObject*, WORD&, TShiftState) {
    if (++keys == 1) {
      MoveToTwiceTheDensity(form);
      Report(form, "Moved");
    } else if (keys == 2) {
      form->ClientWidth = 300;
      Report(form, "Narrowed");
    }
  };
  Application->Run();
  return 0;
}
