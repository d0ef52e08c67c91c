// SPDX-License-Identifier: Zlib
#include "vcl/FormWindow.h"

#include "vcl/Forms.h"
#include "vcl/Widgetset.h"

namespace platform {

FormWindow::FormWindow(TCustomForm& form) : form_(form), native_(TheWidgetset().NewWindow(*this)) {}

FormWindow::~FormWindow() = default;

namespace {

Rect RectOf(const WindowFrame& f) { return {f.left, f.top, f.width, f.height}; }
Size SizeOf(WindowSize s) { return {s.width, s.height}; }
WindowFrame FrameOf(const Rect& r) { return {r.left, r.top, r.width, r.height}; }
WindowSize WindowSizeOf(Size s) { return {s.width, s.height}; }

WindowState StateOf(WPARAM kind) {
  switch (kind) {
    case SIZE_MINIMIZED: return WindowState::Minimized;
    case SIZE_MAXIMIZED: return WindowState::Maximized;
    default: return WindowState::Restored;
  }
}

}  // namespace

WindowFrame FormWindow::Frame() const { return FrameOf(geometry_.Form().Frame()); }
WindowSize FormWindow::ClientSize() const { return WindowSizeOf(geometry_.Form().Client()); }

FormWindow::Reading FormWindow::Read() { return {RectOf(native_->Frame()), SizeOf(native_->ClientSize())}; }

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
  geometry_.StartNativeWindow();
  native_->Create({geometry_, caption_.str()});
  TakeMadeWindow();
  if (!sizeReportedWhileCreating_) native_->ReportSize(SIZE_RESTORED, ClientSize());
}

void FormWindow::DestroyHandle() {
  native_->Destroy();
  geometry_.WindowGone();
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
  if (Showing()) geometry_.Form().Shown(RectOf(native_->Frame()));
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
  const Rect before = geometry_.Form().Frame();
  geometry_.Form().SetLeft(v);
  Apply(before);
}
void FormWindow::SetTop(int v) {
  const Rect before = geometry_.Form().Frame();
  geometry_.Form().SetTop(v);
  Apply(before);
}
void FormWindow::SetWidth(int v) {
  const Rect before = geometry_.Form().Frame();
  geometry_.Form().SetWidth(v);
  Apply(before);
}
void FormWindow::SetHeight(int v) {
  const Rect before = geometry_.Form().Frame();
  geometry_.Form().SetHeight(v);
  Apply(before);
}
void FormWindow::SetClientWidth(int v) {
  const Rect before = geometry_.Form().Frame();
  geometry_.Form().SetClientWidth(v);
  Apply(before);
}
void FormWindow::SetClientHeight(int v) {
  const Rect before = geometry_.Form().Frame();
  geometry_.Form().SetClientHeight(v);
  Apply(before);
}

// Without a window, the client area is what the frame holds with what the
// platform knows it adds; the frame comes round it when the window is made.
void FormWindow::Apply(const Rect& before) {
  if (!Handle()) {
    geometry_.Form().HoldWithoutWindow(SizeOf(TheWidgetset().FrameInsets()));
    return;
  }
  native_->SetFrame(FrameOf(before));
  SyncClientSize();
}

// Size changes made by the program are reported at once, as the original
// platform sends WM_SIZE from inside the call that resized the window (a
// window system that has sent it already makes this one change nothing).
// The borders are measured as the window system has them, not as the form
// asked: a frame asked for may be too small for the borders and the least
// client area it keeps.
void FormWindow::SyncClientSize() {
  if (native_->Minimized()) return;
  const Reading now = Read();
  geometry_.Form().Measured(now.frame, now.client);
  reporting_ = now;
  struct Done {
    std::optional<Reading>& reporting;
    ~Done() { reporting.reset(); }
  } done{reporting_};
  native_->ReportSize(sizeKind_, WindowSizeOf(now.client));
}

// The window as it was made: its size, and its place where the form gave
// none; for WM_CREATE's handler too.
void FormWindow::TakeMadeWindow() {
  const Reading made = Read();
  geometry_.Form().Created(made.frame, made.client);
  if (!native_->Minimized()) geometry_.Form().Measured(made.frame, made.client);
}

// A report that changes nothing (the same size and kind, at the same
// pixels) reaches nobody, but the first, while the window is made: the one
// rule for every report, the window system's, the program's own and a
// poster's, on every platform (the core's glue passes them all). A
// minimized window has no client area.
void FormWindow::TakeSize(WPARAM kind, LPARAM size) {
  const Size client = kind == SIZE_MINIMIZED
                          ? Size{0, 0}
                          : Size{LOWORD(static_cast<DWORD>(size)), HIWORD(static_cast<DWORD>(size))};
  const WindowSize pixels = kind == SIZE_MINIMIZED ? WindowSize{0, 0} : native_->ClientPixels();
  if (creating_)
    sizeReportedWhileCreating_ = true;
  else if (client == geometry_.Form().Client() && kind == sizeKind_ && pixels == reportedPixels_)
    return;
  // The program's own report was read just now; another is read afresh.
  std::optional<Reading> now = reporting_;
  if (!now && !native_->Minimized()) {
    now = Read();
    geometry_.Form().Measured(now->frame, now->client);
  }
  const Rect frame = now ? now->frame : kind != SIZE_MINIMIZED ? RectOf(native_->Frame()) : Rect{};
  geometry_.Form().Sized(StateOf(kind), client, frame);
  sizeKind_ = kind;
  reportedPixels_ = pixels;
  form_.Perform(WM_SIZE, kind, size);
}

// A frame fitted around a client size given keeps the client's size and
// moves it: the frame's size is news then too. A minimized window may be
// parked far off the screen; its place is the one it comes back to.
void FormWindow::TakeMove() {
  if (sizeKind_ == SIZE_MINIMIZED || native_->Minimized()) return;
  const Reading now = Read();
  geometry_.Form().Moved(now.frame, now.client);
}

void FormWindow::FrameChanged() {
  if (!native_->Minimized()) geometry_.Form().Reframed(RectOf(native_->Frame()));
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
