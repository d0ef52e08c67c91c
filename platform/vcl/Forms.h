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

#include <vector>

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
  bool HandleAllocated() const { return handle_ != nullptr; }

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
  AnsiString GetCaption() const { return caption_; }
  void SetCaption(AnsiString caption);
  int GetLeft() const { return frame_.left; }
  int GetTop() const { return frame_.top; }
  int GetWidth() const { return frame_.width; }
  int GetHeight() const { return frame_.height; }
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  int GetClientWidth() const { return client_.width; }
  int GetClientHeight() const { return client_.height; }
  void SetClientWidth(int v);
  void SetClientHeight(int v);
  bool GetVisible() const { return visible_; }
  // False while the window system reports the window minimized or not
  // shown: nothing drawn in it then can be seen. A window the program has
  // not shown yet counts as showing, so that its first picture is ready
  // when it is.
  bool Showing() const { return !hiddenBySystem_ && sizeKind_ != SIZE_MINIMIZED; }

  // Resource values of properties that a derived class declares, kept
  // until that class's constructor applies them.
  struct PendingProperty;

 protected:
  // Applies the resource's values of the properties `cls` declares; called
  // by the constructor of the class that `cls` describes.
  void ApplyPublishedProperties(const sferon::FormClass& cls);

 private:
  friend class FormReader;
  // The outer frame and the client area, as last set or reported; in types
  // of the form's own, which this header can see.
  struct Frame {
    int left, top, width, height;
  };
  struct ClientSize {
    int width, height;
  };

  // The window system's half (the widgetset): the native window.
  void CreateHandle();
  void DestroyHandle();
  void SetFrame(const Frame& frame);
  void SyncClientSize();
  void NoteBorders();
  // A message the window system delivered: keeps the form's idea of its
  // size and place up to date, then WndProc.
  void Receive(UINT message, WPARAM wParam, LPARAM lParam);

  HWND handle_ = nullptr;
  Frame frame_{0, 0, 640, 480};
  bool positionGiven_ = false;  // Left or Top was set
  ClientSize client_{640, 480};
  // The frame minus the client area, as last measured while the window had
  // one: what a client size set becomes a frame with, also while minimized.
  ClientSize borders_{0, 0};
  bool BordersMeasured() const { return borders_.width != 0 || borders_.height != 0; }
  // ClientWidth or ClientHeight was set while no borders were measured: that
  // size of the frame is the client's, until the window system frames it.
  bool clientWidthGiven_ = false;
  bool clientHeightGiven_ = false;
  WPARAM sizeKind_ = SIZE_RESTORED;
  AnsiString caption_;
  bool visible_ = false;
  bool hiddenBySystem_ = false;  // unmapped by the window system
  bool creatingHandle_ = false;
  std::vector<PendingProperty>* pending_ = nullptr;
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
