// SPDX-License-Identifier: Zlib
#include "vcl/FormWindow.h"

#include "vcl/Forms.h"
#include "vcl/Widgetset.h"

namespace platform {

FormWindow::FormWindow(TCustomForm& form) : form_(form), native_(TheWidgetset().NewWindow(*this)) {}

FormWindow::~FormWindow() = default;

// As on the original platform, a new window gets its first size report
// while it is being made, after WM_CREATE; where the window system sent
// none, the form's own is sent.
void FormWindow::CreateHandle() {
  if (creating_ || Handle()) return;
  creating_ = true;
  sizeReportedWhileCreating_ = false;
  struct Done {
    bool& creating;
    ~Done() { creating = false; }
  } done{creating_};
  native_->Create({frame_, positionGiven_, clientWidthGiven_, clientHeightGiven_, caption_.str()});
  TakeMadeWindow();
  if (!sizeReportedWhileCreating_) native_->ReportSize(SIZE_RESTORED, client_);
}

void FormWindow::DestroyHandle() {
  native_->Destroy();
  borders_ = {0, 0};  // a form without a window is all client
  visible_ = false;
  hiddenBySystem_ = false;
}

void FormWindow::Show() {
  CreateHandle();
  native_->Show(true);
  visible_ = true;
  native_->Invalidate();
  SyncClientSize();
  // A frame fitted around a client size given grew without a size report.
  if (Showing()) {
    const WindowFrame shown = native_->Frame();
    frame_.width = shown.width;
    frame_.height = shown.height;
  }
}

void FormWindow::Hide() {
  if (!Handle()) return;
  native_->Show(false);
  visible_ = false;
}

void FormWindow::SetCaption(AnsiString caption) {
  caption_ = std::move(caption);
  if (Handle()) native_->SetTitle(caption_.str());
}

void FormWindow::SetLeft(int v) {
  positionGiven_ = true;
  SetFrame({v, frame_.top, frame_.width, frame_.height});
}
void FormWindow::SetTop(int v) {
  positionGiven_ = true;
  SetFrame({frame_.left, v, frame_.width, frame_.height});
}
void FormWindow::SetWidth(int v) {
  clientWidthGiven_ = false;
  SetFrame({frame_.left, frame_.top, v, frame_.height});
}
void FormWindow::SetHeight(int v) {
  clientHeightGiven_ = false;
  SetFrame({frame_.left, frame_.top, frame_.width, v});
}
// Not from the client area now: a minimized window has none (0 by 0), and
// one asked for 0 got 1, so the frame would come out short of its borders.
// Before the window is first framed no borders were measured: the frame is
// then the client size itself, which the window system fits its frame
// around once it knows the borders.
void FormWindow::SetClientWidth(int v) {
  clientWidthGiven_ = !BordersMeasured();
  SetFrame({frame_.left, frame_.top, v + borders_.width, frame_.height});
}
void FormWindow::SetClientHeight(int v) {
  clientHeightGiven_ = !BordersMeasured();
  SetFrame({frame_.left, frame_.top, frame_.width, v + borders_.height});
}

void FormWindow::SetFrame(const WindowFrame& frame) {
  const WindowFrame before = frame_;
  frame_ = frame;
  if (!Handle()) {
    // A size given as the client's is the client's; the frame comes round
    // it when the window is made, with what the platform knows it adds.
    const WindowSize insets = TheWidgetset().FrameInsets();
    const auto inside = [](int outer, int border) {
      if (border == 0) return outer;
      return outer > border ? outer - border : 0;
    };
    client_ = {clientWidthGiven_ ? frame.width : inside(frame.width, insets.width),
               clientHeightGiven_ ? frame.height : inside(frame.height, insets.height)};
    return;
  }
  native_->SetFrame({frame, before, borders_, clientWidthGiven_, clientHeightGiven_});
  SyncClientSize();
}

// Size changes made by the program are reported at once, as the original
// platform sends WM_SIZE from inside the call that resized the window (a
// window system that has sent it already makes this one change nothing).
void FormWindow::SyncClientSize() {
  NoteBorders();
  if (native_->Minimized()) return;
  native_->ReportSize(sizeKind_, native_->ClientSize());
}

// As the window system has them, not as the form asked: a frame asked for
// may be too small for the borders and the least client area it keeps.
void FormWindow::NoteBorders() {
  if (native_->Minimized()) return;
  const WindowSize client = native_->ClientSize();
  if (client.width <= 0 || client.height <= 0) return;  // minimized: nothing to measure by
  const WindowFrame frame = native_->Frame();
  borders_ = {frame.width - client.width, frame.height - client.height};
  if (BordersMeasured()) clientWidthGiven_ = clientHeightGiven_ = false;  // the frame is the frame now
}

// The window as it was made: its size, and its place where the form gave
// none; for WM_CREATE's handler too.
void FormWindow::TakeMadeWindow() {
  const WindowFrame made = native_->Frame();
  if (!positionGiven_) {
    frame_.left = made.left;
    frame_.top = made.top;
  }
  frame_.width = made.width;
  frame_.height = made.height;
  client_ = native_->ClientSize();
  NoteBorders();
}

// A report that changes nothing reaches nobody, but the first, while the
// window is made. A minimized window has no client area.
void FormWindow::TakeSize(WPARAM kind, LPARAM size) {
  const WindowSize client =
      kind == SIZE_MINIMIZED ? WindowSize{0, 0}
                             : WindowSize{LOWORD(static_cast<DWORD>(size)), HIWORD(static_cast<DWORD>(size))};
  const WindowSize pixels = kind == SIZE_MINIMIZED ? WindowSize{0, 0} : native_->ClientPixels();
  if (creating_)
    sizeReportedWhileCreating_ = true;
  else if (client == client_ && kind == sizeKind_ && pixels == reportedPixels_)
    return;
  NoteBorders();
  client_ = client;
  sizeKind_ = kind;
  reportedPixels_ = pixels;
  if (kind != SIZE_MINIMIZED) {
    const WindowFrame frame = native_->Frame();
    frame_.width = frame.width;
    frame_.height = frame.height;
  }
  form_.Perform(WM_SIZE, kind, size);
}

// A frame fitted around a client size given keeps the client's size and
// moves it: the frame's size is news then too. A minimized window may be
// parked far off the screen; its place is the one it comes back to.
void FormWindow::TakeMove() {
  if (sizeKind_ == SIZE_MINIMIZED || native_->Minimized()) return;
  NoteBorders();
  frame_ = native_->Frame();
}

void FormWindow::FrameChanged() {
  if (!native_->Minimized()) frame_ = native_->Frame();
}

void FormWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: TakeMadeWindow(); break;
    case WM_SIZE: TakeSize(wParam, lParam); return;
    // Shown again, it is painted afresh: nothing was drawn while it was not.
    case WM_SHOWWINDOW:
      if (wParam && hiddenBySystem_) native_->Invalidate();
      hiddenBySystem_ = !wParam;
      break;
    case WM_MOVE: TakeMove(); break;
    default: break;
  }
  form_.Perform(message, wParam, lParam);
}

}  // namespace platform
