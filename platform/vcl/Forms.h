// SPDX-License-Identifier: Zlib
// Forms, the application object and the screen.
//
// A form owns one native window, made (hidden) the first time its Handle is
// asked for. Every message for that window goes to the form's WndProc; the
// inherited processing here calls OnKeyDown for key presses and closes the
// form on WM_CLOSE. Left, Top, Width and Height are the outer frame;
// ClientWidth and ClientHeight what the window system leaves inside it. A
// form whose Left and Top were never set (by its resource or its code) is
// placed by the window manager; they then tell where it went.
#pragma once

#include <memory>

#include "vcl/Classes.h"
#include "vcl/FormClass.h"
#include "vcl/Graphics.h"
#include "vocabulary/Messages.h"

class TCustomForm : public TComponent {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  virtual void WndProc(TMessage& message);
  LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam);
  void Close();
  void Show();
  void Hide();
  bool HandleAllocated() const;

  ReadOnlyProperty<TCustomForm, HWND> Handle{this, &TCustomForm::GetHandle};
  Property<TCustomForm, AnsiString> Caption{this, &TCustomForm::GetCaption, &TCustomForm::SetCaption};
  Property<TCustomForm, int> Left{this, &TCustomForm::GetLeft, &TCustomForm::SetLeft};
  Property<TCustomForm, int> Top{this, &TCustomForm::GetTop, &TCustomForm::SetTop};
  Property<TCustomForm, int> Width{this, &TCustomForm::GetWidth, &TCustomForm::SetWidth};
  Property<TCustomForm, int> Height{this, &TCustomForm::GetHeight, &TCustomForm::SetHeight};
  Property<TCustomForm, int> ClientWidth{this, &TCustomForm::GetClientWidth, &TCustomForm::SetClientWidth};
  Property<TCustomForm, int> ClientHeight{this, &TCustomForm::GetClientHeight, &TCustomForm::SetClientHeight};
  ReadOnlyProperty<TCustomForm, bool> Visible{this, &TCustomForm::GetVisible};

  bool KeyPreview = false;
  TKeyEvent OnKeyDown;
  TColor Color = clBtnFace;
  TFont Font;
  bool OldCreateOrder = false;
  int PixelsPerInch = 96;
  int TextHeight = 13;

  HWND GetHandle() const;
  AnsiString GetCaption() const;
  void SetCaption(AnsiString caption);
  int GetLeft() const;
  int GetTop() const;
  int GetWidth() const;
  int GetHeight() const;
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  int GetClientWidth() const;
  int GetClientHeight() const;
  void SetClientWidth(int v);
  void SetClientHeight(int v);
  bool GetVisible() const;
  // False while the window system reports the window minimized or not
  // shown: nothing drawn in it then can be seen. A window the program has
  // not shown yet counts as showing, so that its first picture is ready
  // when it is.
  bool Showing() const;

 protected:
  // Applies the resource's values of the properties `cls` declares; called
  // by the constructor of the class that `cls` describes.
  void ApplyPublishedProperties(const sferon::FormClass& cls);

  // What the form keeps behind its properties, seen by the class library's
  // own files only: its window, with the native window under it, and the
  // resource's values waiting for a derived class.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

class TForm : public TCustomForm {
 public:
  // A form without a resource.
  explicit TForm(TComponent* owner);
  // A form of class `cls`: reads its resource, if it has one, into the form
  // (properties, handlers, and the components it names, owned by the form).
  // A derived class passes its own Class() (see FormClass.h).
  TForm(TComponent* owner, const sferon::FormClass& cls);
};

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  void Initialize() {}
  // Constructs a form owned by the application and stores it in
  // *reference; the first form created becomes the main form.
  template <class T>
  void CreateForm(T** reference) {
    *reference = nullptr;
    T* form = new T(this);
    *reference = form;
    if (!MainForm) MainForm = form;
  }
  // Shows the main form and handles messages until Terminate.
  void Run();
  // Waits for one message (or timer event) and handles it.
  void HandleMessage();
  // Handles whatever is waiting, without waiting.
  void ProcessMessages();
  void Terminate();
  void ShowException(const Exception* e);

  TCustomForm* MainForm = nullptr;
  bool Terminated = false;
  AnsiString Title;
};

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* owner) : TComponent(owner) {}
  ReadOnlyProperty<TScreen, int> Width{this, &TScreen::GetWidth};
  ReadOnlyProperty<TScreen, int> Height{this, &TScreen::GetHeight};
  int GetWidth() const;
  int GetHeight() const;
};

// In sferon::vcl and brought to the global scope by a using-directive, not
// declared there: a program that includes Xlib beside the view, which has
// a Screen type, compiles (and says sferon::vcl::Screen where both are
// in sight).
namespace sferon::vcl {
extern TApplication* Application;
extern TScreen* Screen;
}  // namespace sferon::vcl
using namespace sferon::vcl;

// Text in UTF-8 as a caption (or any text the class library takes), which
// holds code page 1250: Caption = CaptionFromUtf8("Sześcian – widok").
// Each character that code page lacks, and each ill-formed piece of UTF-8,
// becomes a '?'.
AnsiString CaptionFromUtf8(const std::string& utf8);
