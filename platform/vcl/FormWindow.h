// SPDX-License-Identifier: Zlib
// The form's portable half of its window: the figures the form answers
// with (its frame, its client area, the borders between them, whether a
// client size was given before any border was known, how the window was
// last sized, whether it is shown) and the rules that keep them, over the
// platform's native window (vcl/NativeWindow.h). Every message for the
// window passes here first, then goes to the form's WndProc.
#pragma once

#include <memory>

#include "vcl/NativeWindow.h"
#include "vcl/SysUtils.h"

class TCustomForm;

namespace platform {

class FormWindow final : public NativeWindowEvents {
 public:
  explicit FormWindow(TCustomForm& form);
  ~FormWindow();

  HWND Handle() const { return native_->Handle(); }
  // Makes the native window (hidden) unless it exists or is being made.
  void CreateHandle();
  void DestroyHandle();
  void Show();
  void Hide();

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(AnsiString caption);
  const WindowFrame& Frame() const { return frame_; }
  WindowSize ClientSize() const { return client_; }
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  void SetClientWidth(int v);
  void SetClientHeight(int v);
  bool Visible() const { return visible_; }
  bool Showing() const { return !hiddenBySystem_ && sizeKind_ != SIZE_MINIMIZED; }

  // Keeps the figures up to date with what the message says, then hands it
  // to the form.
  void Receive(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FrameChanged() override;

 private:
  bool BordersMeasured() const { return borders_.width != 0 || borders_.height != 0; }
  void SetFrame(const WindowFrame& frame);
  void SyncClientSize();
  void NoteBorders();
  void TakeMadeWindow();
  void TakeSize(WPARAM kind, LPARAM size);
  void TakeMove();

  TCustomForm& form_;
  std::unique_ptr<NativeWindow> native_;
  AnsiString caption_;
  WindowFrame frame_{0, 0, 640, 480};
  bool positionGiven_ = false;  // Left or Top was set
  WindowSize client_{640, 480};
  // The frame minus the client area, as last measured while the window had
  // one: what a client size set becomes a frame with, also while minimized.
  WindowSize borders_{0, 0};
  // ClientWidth or ClientHeight was set while no borders were measured: that
  // size of the frame is the client's, until the window system frames it.
  bool clientWidthGiven_ = false;
  bool clientHeightGiven_ = false;
  WPARAM sizeKind_ = SIZE_RESTORED;
  WindowSize reportedPixels_{0, 0};  // the client's pixels when its size was last passed on
  bool visible_ = false;
  bool hiddenBySystem_ = false;  // unmapped by the window system
  bool creating_ = false;
  bool sizeReportedWhileCreating_ = false;
};

}  // namespace platform
