// The test's own Xlib connection to an X server: it finds the program's
// windows, reads their geometry and title, takes screenshots, and plays
// input and window-manager requests at them. This header does not include
// Xlib (its macros clash with much), so ids are plain integers; include
// <X11/Xlib.h> yourself to use display() directly.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Image.h"

struct _XDisplay;  // Xlib's Display

namespace sferon::test {

using WindowId = unsigned long;  // an X Window (XID)
using KeySymId = unsigned long;  // an X KeySym, e.g. XK_Return or 0xff0d

// One X protocol error (BadWindow and the like) that the handler recorded.
struct XErrorRecord {
  int errorCode = 0;
  int requestCode = 0;
  int minorCode = 0;
  unsigned long resourceId = 0;
  unsigned long serial = 0;
  std::string text;  // XGetErrorText
};

class XClient {
 public:
  // Connects to displayName (":N"); throws std::runtime_error if it cannot.
  // X errors on this connection are recorded, never fatal; if the server
  // goes away the connection is marked broken and every call returns a
  // failure (nullopt, false, 0, empty) instead of exiting the process.
  explicit XClient(const std::string& displayName);
  ~XClient();

  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  _XDisplay* display() const { return dpy_; }
  WindowId Root() const { return root_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  bool IsConnected() const { return dpy_ != nullptr && !broken_; }
  bool HasXTest() const { return hasXTest_; }
  // XQueryExtension, e.g. "GLX".
  bool HasExtension(const std::string& name);
  // XSync: every request sent so far has been carried out.
  bool Sync();

  // --- X errors recorded on this connection ---
  std::vector<XErrorRecord> Errors() const;
  size_t ErrorCount() const;
  void ClearErrors();

  // --- finding windows ---
  // Children of the root and their children (a reparenting window manager's
  // frames hold the clients one level down), bottom to top of the stack.
  // InputOnly windows are left out; with viewableOnly, so are unmapped ones.
  std::vector<WindowId> TopLevelWindows(bool viewableOnly = true);
  std::vector<WindowId> FindWindowsByPid(pid_t pid, bool viewableOnly = true);
  std::vector<WindowId> FindWindowsByTitle(const std::string& substring, bool viewableOnly = true);
  // The first window of TopLevelWindows(viewableOnly) for which pred holds,
  // waiting up to timeoutSeconds; 0 if none turned up.
  WindowId WaitForWindow(const std::function<bool(WindowId)>& pred, double timeoutSeconds,
                         bool viewableOnly = true);
  WindowId WaitForWindowOfPid(pid_t pid, double timeoutSeconds, bool viewableOnly = true);
  bool Exists(WindowId w);
  bool Viewable(WindowId w);  // mapped, and all its ancestors too
  // id, geometry, title, pid and state of every top-level window, for
  // failure messages.
  std::string DescribeWindows();

  // --- properties ---
  std::optional<pid_t> GetPid(WindowId w);  // _NET_WM_PID
  // UTF-8: _NET_WM_NAME (UTF8_STRING), else WM_NAME (Latin-1 STRING,
  // UTF8_STRING or COMPOUND_TEXT). nullopt: no such window, or no name.
  std::optional<std::string> GetTitle(WindowId w);
  std::optional<std::string> WaitForTitle(WindowId w, const std::function<bool(const std::string&)>& pred,
                                          double timeoutSeconds);
  // WM_CLASS as "instance.class", nullopt if unset.
  std::optional<std::string> GetClass(WindowId w);
  // WM_STATE: 0 withdrawn, 1 normal, 3 iconic; nullopt if unset.
  std::optional<int> GetWmState(WindowId w);
  // Atom names in _NET_WM_STATE, e.g. "_NET_WM_STATE_FULLSCREEN".
  std::vector<std::string> GetNetWmState(WindowId w);
  // Whether WM_PROTOCOLS lists WM_DELETE_WINDOW.
  bool SupportsDeleteWindow(WindowId w);

  // --- geometry (root-relative, inside the border) ---
  std::optional<Rect> GetGeometry(WindowId w);
  std::optional<Rect> WaitForGeometry(WindowId w, const std::function<bool(const Rect&)>& pred,
                                      double timeoutSeconds);

  // --- screenshots (from the root window, i.e. what is on the screen) ---
  // r is clipped to the screen; nullopt if nothing is left or it failed.
  std::optional<Image> CaptureRoot(const Rect& r);
  std::optional<Image> CaptureScreen();
  // The window's root rectangle (clipped to the screen): what covers it
  // shows too.
  std::optional<Image> CaptureWindow(WindowId w);

  // --- input through XTest; each call is synced, so it has reached the
  // server and been delivered when it returns. False if it failed. ---
  bool MovePointer(int rootX, int rootY);
  std::optional<std::pair<int, int>> PointerPosition();
  // 1 left, 2 middle, 3 right, 4 wheel up, 5 wheel down.
  bool PressButton(int button);
  bool ReleaseButton(int button);
  bool Click(int button = 1);
  bool ClickAt(int rootX, int rootY, int button = 1);
  bool ScrollUp(int clicks = 1) { return Wheel(4, clicks); }
  bool ScrollDown(int clicks = 1) { return Wheel(5, clicks); }
  // A keysym with no key in the keymap gets a spare keycode bound to it.
  bool PressKey(KeySymId keysym);
  bool ReleaseKey(KeySymId keysym);
  // Holds modifiers (e.g. XK_Shift_L, XK_Control_L) around a press and
  // release of keysym; adds Shift by itself when the keysym is on the
  // shifted level of its key (e.g. 'A', '+').
  bool TapKey(KeySymId keysym, const std::vector<KeySymId>& modifiers = {});
  // The same by keysym names: TapKey("s", {"Control_L"}), TapKey("Return").
  bool TapKey(const std::string& keysymName, const std::vector<std::string>& modifiers = {});
  // Taps the key of each character of a UTF-8 text.
  bool TypeText(const std::string& utf8);
  // XStringToKeysym; 0 if unknown.
  static KeySymId KeysymFromName(const std::string& name);
  // XSetInputFocus (RevertToPointerRoot); keys go to w then.
  bool SetInputFocus(WindowId w);
  WindowId FocusedWindow();

  // --- what a window manager would do ---
  // A WM_PROTOCOLS ClientMessage carrying WM_DELETE_WINDOW, as a close
  // button sends it.
  bool SendDeleteWindow(WindowId w);
  bool MoveResize(WindowId w, int x, int y, int width, int height);
  bool Move(WindowId w, int x, int y);
  bool Resize(WindowId w, int width, int height);
  bool Raise(WindowId w);
  // XIconifyWindow; with no window manager running, also what one would
  // then do: WM_STATE iconic and unmap.
  bool Iconify(WindowId w);
  // Maps it again (restore after Iconify); WM_STATE normal without a WM.
  bool Map(WindowId w);
  bool Unmap(WindowId w);
  // Someone has selected SubstructureRedirect on the root.
  bool WindowManagerRunning();

 private:
  friend struct XClientAccess;
  bool Wheel(int button, int clicks);
  unsigned long InternAtom(const char* name);
  bool KeyFor(KeySymId keysym, unsigned& keycode, bool& shifted);
  bool FakeKey(unsigned keycode, bool press);
  std::optional<std::vector<unsigned char>> GetProperty(WindowId w, unsigned long property,
                                                        unsigned long& type, int& format,
                                                        unsigned long& items);
  bool Usable() const { return dpy_ != nullptr && !broken_; }

  _XDisplay* dpy_ = nullptr;
  WindowId root_ = 0;
  int screen_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  bool hasXTest_ = false;
  bool broken_ = false;
  std::vector<XErrorRecord> errors_;
  std::vector<std::pair<KeySymId, unsigned>> boundKeys_;
};

}  // namespace sferon::test
