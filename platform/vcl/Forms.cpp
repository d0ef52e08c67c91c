// SPDX-License-Identifier: Zlib
// The parts of forms, the application object and the screen that follow
// from the class library's own rules, whatever window system is under
// them: the inherited message processing, closing, forms read from
// resources, the message loop's end, a quit request closing the main form,
// exceptions shown in a box. A form's size and place are kept by its window
// (vcl/FormWindow.h); what only a window system can do is the platform's
// (vcl/Widgetset.h).
#include "vcl/Forms.h"

#include "api/TextBox.h"
#include "api/Win32.h"
#include "text/Codepage.h"
#include "vcl/ApplicationObjects.h"
#include "vcl/FormReader.h"
#include "vcl/FormState.h"
#include "vcl/Widgetset.h"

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

// What a request from the system to end the program does: closes the main
// form, as its close button would; with none, the loop ends.
void CloseMainForm(void* application) {
  auto* app = static_cast<TApplication*>(application);
  if (app->MainForm)
    app->MainForm->Close();
  else
    PostQuitMessage(0);
}

}  // namespace

// ---- TCustomForm ----

TCustomForm::TCustomForm(TComponent* owner) : TComponent(owner), state_(std::make_unique<State>(*this)) {}

TCustomForm::~TCustomForm() {
  if (HandleAllocated()) state_->window.DestroyHandle();
  if (Application && Application->MainForm == this) Application->MainForm = nullptr;
}

bool TCustomForm::HandleAllocated() const { return state_->window.Handle() != nullptr; }

HWND TCustomForm::GetHandle() const {
  platform::FormWindow& window = state_->window;
  if (!window.Handle()) window.CreateHandle();
  return window.Handle();
}

AnsiString TCustomForm::GetCaption() const { return state_->window.Caption(); }
void TCustomForm::SetCaption(AnsiString caption) { state_->window.SetCaption(std::move(caption)); }
int TCustomForm::GetLeft() const { return state_->window.Frame().left; }
int TCustomForm::GetTop() const { return state_->window.Frame().top; }
int TCustomForm::GetWidth() const { return state_->window.Frame().width; }
int TCustomForm::GetHeight() const { return state_->window.Frame().height; }
void TCustomForm::SetLeft(int v) { state_->window.SetLeft(v); }
void TCustomForm::SetTop(int v) { state_->window.SetTop(v); }
void TCustomForm::SetWidth(int v) { state_->window.SetWidth(v); }
void TCustomForm::SetHeight(int v) { state_->window.SetHeight(v); }
int TCustomForm::GetClientWidth() const { return state_->window.ClientSize().width; }
int TCustomForm::GetClientHeight() const { return state_->window.ClientSize().height; }
void TCustomForm::SetClientWidth(int v) { state_->window.SetClientWidth(v); }
void TCustomForm::SetClientHeight(int v) { state_->window.SetClientHeight(v); }
bool TCustomForm::GetVisible() const { return state_->window.Visible(); }
bool TCustomForm::Showing() const { return state_->window.Showing(); }
void TCustomForm::Show() { state_->window.Show(); }
void TCustomForm::Hide() { state_->window.Hide(); }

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
  if (!cls.Resource().empty()) FormReader::Read(*this, cls, State::Of(*this).pending);
}

// ---- TApplication ----

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  platform::Widgetset& widgetset = platform::TheWidgetset();
  Title = widgetset.ProgramTitle();
  widgetset.SetQuitHandler(&CloseMainForm, this);
}

TApplication::~TApplication() {
  // Forms go first, while the application they report to still exists.
  DestroyComponents();
  platform::TheWidgetset().ClearQuitHandler(this);
  if (Application == this) Application = nullptr;
}

void TApplication::Run() {
  if (!MainForm) return;
  MainForm->Show();
  while (!Terminated) HandleMessage();
}

void TApplication::HandleMessage() {
  if (platform::TheWidgetset().NextMessage(true) == platform::LoopStep::Quit) Terminated = true;
}

void TApplication::ProcessMessages() {
  platform::Widgetset& widgetset = platform::TheWidgetset();
  while (!Terminated) {
    const platform::LoopStep step = widgetset.NextMessage(false);
    if (step == platform::LoopStep::Idle) break;
    if (step == platform::LoopStep::Quit) Terminated = true;
  }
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

void platform::MakeApplicationObjects(const std::string& programName) {
  if (!Application) {
    FormatSettings = TheWidgetset().UserFormatSettings();
    Application = new TApplication(nullptr);
    if (!programName.empty()) Application->Title = programName;
  }
  if (!Screen) Screen = new TScreen(nullptr);
}

void platform::FreeApplicationObjects() {
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
}

// ---- TScreen ----

int TScreen::GetWidth() const { return platform::TheWidgetset().ScreenSize().width; }
int TScreen::GetHeight() const { return platform::TheWidgetset().ScreenSize().height; }

AnsiString CaptionFromUtf8(const std::string& utf8) { return platform::Utf8ToCp1250(utf8, '?'); }
