// SPDX-License-Identifier: Zlib
// The test's own connection to an X server: it finds the program's windows,
// reads their title and geometry, takes screenshots, and plays input and
// window-manager requests at them.
//
// libxdo does the input (keys and buttons through XTest, the pointer
// warped) and the window requests. Kept here is what the libxdo of Debian 12
// (3.20160805) lacks or gets wrong:
//   [x] recording X errors instead of exiting, and going on without a
//       server that was killed under the connection;
//   [x] the search through the whole tree (so a client inside a window
//       manager's frame is found too): its own frees an unset pointer when a
//       window goes while it walks (fixed upstream in 2021);
//   [x] reading _NET_WM_PID and the title: its copies keep the atoms of the
//       first display in a static, wrong on a test's second X server, and
//       return the title undecoded;
//   [x] geometry: its location counts a window's offset inside a frame twice;
//   [x] screenshots;
//   [x] WM_DELETE_WINDOW, as a close button sends it (its close destroys the
//       window);
//   [x] minimizing without a window manager, which nobody would answer.
// This header does not include Xlib (its macros clash with much), so ids are
// plain integers; include <X11/Xlib.h> yourself to use display() directly.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Image.h"

struct _XDisplay;  // Xlib's Display
struct xdo;        // libxdo's context

namespace sferon::test {

using WindowId = unsigned long;  // an X Window (XID)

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
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  // The id of the visual w was made with; 0 if it cannot be read.
  unsigned long VisualOf(WindowId w);
  bool IsConnected() const { return Usable(); }
  // XQueryExtension, e.g. "GLX".
  bool HasExtension(const std::string& name);
  // XSync: every request sent so far has been carried out.
  bool Sync();

  // --- X errors recorded on this connection ---
  std::vector<XErrorRecord> Errors() const;
  size_t ErrorCount() const;
  void ClearErrors();

  // --- finding windows: viewable ones at any depth below the root ---
  std::vector<WindowId> FindWindowsByPid(pid_t pid);  // by _NET_WM_PID
  // The first window for which pred holds, waiting up to timeoutSeconds;
  // 0 if none turned up.
  WindowId WaitForWindow(const std::function<bool(WindowId)>& pred, double timeoutSeconds);
  WindowId WaitForWindowOfPid(pid_t pid, double timeoutSeconds);
  bool Exists(WindowId w);
  bool Viewable(WindowId w);  // mapped, and all its ancestors too
  // Id, geometry, state, pid and title of every window, mapped or not, that
  // has a pid or a title: for failure messages.
  std::string DescribeWindows();

  // --- title and geometry ---
  // UTF-8: _NET_WM_NAME (UTF8_STRING), else WM_NAME in whichever encoding.
  // nullopt: no such window, or no name.
  std::optional<std::string> GetTitle(WindowId w);
  std::optional<std::string> WaitForTitle(WindowId w, const std::function<bool(const std::string&)>& pred,
                                          double timeoutSeconds);
  // Root-relative, inside the border.
  std::optional<Rect> GetGeometry(WindowId w);
  std::optional<Rect> WaitForGeometry(WindowId w, const std::function<bool(const Rect&)>& pred,
                                      double timeoutSeconds);

  // --- screenshots (from the root window, i.e. what is on the screen) ---
  // r is clipped to the screen; nullopt if nothing is left or it failed.
  // Any depth: TrueColor through its masks, a colour map through its
  // colours.
  std::optional<Image> CaptureRoot(const Rect& r);
  // The window's root rectangle (clipped to the screen): what covers it
  // shows too.
  std::optional<Image> CaptureWindow(WindowId w);

  // --- input, to whichever window the server gives it; each call is
  // synced, so it has been delivered when it returns. False if it failed. ---
  bool MovePointer(int rootX, int rootY);
  // 1 left, 2 middle, 3 right, 4 wheel up, 5 wheel down.
  bool PressButton(int button);
  bool ReleaseButton(int button);
  bool Click(int button = 1);
  bool ClickAt(int rootX, int rootY, int button = 1);
  bool ScrollUp(int clicks = 1) { return Wheel(4, clicks); }
  bool ScrollDown(int clicks = 1) { return Wheel(5, clicks); }
  // Key sequences as libxdo (and xdotool key) read them: keysym names joined
  // by '+', the modifiers first, e.g. "Escape", "q", "ctrl+Up". False for a
  // name that is no keysym (libxdo would skip it and carry on).
  bool TapKey(const std::string& sequence);
  bool PressKey(const std::string& sequence);
  bool ReleaseKey(const std::string& sequence);
  // A key by its place on the keyboard (an X keycode: 24 is where the US
  // layout has Q), whatever the layout labels it.
  bool TapKeycode(int keycode);
  // Locks the keyboard's layout group (0 the first of `setxkbmap -layout
  // us,fr`, 1 the second), as a desktop's layout switch does.
  bool LockKeyboardGroup(int group);
  // Keys go to w then.
  bool SetInputFocus(WindowId w);

  // --- what a window manager would do ---
  // A WM_PROTOCOLS ClientMessage carrying WM_DELETE_WINDOW.
  bool SendDeleteWindow(WindowId w);
  bool Resize(WindowId w, int width, int height);
  // Asks the window manager to iconify it; with none running, also does its
  // part: WM_STATE iconic and unmap.
  bool Iconify(WindowId w);
  // Maps it again (restore after Iconify); WM_STATE normal without a WM.
  bool Map(WindowId w);
  // Someone has selected SubstructureRedirect on the root.
  bool WindowManagerRunning();

 private:
  friend struct XClientAccess;
  void Close();
  // Below the root at any depth, InputOnly ones left out; with
  // viewableOnly, only viewable ones.
  std::vector<WindowId> Windows(bool viewableOnly);
  void AddWindowsBelow(WindowId parent, bool viewableOnly, std::vector<WindowId>& out);
  std::optional<pid_t> GetPid(WindowId w);
  bool KnownKeys(const std::string& sequence);
  bool Wheel(int button, int clicks);
  // Runs send (requests on this connection), syncs, and tells whether that
  // went through without an X error.
  bool Request(const std::function<void()>& send);
  unsigned long InternAtom(const char* name);
  std::optional<std::vector<unsigned char>> GetProperty(WindowId w, unsigned long property,
                                                        unsigned long& type, int& format,
                                                        unsigned long& items);
  bool Usable() const { return dpy_ != nullptr && !broken_; }

  _XDisplay* dpy_ = nullptr;
  xdo* xdo_ = nullptr;
  WindowId root_ = 0;
  int screen_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  bool broken_ = false;
  std::vector<XErrorRecord> errors_;
};

}  // namespace sferon::test
