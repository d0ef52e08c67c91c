#include "XClient.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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
  int ev = 0, er = 0, major = 0, minor = 0;
  hasXTest_ = XTestQueryExtension(dpy_, &ev, &er, &major, &minor) == True;
}

XClient::~XClient() {
  if (!dpy_) return;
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

std::vector<WindowId> XClient::TopLevelWindows(bool viewableOnly) {
  std::vector<WindowId> out;
  if (!Usable()) return out;
  auto children = [&](Window parent) {
    std::vector<Window> list;
    Window rootRet = 0, parentRet = 0;
    Window* kids = nullptr;
    unsigned n = 0;
    if (XQueryTree(dpy_, parent, &rootRet, &parentRet, &kids, &n) && kids) {
      list.assign(kids, kids + n);
    }
    if (kids) XFree(kids);
    return list;
  };
  auto wanted = [&](Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, w, &a)) return false;  // gone meanwhile
    if (a.c_class == InputOnly) return false;
    return !viewableOnly || a.map_state == IsViewable;
  };
  for (Window top : children(root_)) {
    if (!Usable()) break;
    bool topWanted = wanted(top);
    if (topWanted) out.push_back(top);
    // Below an unmapped frame nothing is viewable.
    if (!topWanted && viewableOnly) continue;
    for (Window w : children(top))
      if (wanted(w)) out.push_back(w);
  }
  return out;
}

std::vector<WindowId> XClient::FindWindowsByPid(pid_t pid, bool viewableOnly) {
  std::vector<WindowId> out;
  for (WindowId w : TopLevelWindows(viewableOnly)) {
    auto p = GetPid(w);
    if (p && *p == pid) out.push_back(w);
  }
  return out;
}

std::vector<WindowId> XClient::FindWindowsByTitle(const std::string& substring, bool viewableOnly) {
  std::vector<WindowId> out;
  for (WindowId w : TopLevelWindows(viewableOnly)) {
    auto t = GetTitle(w);
    if (t && t->find(substring) != std::string::npos) out.push_back(w);
  }
  return out;
}

WindowId XClient::WaitForWindow(const std::function<bool(WindowId)>& pred, double timeoutSeconds,
                                bool viewableOnly) {
  WindowId found = 0;
  WaitUntil(
      [&] {
        if (!Usable()) return true;
        for (WindowId w : TopLevelWindows(viewableOnly))
          if (pred(w)) {
            found = w;
            return true;
          }
        return false;
      },
      timeoutSeconds);
  return found;
}

WindowId XClient::WaitForWindowOfPid(pid_t pid, double timeoutSeconds, bool viewableOnly) {
  return WaitForWindow(
      [&](WindowId w) {
        auto p = GetPid(w);
        return p && *p == pid;
      },
      timeoutSeconds, viewableOnly);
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
  for (WindowId w : TopLevelWindows(false)) {
    char head[64];
    std::snprintf(head, sizeof head, "0x%lx", w);
    auto g = GetGeometry(w);
    auto t = GetTitle(w);
    auto p = GetPid(w);
    out += std::string(head) + " " + (g ? g->ToString() : "?") + (Viewable(w) ? " viewable" : " unmapped") +
           " pid=" + (p ? std::to_string(*p) : "-") + " title=" + (t ? "'" + *t + "'" : "-") + "\n";
  }
  return out.empty() ? "(no windows)\n" : out;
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

namespace {

std::string Latin1ToUtf8(const unsigned char* s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = s[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> XClient::GetTitle(WindowId w) {
  unsigned long type = 0, items = 0;
  int format = 0;
  const unsigned long utf8 = InternAtom("UTF8_STRING");
  auto net = GetProperty(w, InternAtom("_NET_WM_NAME"), type, format, items);
  if (net && type == utf8 && format == 8) return std::string(net->begin(), net->end());
  auto name = GetProperty(w, XA_WM_NAME, type, format, items);
  if (!name || format != 8) return std::nullopt;
  if (type == XA_STRING) return Latin1ToUtf8(name->data(), name->size());
  if (type == utf8) return std::string(name->begin(), name->end());
  if (type == InternAtom("COMPOUND_TEXT")) {
    XTextProperty tp;
    tp.value = name->data();
    tp.encoding = type;
    tp.format = 8;
    tp.nitems = name->size();
    char** list = nullptr;
    int count = 0;
    std::string out;
    if (Xutf8TextPropertyToTextList(dpy_, &tp, &list, &count) >= Success && list) {
      for (int i = 0; i < count; ++i) out += list[i];
      XFreeStringList(list);
      return out;
    }
  }
  return std::string(name->begin(), name->end());
}

std::optional<std::string> XClient::WaitForTitle(WindowId w,
                                                 const std::function<bool(const std::string&)>& pred,
                                                 double timeoutSeconds) {
  return PollFor<std::string>([this] { return Usable(); }, [&] { return GetTitle(w); }, pred, timeoutSeconds);
}

std::optional<std::string> XClient::GetClass(WindowId w) {
  unsigned long type = 0, items = 0;
  int format = 0;
  auto data = GetProperty(w, XA_WM_CLASS, type, format, items);
  if (!data || format != 8) return std::nullopt;
  std::string raw(data->begin(), data->end());
  std::string instance = raw.substr(0, raw.find('\0'));
  std::string cls = raw.size() > instance.size() + 1 ? raw.substr(instance.size() + 1) : std::string();
  cls = cls.substr(0, cls.find('\0'));
  return instance + "." + cls;
}

std::optional<int> XClient::GetWmState(WindowId w) {
  unsigned long type = 0, items = 0;
  int format = 0;
  unsigned long wmState = InternAtom("WM_STATE");
  auto data = GetProperty(w, wmState, type, format, items);
  if (!data || type != wmState || format != 32 || items < 1) return std::nullopt;
  long v = 0;
  std::memcpy(&v, data->data(), sizeof v);
  return static_cast<int>(v);
}

std::vector<std::string> XClient::GetNetWmState(WindowId w) {
  std::vector<std::string> out;
  unsigned long type = 0, items = 0;
  int format = 0;
  auto data = GetProperty(w, InternAtom("_NET_WM_STATE"), type, format, items);
  if (!data || type != XA_ATOM || format != 32) return out;
  for (unsigned long i = 0; i < items; ++i) {
    long a = 0;
    std::memcpy(&a, data->data() + i * sizeof(long), sizeof a);
    char* name = XGetAtomName(dpy_, static_cast<::Atom>(a));
    if (name) {
      out.emplace_back(name);
      XFree(name);
    }
  }
  return out;
}

bool XClient::SupportsDeleteWindow(WindowId w) {
  if (!Usable() || w == 0) return false;
  ::Atom* protocols = nullptr;
  int n = 0;
  bool found = false;
  const ::Atom del = InternAtom("WM_DELETE_WINDOW");
  if (XGetWMProtocols(dpy_, w, &protocols, &n) && protocols) {
    for (int i = 0; i < n; ++i)
      if (protocols[i] == del) found = true;
  }
  if (protocols) XFree(protocols);
  return found;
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

// Where a channel mask sits: shift of its lowest bit, and its width in bits.
void MaskShape(unsigned long mask, int& shift, int& bits) {
  shift = 0;
  bits = 0;
  if (!mask) return;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  while (mask & 1) {
    mask >>= 1;
    ++bits;
  }
}

uint8_t Channel(unsigned long pixel, int shift, int bits) {
  if (bits == 0) return 0;
  unsigned long v = (pixel >> shift) & ((1UL << bits) - 1);
  if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
  return static_cast<uint8_t>((v * 255) / ((1UL << bits) - 1));
}

}  // namespace

std::optional<Image> XClient::CaptureRoot(const Rect& r) {
  if (!Usable()) return std::nullopt;
  Rect c = Clip(r, screenWidth_, screenHeight_);
  if (c.width <= 0 || c.height <= 0) return std::nullopt;
  XImage* xi = XGetImage(dpy_, root_, c.x, c.y, static_cast<unsigned>(c.width),
                         static_cast<unsigned>(c.height), AllPlanes, ZPixmap);
  if (!xi) return std::nullopt;
  Image img(c.width, c.height);
  const bool fast = xi->bits_per_pixel == 32 && xi->byte_order == LSBFirst && xi->red_mask == 0xff0000 &&
                    xi->green_mask == 0xff00 && xi->blue_mask == 0xff;
  if (fast) {
    for (int y = 0; y < c.height; ++y) {
      const unsigned char* src = reinterpret_cast<const unsigned char*>(xi->data) +
                                 static_cast<size_t>(y) * static_cast<size_t>(xi->bytes_per_line);
      uint8_t* dst = &img.rgb[static_cast<size_t>(y) * c.width * 3];
      for (int x = 0; x < c.width; ++x) {
        dst[3 * x] = src[4 * x + 2];
        dst[3 * x + 1] = src[4 * x + 1];
        dst[3 * x + 2] = src[4 * x];
      }
    }
  } else {
    int rs, rb, gs, gb, bs, bb;
    MaskShape(xi->red_mask, rs, rb);
    MaskShape(xi->green_mask, gs, gb);
    MaskShape(xi->blue_mask, bs, bb);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        unsigned long p = XGetPixel(xi, x, y);
        img.setPixel(x, y, Rgb{Channel(p, rs, rb), Channel(p, gs, gb), Channel(p, bs, bb)});
      }
  }
  XDestroyImage(xi);
  return img;
}

std::optional<Image> XClient::CaptureScreen() { return CaptureRoot(Rect{0, 0, screenWidth_, screenHeight_}); }

std::optional<Image> XClient::CaptureWindow(WindowId w) {
  auto g = GetGeometry(w);
  if (!g) return std::nullopt;
  return CaptureRoot(*g);
}

// --------------------------------------------------------------- input

bool XClient::MovePointer(int rootX, int rootY) {
  if (!Usable() || !hasXTest_) return false;
  XTestFakeMotionEvent(dpy_, screen_, rootX, rootY, CurrentTime);
  return Sync();
}

std::optional<std::pair<int, int>> XClient::PointerPosition() {
  if (!Usable()) return std::nullopt;
  Window r = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  if (!XQueryPointer(dpy_, root_, &r, &child, &rx, &ry, &wx, &wy, &mask)) return std::nullopt;
  return std::make_pair(rx, ry);
}

bool XClient::PressButton(int button) {
  if (!Usable() || !hasXTest_ || button < 1) return false;
  XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), True, CurrentTime);
  return Sync();
}

bool XClient::ReleaseButton(int button) {
  if (!Usable() || !hasXTest_ || button < 1) return false;
  XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), False, CurrentTime);
  return Sync();
}

bool XClient::Click(int button) { return PressButton(button) && ReleaseButton(button); }

bool XClient::ClickAt(int rootX, int rootY, int button) { return MovePointer(rootX, rootY) && Click(button); }

bool XClient::Wheel(int button, int clicks) {
  for (int i = 0; i < clicks; ++i)
    if (!Click(button)) return false;
  return true;
}

KeySymId XClient::KeysymFromName(const std::string& name) {
  KeySym ks = XStringToKeysym(name.c_str());
  return ks == NoSymbol ? 0 : ks;
}

bool XClient::KeyFor(KeySymId keysym, unsigned& keycode, bool& shifted) {
  shifted = false;
  keycode = 0;
  if (!Usable() || keysym == 0) return false;
  for (const auto& [ks, kc] : boundKeys_)
    if (ks == keysym) {
      keycode = kc;
      return true;
    }
  KeyCode kc = XKeysymToKeycode(dpy_, keysym);
  if (kc != 0) {
    keycode = kc;
    shifted = XkbKeycodeToKeysym(dpy_, kc, 0, 0) != keysym && XkbKeycodeToKeysym(dpy_, kc, 0, 1) == keysym;
    return true;
  }
  // No key has it: bind it to a keycode that has no symbols at all (both
  // levels, so no Shift is needed), as xdotool does.
  int minKc = 0, maxKc = 0;
  XDisplayKeycodes(dpy_, &minKc, &maxKc);
  int perCode = 0;
  KeySym* map = XGetKeyboardMapping(dpy_, static_cast<KeyCode>(minKc), maxKc - minKc + 1, &perCode);
  if (!map) return false;
  int spare = 0;
  for (int code = maxKc; code >= minKc && !spare; --code) {
    bool empty = true;
    for (int i = 0; i < perCode; ++i)
      if (map[(code - minKc) * perCode + i] != NoSymbol) empty = false;
    bool taken = false;
    for (const auto& b : boundKeys_)
      if (static_cast<int>(b.second) == code) taken = true;
    if (empty && !taken) spare = code;
  }
  XFree(map);
  if (!spare) return false;
  KeySym syms[2] = {keysym, keysym};
  size_t before = ErrorCount();
  XChangeKeyboardMapping(dpy_, spare, 2, syms, 1);
  if (!Sync() || ErrorCount() != before) return false;
  boundKeys_.emplace_back(keysym, static_cast<unsigned>(spare));
  keycode = static_cast<unsigned>(spare);
  return true;
}

bool XClient::FakeKey(unsigned keycode, bool press) {
  if (!Usable() || !hasXTest_) return false;
  XTestFakeKeyEvent(dpy_, keycode, press ? True : False, CurrentTime);
  return Sync();
}

bool XClient::PressKey(KeySymId keysym) {
  unsigned kc = 0;
  bool shifted = false;
  return KeyFor(keysym, kc, shifted) && FakeKey(kc, true);
}

bool XClient::ReleaseKey(KeySymId keysym) {
  unsigned kc = 0;
  bool shifted = false;
  return KeyFor(keysym, kc, shifted) && FakeKey(kc, false);
}

bool XClient::TapKey(KeySymId keysym, const std::vector<KeySymId>& modifiers) {
  unsigned kc = 0;
  bool shifted = false;
  if (!KeyFor(keysym, kc, shifted)) return false;
  std::vector<unsigned> held;
  std::vector<KeySymId> mods = modifiers;
  bool hasShift = std::find(mods.begin(), mods.end(), static_cast<KeySymId>(XK_Shift_L)) != mods.end() ||
                  std::find(mods.begin(), mods.end(), static_cast<KeySymId>(XK_Shift_R)) != mods.end();
  if (shifted && !hasShift) mods.insert(mods.begin(), XK_Shift_L);
  bool ok = true;
  for (KeySymId m : mods) {
    unsigned mkc = 0;
    bool ms = false;
    if (!KeyFor(m, mkc, ms) || !FakeKey(mkc, true)) {
      ok = false;
      break;
    }
    held.push_back(mkc);
  }
  if (ok) ok = FakeKey(kc, true) && FakeKey(kc, false);
  for (auto it = held.rbegin(); it != held.rend(); ++it) ok = FakeKey(*it, false) && ok;
  return ok;
}

bool XClient::TapKey(const std::string& keysymName, const std::vector<std::string>& modifiers) {
  KeySymId ks = KeysymFromName(keysymName);
  if (!ks) return false;
  std::vector<KeySymId> mods;
  for (const auto& m : modifiers) {
    KeySymId mk = KeysymFromName(m);
    if (!mk) return false;
    mods.push_back(mk);
  }
  return TapKey(ks, mods);
}

bool XClient::TypeText(const std::string& utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    unsigned cp = 0;
    int len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c >> 3) == 30) {
      cp = c & 0x07;
      len = 4;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(len) > utf8.size()) return false;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(len);
    KeySymId ks;
    if (cp == '\n' || cp == '\r')
      ks = XK_Return;
    else if (cp == '\t')
      ks = XK_Tab;
    else if (cp == '\b')
      ks = XK_BackSpace;
    else if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF))
      ks = cp;  // Latin-1 keysyms are their code points
    else
      ks = 0x01000000UL | cp;
    if (!TapKey(ks)) return false;
  }
  return true;
}

bool XClient::SetInputFocus(WindowId w) {
  if (!Usable()) return false;
  size_t before = ErrorCount();
  XSetInputFocus(dpy_, w, RevertToPointerRoot, CurrentTime);
  return Sync() && ErrorCount() == before;
}

WindowId XClient::FocusedWindow() {
  if (!Usable()) return 0;
  Window w = 0;
  int revert = 0;
  XGetInputFocus(dpy_, &w, &revert);
  return w;
}

// ------------------------------------------------- window manager side

bool XClient::SendDeleteWindow(WindowId w) {
  if (!Usable() || w == 0) return false;
  XEvent ev;
  std::memset(&ev, 0, sizeof ev);
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = InternAtom("WM_PROTOCOLS");
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(InternAtom("WM_DELETE_WINDOW"));
  ev.xclient.data.l[1] = CurrentTime;
  size_t before = ErrorCount();
  Status s = XSendEvent(dpy_, w, False, NoEventMask, &ev);
  return s != 0 && Sync() && ErrorCount() == before;
}

bool XClient::MoveResize(WindowId w, int x, int y, int width, int height) {
  if (!Usable() || w == 0 || width <= 0 || height <= 0) return false;
  size_t before = ErrorCount();
  XMoveResizeWindow(dpy_, w, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  return Sync() && ErrorCount() == before;
}

bool XClient::Move(WindowId w, int x, int y) {
  if (!Usable() || w == 0) return false;
  size_t before = ErrorCount();
  XMoveWindow(dpy_, w, x, y);
  return Sync() && ErrorCount() == before;
}

bool XClient::Resize(WindowId w, int width, int height) {
  if (!Usable() || w == 0 || width <= 0 || height <= 0) return false;
  size_t before = ErrorCount();
  XResizeWindow(dpy_, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
  return Sync() && ErrorCount() == before;
}

bool XClient::Raise(WindowId w) {
  if (!Usable() || w == 0) return false;
  size_t before = ErrorCount();
  XRaiseWindow(dpy_, w);
  return Sync() && ErrorCount() == before;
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
  if (!Usable() || w == 0) return false;
  size_t before = ErrorCount();
  bool wm = WindowManagerRunning();
  XIconifyWindow(dpy_, w, screen_);
  if (!wm) {
    SetWmState(dpy_, w, IconicState);
    XUnmapWindow(dpy_, w);
  }
  return Sync() && ErrorCount() == before;
}

bool XClient::Map(WindowId w) {
  if (!Usable() || w == 0) return false;
  size_t before = ErrorCount();
  if (!WindowManagerRunning()) SetWmState(dpy_, w, NormalState);
  XMapRaised(dpy_, w);
  return Sync() && ErrorCount() == before;
}

bool XClient::Unmap(WindowId w) {
  if (!Usable() || w == 0) return false;
  size_t before = ErrorCount();
  XUnmapWindow(dpy_, w);
  return Sync() && ErrorCount() == before;
}

}  // namespace sferon::test
