// SPDX-License-Identifier: Zlib
// The parts of forms and the application object that follow from the class
// library's own rules, whatever window system is under them: the inherited
// message processing, sizes set by the client area, closing, forms read
// from resources, exceptions shown in a box. What needs a native window
// (making it, its frame and caption, showing it, the message loop and the
// screen) is the window system's half, in the widgetset.
#include "vcl/Forms.h"

#include "api/TextBox.h"
#include "api/Win32.h"
#include "text/Codepage.h"
#include "vcl/FormReader.h"

TApplication* sferon::vcl::Application = nullptr;
TScreen* sferon::vcl::Screen = nullptr;

namespace {

// The modifiers and buttons held when the message being handled was made.
TShiftState ShiftOfMessage() {
  TShiftState shift;
  if (GetKeyState(VK_SHIFT) < 0) shift << ssShift;
  if (GetKeyState(VK_MENU) < 0) shift << ssAlt;
  if (GetKeyState(VK_CONTROL) < 0) shift << ssCtrl;
  if (GetKeyState(VK_LBUTTON) < 0) shift << ssLeft;
  if (GetKeyState(VK_RBUTTON) < 0) shift << ssRight;
  if (GetKeyState(VK_MBUTTON) < 0) shift << ssMiddle;
  return shift;
}

}  // namespace

// ---- TCustomForm ----

TCustomForm::TCustomForm(TComponent* owner) : TComponent(owner) {}

TCustomForm::~TCustomForm() {
  if (handle_) DestroyHandle();
  if (Application && Application->MainForm == this) Application->MainForm = nullptr;
  delete pending_;
}

HWND TCustomForm::GetHandle() const {
  if (!handle_) const_cast<TCustomForm*>(this)->CreateHandle();
  return handle_;
}

LRESULT TCustomForm::Perform(UINT message, WPARAM wParam, LPARAM lParam) {
  TMessage m;
  m.Msg = message;
  m.WParam = wParam;
  m.LParam = lParam;
  WndProc(m);
  return m.Result;
}

void TCustomForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (OnKeyDown) {
        WORD key = static_cast<WORD>(message.WParam);
        OnKeyDown(this, key, ShiftOfMessage());
        message.WParam = key;
      }
      break;
    case WM_CLOSE: Close(); break;
    default: break;
  }
}

void TCustomForm::SetLeft(int v) {
  positionGiven_ = true;
  SetFrame({v, frame_.top, frame_.width, frame_.height});
}
void TCustomForm::SetTop(int v) {
  positionGiven_ = true;
  SetFrame({frame_.left, v, frame_.width, frame_.height});
}
void TCustomForm::SetWidth(int v) {
  clientWidthGiven_ = false;
  SetFrame({frame_.left, frame_.top, v, frame_.height});
}
void TCustomForm::SetHeight(int v) {
  clientHeightGiven_ = false;
  SetFrame({frame_.left, frame_.top, frame_.width, v});
}
// Not from the client area now: a minimized window has none (0 by 0), and
// one asked for 0 got 1, so the frame would come out short of its borders.
// Before the window is first framed no borders were measured: the frame is
// then the client size itself, which the window system fits its frame
// around once it knows the borders.
void TCustomForm::SetClientWidth(int v) {
  clientWidthGiven_ = !BordersMeasured();
  SetFrame({frame_.left, frame_.top, v + borders_.width, frame_.height});
}
void TCustomForm::SetClientHeight(int v) {
  clientHeightGiven_ = !BordersMeasured();
  SetFrame({frame_.left, frame_.top, frame_.width, v + borders_.height});
}

// Closing the main form ends the application; any other form is hidden.
void TCustomForm::Close() {
  if (Application && Application->MainForm == this)
    Application->Terminate();
  else
    Hide();
}

// ---- TForm ----

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

TForm::TForm(TComponent* owner, const sferon::FormClass& cls) : TCustomForm(owner) {
  if (!cls.Resource().empty()) FormReader::Read(*this, cls);
}

// ---- TApplication ----

void TApplication::Run() {
  if (!MainForm) return;
  MainForm->Show();
  while (!Terminated) HandleMessage();
}

void TApplication::Terminate() {
  Terminated = true;
  PostQuitMessage(0);
}

void TApplication::ShowException(const Exception* e) {
  AnsiString text = e ? e->Message : AnsiString();
  // The original application object ends the message with a full stop.
  if (!text.IsEmpty() && static_cast<unsigned char>(text.str().back()) > '.') text += ".";
  const HWND owner = MainForm && MainForm->HandleAllocated() ? MainForm->GetHandle() : nullptr;
  platform::MessageBoxCp1250(owner, text.c_str(), Title.c_str(), MB_OK | MB_ICONERROR);
}

AnsiString CaptionFromUtf8(const std::string& utf8) { return platform::Utf8ToCp1250(utf8, '?'); }
