// SPDX-License-Identifier: Zlib
// The form's portable half of its window, over the platform's native
// window (vcl/NativeWindow.h): its caption, whether it is shown, and the
// window's geometry model (geometry/WindowGeometry.h), owned here and
// handed to the native window when that is made. The model keeps the
// form's figures (frame, client area, borders, a client size given before
// any border was known) by its rules from what the program sets and what
// the window system reports, each read once per change, and the native
// window's own where a window manager frames it. Every message for the
// window passes here first, then goes to the form's WndProc.
#pragma once

#include <memory>
#include <optional>

#include "geometry/WindowGeometry.h"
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
  WindowFrame Frame() const;
  WindowSize ClientSize() const;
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
  // The frame and client area as the window system has them.
  struct Reading {
    Rect frame;
    Size client;
  };
  Reading Read();
  // After one of the form's figures was set: `before` is the frame then.
  void Apply(const Rect& before);
  // Reports the client size the program's change left, read once.
  void SyncClientSize();
  void TakeMadeWindow();
  void TakeSize(WPARAM kind, LPARAM size);
  void TakeMove();

  TCustomForm& form_;
  std::unique_ptr<NativeWindow> native_;
  AnsiString caption_;
  WindowGeometry geometry_;
  WPARAM sizeKind_ = SIZE_RESTORED;
  // What the window system had when the program's own size report was
  // sent: the report, which comes back from inside, is not read again.
  std::optional<Reading> reporting_;
  WindowSize reportedPixels_{0, 0};  // the client's pixels when its size was last passed on
  bool visible_ = false;
  bool hiddenBySystem_ = false;  // unmapped by the window system
  bool creating_ = false;
  bool sizeReportedWhileCreating_ = false;
};

}  // namespace platform
