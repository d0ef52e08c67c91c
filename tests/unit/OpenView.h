// SPDX-License-Identifier: Zlib
// A view of one's own with nothing in its scene and its state in reach, on
// the headless backend (NullFixture.h): for the view's rules that no picture
// shows. Input goes straight into its WndProc, as the loop would hand it on.
#pragma once

#include <cstdint>
#include <string>

#include "NullFixture.h"
#include "view/Sferon.h"

class TOpenView : public TSferon {
 public:
  explicit TOpenView(TComponent* owner) : TSferon(owner) {}

  using TSferon::FDragPhi;
  using TSferon::FDragTheta;
  using TSferon::FPhi;
  using TSferon::FSpinPhi;
  using TSferon::FSpinTheta;
  using TSferon::FSpinTimer;
  using TSferon::FTheta;
  using TSferon::SpinTimerTimer;

  std::string CaptionText() { return Caption.operator AnsiString().str(); }

  void Press(UINT message, int x, int y) {
    Perform(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, sferon::PositionLParam(x, y));
  }
  void Move(WPARAM keys, int x, int y) { Perform(WM_MOUSEMOVE, keys, sferon::PositionLParam(x, y)); }
  void Release(UINT message) { Perform(message, 0, 0); }
  void Wheel(int delta) {
    Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<std::int16_t>(delta))), 0);
  }

 protected:
  void DrawScene() override {}
};
