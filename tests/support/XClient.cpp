// SPDX-License-Identifier: Zlib
#include "XClient.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <strings.h>
extern "C" {
#include <xdo.h>
}

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

#include "ChildProcess.h"  // WaitUntil

namespace sferon::test {

namespace {

// Reads get() until its value satisfies pred: that value, or none when the
// time runs out or the connection stops being usable first.
template <class T>
std::optional<T> PollFor(const std::function<bool()>& usable, const std::function<std::optional<T>()>& get,
                         const std::function<bool(const T&)>& pred, double timeoutSeconds) {
  std::optional<T> last;
  const bool ok = WaitUntil(
      [&] {
        if (!usable()) return true;
        last = get();
        return last && pred(*last);
      },
      timeoutSeconds);
  if (!ok || !last || !pred(*last)) return std::nullopt;
  return last;
}

}  // namespace

// ------------------------------------------------------ error handling

// Xlib's handlers are per process; they find the XClient of a display here.
struct XClientAccess {
  static std::mutex& Mutex() {
    static std::mutex m;
    return m;
  }
  static std::map<Display*, XClient*>& Registry() {
    static std::map<Display*, XClient*> r;
    return r;
  }

  static int OnError(Display* dpy, XErrorEvent* e) {
    XErrorRecord rec;
    rec.errorCode = e->error_code;
    rec.requestCode = e->request_code;
    rec.minorCode = e->minor_code;
    rec.resourceId = e->resourceid;
    rec.serial = e->serial;
    char text[256] = {0};
    XGetErrorText(dpy, e->error_code, text, sizeof text - 1);
    rec.text = text;
    std::lock_guard<std::mutex> lock(Mutex());
    auto it = Registry().find(dpy);
    if (it != Registry().end()) {
      it->second->errors_.push_back(std::move(rec));
    } else {
      std::fprintf(stderr, "X error on a connection not of XClient: %s (request %d.%d, resource 0x%lx)\n",
                   rec.text.c_str(), rec.requestCode, rec.minorCode, rec.resourceId);
    }
    return 0;
  }

  static void MarkBroken(Display* dpy) {
    std::lock_guard<std::mutex> lock(Mutex());
    auto it = Registry().find(dpy);
    if (it != Registry().end()) it->second->broken_ = true;
  }

  // Called when the connection breaks (the server died). Returning lets
  // Xlib go on to the exit handler below, which does not exit.
  static int OnIoError(Display* dpy) {
    MarkBroken(dpy);
    return 0;
  }

  static void OnIoErrorExit(Display* dpy, void*) { MarkBroken(dpy); }
};

// -------------------------------------------------------------- XClient

XClient::XClient(const std::string& displayName) {
  {
    static std::once_flag once;
    std::call_once(once, [] {
      XSetErrorHandler(&XClientAccess::OnError);
      XSetIOErrorHandler(&XClientAccess::OnIoError);
    });
  }
  dpy_ = XOpenDisplay(displayName.c_str());
  if (!dpy_) throw std::runtime_error("XClient: cannot open display '" + displayName + "'");
  {
    std::lock_guard<std::mutex> lock(XClientAccess::Mutex());
    XClientAccess::Registry()[dpy_] = this;
  }
  XSetIOErrorExitHandler(dpy_, &XClientAccess::OnIoErrorExit, nullptr);
  screen_ = DefaultScreen(dpy_);
  root_ = RootWindow(dpy_, screen_);
  screenWidth_ = DisplayWidth(dpy_, screen_);
  screenHeight_ = DisplayHeight(dpy_, screen_);
  // It leaves the display open when freed; the destructor closes it.
  xdo_ = xdo_new_with_opened_display(dpy_, displayName.c_str(), 0);
  if (!xdo_) {
    Close();
    throw std::runtime_error("XClient: libxdo cannot use display '" + displayName + "'");
  }
  xdo_->quiet = 1;  // return values and the recorded X errors tell its failures
}

XClient::~XClient() { Close(); }

void XClient::Close() {
  if (!dpy_) return;
  if (xdo_) xdo_free(xdo_);
  xdo_ = nullptr;
  {
    std::lock_guard<std::mutex> lock(XClientAccess::Mutex());
    XClientAccess::Registry().erase(dpy_);
  }
  // Also after the server died: Xlib then only frees the connection.
  XCloseDisplay(dpy_);
  dpy_ = nullptr;
}

bool XClient::HasExtension(const std::string& name) {
  if (!Usable()) return false;
  int op = 0, ev = 0, er = 0;
  return XQueryExtension(dpy_, name.c_str(), &op, &ev, &er) == True && Usable();
}

bool XClient::Sync() {
  if (!Usable()) return false;
  XSync(dpy_, False);
  return Usable();
}

bool XClient::Request(const std::function<void()>& send) {
  if (!Usable()) return false;
  const size_t before = ErrorCount();
  send();
  return Sync() && ErrorCount() == before;
}

std::vector<XErrorRecord> XClient::Errors() const {
  std::lock_guard<std::mutex> lock(XClientAccess::Mutex());
  return errors_;
}

size_t XClient::ErrorCount() const {
  std::lock_guard<std::mutex> lock(XClientAccess::Mutex());
  return errors_.size();
}

void XClient::ClearErrors() {
  std::lock_guard<std::mutex> lock(XClientAccess::Mutex());
  errors_.clear();
}

unsigned long XClient::InternAtom(const char* name) {
  if (!Usable()) return None;
  return XInternAtom(dpy_, name, False);
}

std::optional<std::vector<unsigned char>> XClient::GetProperty(WindowId w, unsigned long property,
                                                               unsigned long& type, int& format,
                                                               unsigned long& items) {
  type = None;
  format = 0;
  items = 0;
  if (!Usable() || w == 0 || property == None) return std::nullopt;
  ::Atom actualType = None;
  int actualFormat = 0;
  unsigned long nitems = 0, after = 0;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(dpy_, w, property, 0, 1L << 24, False, AnyPropertyType, &actualType,
                                  &actualFormat, &nitems, &after, &data);
  if (status != Success || actualType == None) {
    if (data) XFree(data);
    return std::nullopt;
  }
  // Xlib hands out format 32 as longs, format 16 as shorts.
  size_t unit = actualFormat == 32 ? sizeof(long) : actualFormat == 16 ? sizeof(short) : 1;
  std::vector<unsigned char> out;
  if (data) {
    out.assign(data, data + nitems * unit);
    XFree(data);
  }
  type = actualType;
  format = actualFormat;
  items = nitems;
  return out;
}

// ------------------------------------------------------------ windows

std::vector<WindowId> XClient::Windows(bool viewableOnly) {
  std::vector<WindowId> out;
  if (Usable()) AddWindowsBelow(root_, viewableOnly, out);
  return out;
}

void XClient::AddWindowsBelow(WindowId parent, bool viewableOnly, std::vector<WindowId>& out) {
  Window rootReturn = 0, parentReturn = 0;
  Window* list = nullptr;
  unsigned n = 0;
  // Fails when the window went meanwhile, and then leaves list unset.
  if (!XQueryTree(dpy_, parent, &rootReturn, &parentReturn, &list, &n)) return;
  const std::vector<Window> children(list, list + n);
  if (list) XFree(list);
  for (Window w : children) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, w, &a)) continue;  // gone meanwhile
    // Below an unviewable window nothing is viewable.
    if (viewableOnly && a.map_state != IsViewable) continue;
    if (a.c_class != InputOnly) out.push_back(w);
    AddWindowsBelow(w, viewableOnly, out);
  }
}

std::vector<WindowId> XClient::FindWindowsByPid(pid_t pid) {
  std::vector<WindowId> out;
  for (WindowId w : Windows(true))
    if (GetPid(w) == pid) out.push_back(w);
  return out;
}

WindowId XClient::WaitForWindow(const std::function<bool(WindowId)>& pred, double timeoutSeconds) {
  WindowId found = 0;
  WaitUntil(
      [&] {
        if (!Usable()) return true;
        for (WindowId w : Windows(true))
          if (pred(w)) {
            found = w;
            return true;
          }
        return false;
      },
      timeoutSeconds);
  return found;
}

WindowId XClient::WaitForWindowOfPid(pid_t pid, double timeoutSeconds) {
  return WaitForWindow([&](WindowId w) { return GetPid(w) == pid; }, timeoutSeconds);
}

bool XClient::Exists(WindowId w) {
  if (!Usable() || w == 0) return false;
  XWindowAttributes a;
  return XGetWindowAttributes(dpy_, w, &a) != 0;
}

bool XClient::Viewable(WindowId w) {
  if (!Usable() || w == 0) return false;
  XWindowAttributes a;
  return XGetWindowAttributes(dpy_, w, &a) != 0 && a.map_state == IsViewable;
}

std::string XClient::DescribeWindows() {
  if (!Usable()) return "(X connection broken)\n";
  std::string out;
  for (WindowId w : Windows(false)) {
    auto t = GetTitle(w);
    auto p = GetPid(w);
    if (!t && !p) continue;
    char head[64];
    std::snprintf(head, sizeof head, "0x%lx", w);
    auto g = GetGeometry(w);
    out += std::string(head) + " " + (g ? g->ToString() : "?") + (Viewable(w) ? " viewable" : " unmapped") +
           " pid=" + (p ? std::to_string(*p) : "-") + " title=" + (t ? "'" + *t + "'" : "-") + "\n";
  }
  return out.empty() ? "(no window with a title or pid)\n" : out;
}

// --------------------------------------------------------- properties

std::optional<pid_t> XClient::GetPid(WindowId w) {
  unsigned long type = 0, items = 0;
  int format = 0;
  auto data = GetProperty(w, InternAtom("_NET_WM_PID"), type, format, items);
  if (!data || type != XA_CARDINAL || format != 32 || items < 1) return std::nullopt;
  long v = 0;
  std::memcpy(&v, data->data(), sizeof v);
  return static_cast<pid_t>(v);
}

std::optional<std::string> XClient::GetTitle(WindowId w) {
  unsigned long type = 0, items = 0;
  int format = 0;
  auto net = GetProperty(w, InternAtom("_NET_WM_NAME"), type, format, items);
  if (net && type == InternAtom("UTF8_STRING") && format == 8) return std::string(net->begin(), net->end());
  if (!Usable() || w == 0) return std::nullopt;
  // WM_NAME may be Latin-1, compound text or UTF-8: Xlib knows them all.
  XTextProperty name;
  if (!XGetWMName(dpy_, w, &name) || !name.value) return std::nullopt;
  char** list = nullptr;
  int count = 0;
  std::optional<std::string> out;
  if (Xutf8TextPropertyToTextList(dpy_, &name, &list, &count) >= Success && list) {
    out.emplace();
    for (int i = 0; i < count; ++i) *out += list[i];
    XFreeStringList(list);
  }
  XFree(name.value);
  return out;
}

std::optional<std::string> XClient::WaitForTitle(WindowId w,
                                                 const std::function<bool(const std::string&)>& pred,
                                                 double timeoutSeconds) {
  return PollFor<std::string>([this] { return Usable(); }, [&] { return GetTitle(w); }, pred, timeoutSeconds);
}

// ----------------------------------------------------------- geometry

std::optional<Rect> XClient::GetGeometry(WindowId w) {
  if (!Usable() || w == 0) return std::nullopt;
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, w, &a)) return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(dpy_, w, root_, 0, 0, &x, &y, &child)) return std::nullopt;
  return Rect{x, y, a.width, a.height};
}

std::optional<Rect> XClient::WaitForGeometry(WindowId w, const std::function<bool(const Rect&)>& pred,
                                             double timeoutSeconds) {
  return PollFor<Rect>([this] { return Usable(); }, [&] { return GetGeometry(w); }, pred, timeoutSeconds);
}

// -------------------------------------------------------- screenshots

namespace {

// 8 bits of the channel under `mask`.
uint8_t FromMask(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long top = mask >> shift;
  return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

// A screenshot of a screen of another depth: TrueColor through its masks,
// a colour map's pixels through the colours they stand for.
std::optional<Image> ConvertedImage(Display* d, int screen, XImage* xi) {
  Visual* v = DefaultVisual(d, screen);
  if (!v) return std::nullopt;
  std::vector<XColor> map;
  if (v->c_class != TrueColor && v->c_class != DirectColor) {
    map.resize(static_cast<size_t>(v->map_entries));
    for (size_t i = 0; i < map.size(); ++i) map[i].pixel = i;
    XQueryColors(d, DefaultColormap(d, screen), map.data(), static_cast<int>(map.size()));
  }
  Image img(xi->width, xi->height);
  for (int y = 0; y < xi->height; ++y)
    for (int x = 0; x < xi->width; ++x) {
      const unsigned long p = XGetPixel(xi, x, y);
      if (map.empty()) {
        img.setPixel(x, y,
                     Rgb{FromMask(p, v->red_mask), FromMask(p, v->green_mask), FromMask(p, v->blue_mask)});
      } else if (p < map.size()) {
        const XColor& c = map[p];
        img.setPixel(x, y,
                     Rgb{static_cast<uint8_t>(c.red >> 8), static_cast<uint8_t>(c.green >> 8),
                         static_cast<uint8_t>(c.blue >> 8)});
      }
    }
  return img;
}

}  // namespace

std::optional<Image> XClient::CaptureRoot(const Rect& r) {
  if (!Usable()) return std::nullopt;
  Rect c = Clip(r, screenWidth_, screenHeight_);
  if (c.width <= 0 || c.height <= 0) return std::nullopt;
  XImage* xi = XGetImage(dpy_, root_, c.x, c.y, static_cast<unsigned>(c.width),
                         static_cast<unsigned>(c.height), AllPlanes, ZPixmap);
  if (!xi) return std::nullopt;
  // The layout of Xvfb's 24-bit screens, read fast; others pixel by pixel.
  const bool bgrx = xi->bits_per_pixel == 32 && xi->byte_order == LSBFirst && xi->red_mask == 0xff0000 &&
                    xi->green_mask == 0xff00 && xi->blue_mask == 0xff;
  std::optional<Image> img;
  if (!bgrx) {
    img = ConvertedImage(dpy_, screen_, xi);
  } else {
    img.emplace(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
      const unsigned char* src = reinterpret_cast<const unsigned char*>(xi->data) +
                                 static_cast<size_t>(y) * static_cast<size_t>(xi->bytes_per_line);
      uint8_t* dst = &img->rgb[static_cast<size_t>(y) * c.width * 3];
      for (int x = 0; x < c.width; ++x) {
        dst[3 * x] = src[4 * x + 2];
        dst[3 * x + 1] = src[4 * x + 1];
        dst[3 * x + 2] = src[4 * x];
      }
    }
  }
  XDestroyImage(xi);
  return img;
}

std::optional<Image> XClient::CaptureWindow(WindowId w) {
  auto g = GetGeometry(w);
  if (!g) return std::nullopt;
  return CaptureRoot(*g);
}

// --------------------------------------------------------------- input

bool XClient::MovePointer(int rootX, int rootY) {
  return Request([&] { xdo_move_mouse(xdo_, rootX, rootY, screen_); });
}

bool XClient::PressButton(int button) {
  return button >= 1 && Request([&] { xdo_mouse_down(xdo_, CURRENTWINDOW, button); });
}

bool XClient::ReleaseButton(int button) {
  return button >= 1 && Request([&] { xdo_mouse_up(xdo_, CURRENTWINDOW, button); });
}

bool XClient::Click(int button) { return PressButton(button) && ReleaseButton(button); }

bool XClient::ClickAt(int rootX, int rootY, int button) { return MovePointer(rootX, rootY) && Click(button); }

bool XClient::Wheel(int button, int clicks) {
  return Request([&] { xdo_click_window_multiple(xdo_, CURRENTWINDOW, button, clicks, 0); });
}

bool XClient::KnownKeys(const std::string& sequence) {
  const char** aliases = xdo_get_symbol_map();  // "ctrl" -> "Control_L" and the like
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(sequence.find('+', start), sequence.size());
    const std::string name = sequence.substr(start, end - start);
    bool known = XStringToKeysym(name.c_str()) != NoSymbol;
    for (int i = 0; !known && aliases[i]; i += 2) known = strcasecmp(name.c_str(), aliases[i]) == 0;
    if (!known) return false;
    if (end == sequence.size()) return true;
    start = end + 1;
  }
}

bool XClient::TapKey(const std::string& sequence) {
  return KnownKeys(sequence) &&
         Request([&] { xdo_send_keysequence_window(xdo_, CURRENTWINDOW, sequence.c_str(), 0); });
}

bool XClient::PressKey(const std::string& sequence) {
  return KnownKeys(sequence) &&
         Request([&] { xdo_send_keysequence_window_down(xdo_, CURRENTWINDOW, sequence.c_str(), 0); });
}

bool XClient::ReleaseKey(const std::string& sequence) {
  return KnownKeys(sequence) &&
         Request([&] { xdo_send_keysequence_window_up(xdo_, CURRENTWINDOW, sequence.c_str(), 0); });
}

bool XClient::TapKeycode(int keycode) {
  return keycode > 0 && Request([&] {
           XTestFakeKeyEvent(dpy_, static_cast<unsigned>(keycode), True, CurrentTime);
           XTestFakeKeyEvent(dpy_, static_cast<unsigned>(keycode), False, CurrentTime);
         });
}

bool XClient::LockKeyboardGroup(int group) {
  return Request([&] { XkbLockGroup(dpy_, XkbUseCoreKbd, static_cast<unsigned>(group)); });
}

bool XClient::SetInputFocus(WindowId w) {
  return w != 0 && Request([&] { xdo_focus_window(xdo_, w); });
}

// ------------------------------------------------- window manager side

bool XClient::SendDeleteWindow(WindowId w) {
  if (w == 0) return false;
  return Request([&] {
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = InternAtom("WM_PROTOCOLS");
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(InternAtom("WM_DELETE_WINDOW"));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, w, False, NoEventMask, &ev);
  });
}

bool XClient::Resize(WindowId w, int width, int height) {
  // libxdo leaves a size of 0 or less as it is.
  if (w == 0 || width <= 0 || height <= 0) return false;
  return Request([&] { xdo_set_window_size(xdo_, w, width, height, 0); });
}

bool XClient::WindowManagerRunning() {
  if (!Usable()) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, root_, &a)) return false;
  return (a.all_event_masks & SubstructureRedirectMask) != 0;
}

namespace {

void SetWmState(Display* dpy, Window w, long state) {
  ::Atom wmState = XInternAtom(dpy, "WM_STATE", False);
  long data[2] = {state, static_cast<long>(None)};
  XChangeProperty(dpy, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<unsigned char*>(data), 2);
}

}  // namespace

bool XClient::Iconify(WindowId w) {
  // libxdo reads the window's screen from attributes it does not check.
  if (!Exists(w)) return false;
  const bool wm = WindowManagerRunning();
  return Request([&] {
    xdo_minimize_window(xdo_, w);
    if (!wm) {
      SetWmState(dpy_, w, IconicState);
      XUnmapWindow(dpy_, w);
    }
  });
}

bool XClient::Map(WindowId w) {
  if (w == 0) return false;
  const bool wm = WindowManagerRunning();
  return Request([&] {
    if (!wm) SetWmState(dpy_, w, NormalState);
    xdo_map_window(xdo_, w);
  });
}

unsigned long XClient::VisualOf(WindowId w) {
  XWindowAttributes attributes{};
  if (!Usable() || !XGetWindowAttributes(dpy_, w, &attributes)) return 0;
  return XVisualIDFromVisual(attributes.visual);
}

}  // namespace sferon::test
