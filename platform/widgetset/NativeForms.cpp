// SPDX-License-Identifier: Zlib
// The window system's half of forms and the application object, on the
// platform's own core: each form's native window (made through the backend,
// registered with the core so that its messages come back to the form),
// its frame and caption, showing and hiding it, the message loop and the
// screen. The class library's own rules are in vcl/Forms.cpp.
#include "api/Win32.h"
#include "core/Runtime.h"
#include "text/Codepage.h"
#include "vcl/Forms.h"

namespace {

platform::Backend& TheBackend() { return platform::Runtime().TheBackend(); }

platform::Rect RectOf(int left, int top, int width, int height) { return {left, top, width, height}; }

// What the core calls for a quit request.
void CloseMainForm(void* application) {
  auto* app = static_cast<TApplication*>(application);
  if (app->MainForm)
    app->MainForm->Close();
  else
    PostQuitMessage(0);
}

}  // namespace

// ---- TCustomForm ----

void TCustomForm::CreateHandle() {
  if (creatingHandle_) return;
  auto& rt = platform::Runtime();
  const HWND id = rt.NewWindowId();
  const platform::Rect frame = RectOf(frame_.left, frame_.top, frame_.width, frame_.height);
  if (!rt.TheBackend().CreateNativeWindow(id, frame, positionGiven_, platform::Cp1250ToUtf8(caption_.str())))
    throw Exception("Error creating window");
  if (clientWidthGiven_ || clientHeightGiven_)
    rt.TheBackend().SetNativeClientGiven(id, clientWidthGiven_, clientHeightGiven_);
  creatingHandle_ = true;
  handle_ = id;
  // What the core calls with each message for the window.
  auto deliver = [](void* form, const platform::QueuedMessage& m) {
    static_cast<TCustomForm*>(form)->Receive(m.message, m.wParam, m.lParam);
  };
  rt.RegisterWindow(id, platform::WindowTarget{deliver, this});
  if (!positionGiven_) {
    const platform::Rect placed = rt.TheBackend().NativeFrame(id);
    frame_.left = placed.left;
    frame_.top = placed.top;
  }
  const platform::Size client = rt.TheBackend().NativeClientSize(id);
  client_ = {client.width, client.height};  // for WM_CREATE's handler too
  NoteBorders();
  // As on the original platform, a new window receives its first size
  // report while it is being created, after WM_CREATE.
  Perform(WM_CREATE, 0, 0);
  rt.Glue().SendSize(id, SIZE_RESTORED, client.width, client.height);
  creatingHandle_ = false;
}

void TCustomForm::DestroyHandle() {
  auto& rt = platform::Runtime();
  Perform(WM_DESTROY, 0, 0);
  rt.TheBackend().DestroyNativeWindow(handle_);
  rt.ForgetWindow(handle_);
  handle_ = nullptr;
  borders_ = {0, 0};  // a form without a window is all client
  visible_ = false;
  hiddenBySystem_ = false;
}

void TCustomForm::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The glue lets through only reports that change something, and gives a
    // minimized window's report no client area.
    case WM_SIZE: {
      NoteBorders();
      client_ = {LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam))};
      sizeKind_ = wParam;
      if (wParam != SIZE_MINIMIZED) {
        const platform::Rect frame = TheBackend().NativeFrame(handle_);
        frame_.width = frame.width;
        frame_.height = frame.height;
      }
      break;
    }
    // Shown again, it is painted afresh: nothing was drawn while it was not.
    case WM_SHOWWINDOW:
      if (wParam && hiddenBySystem_) platform::Runtime().Queue().Invalidate(handle_);
      hiddenBySystem_ = !wParam;
      break;
    // A frame fitted around a client size given keeps the client's size and
    // moves it: the frame's size is news then too.
    case WM_MOVE:
      if (sizeKind_ != SIZE_MINIMIZED) {
        NoteBorders();
        const platform::Rect frame = TheBackend().NativeFrame(handle_);
        frame_ = {frame.left, frame.top, frame.width, frame.height};
      }
      break;
    default: break;
  }
  Perform(message, wParam, lParam);
}

void TCustomForm::SetCaption(AnsiString caption) {
  caption_ = std::move(caption);
  if (handle_) TheBackend().SetNativeTitle(handle_, platform::Cp1250ToUtf8(caption_.str()));
}

void TCustomForm::SetFrame(const Frame& frame) {
  frame_ = frame;
  if (!handle_) {
    client_ = {frame.width, frame.height};
    return;
  }
  TheBackend().SetNativeFrame(handle_, RectOf(frame.left, frame.top, frame.width, frame.height));
  TheBackend().SetNativeClientGiven(handle_, clientWidthGiven_, clientHeightGiven_);
  SyncClientSize();
}

// Size changes made by the program are reported at once, through the glue,
// as the original platform sends WM_SIZE from inside the call that resized
// the window; the glue sends nothing when the size stayed.
void TCustomForm::SyncClientSize() {
  NoteBorders();
  const platform::Size size = TheBackend().NativeClientSize(handle_);
  platform::Runtime().Glue().SendSize(handle_, sizeKind_, size.width, size.height);
}

// As the window system has them, not as the form asked: a frame asked for
// may be too small for the borders and the least client area it keeps.
void TCustomForm::NoteBorders() {
  const platform::Size client = TheBackend().NativeClientSize(handle_);
  if (client.width <= 0 || client.height <= 0) return;  // minimized: nothing to measure by
  const platform::Rect frame = TheBackend().NativeFrame(handle_);
  borders_ = {frame.width - client.width, frame.height - client.height};
  if (BordersMeasured()) clientWidthGiven_ = clientHeightGiven_ = false;  // the frame is the frame now
}

void TCustomForm::Show() {
  GetHandle();
  TheBackend().ShowNativeWindow(handle_, true);
  visible_ = true;
  platform::Runtime().Queue().Invalidate(handle_);
  SyncClientSize();
  // A frame fitted around a client size given grew without a size report.
  if (Showing()) {
    const platform::Rect shown = TheBackend().NativeFrame(handle_);
    frame_.width = shown.width;
    frame_.height = shown.height;
  }
}

void TCustomForm::Hide() {
  if (!handle_) return;
  TheBackend().ShowNativeWindow(handle_, false);
  visible_ = false;
}

// ---- TApplication ----

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  if (!platform::RuntimeStarted()) return;
  Title = platform::Runtime().ProgramName();
  platform::Runtime().SetQuitTarget(platform::QuitTarget{&CloseMainForm, this});
}

TApplication::~TApplication() {
  // Forms go first, while the application they report to still exists.
  DestroyComponents();
  if (platform::RuntimeStarted()) platform::Runtime().ClearQuitTarget(this);
  if (Application == this) Application = nullptr;
}

namespace {

void Handle(TApplication& app, const platform::QueuedMessage& m) {
  if (m.message == WM_QUIT) {
    app.Terminated = true;
    return;
  }
  platform::DispatchQueuedMessage(m);
}

}  // namespace

void TApplication::HandleMessage() {
  platform::QueuedMessage m;
  if (!platform::WaitForMessage(m)) m.message = WM_QUIT;
  Handle(*this, m);
}

void TApplication::ProcessMessages() {
  platform::QueuedMessage m;
  while (!Terminated && platform::TakeMessage(m)) Handle(*this, m);
}

// ---- TScreen ----

int TScreen::GetWidth() const { return TheBackend().ScreenSize().width; }
int TScreen::GetHeight() const { return TheBackend().ScreenSize().height; }
