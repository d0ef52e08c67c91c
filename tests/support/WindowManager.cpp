// SPDX-License-Identifier: Zlib
#include "WindowManager.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) clash with much.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace sferon::test {
namespace {

constexpr const char* kOpenboxConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>yes</center><monitor>Primary</monitor></placement>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout><animateIconify>no</animateIconify></theme>
  <desktops><number>1</number><popupTime>0</popupTime></desktops>
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <keyboard></keyboard>
  <mouse></mouse>
  <applications></applications>
</openbox_config>
)";

// Its default fonts ("variable") are not on a bare Xvfb, and without them
// twm exits right after it has taken the root.
constexpr const char* kTwmConfig =
    "UsePPosition \"on\"\n"
    "RandomPlacement\n"
    "NoGrabServer\n"
    "TitleFont \"fixed\"\n"
    "ResizeFont \"fixed\"\n"
    "MenuFont \"fixed\"\n"
    "IconFont \"fixed\"\n"
    "IconManagerFont \"fixed\"\n";

// Its style's wallpaper is set through fbsetbg, which finds no program to
// set it with on a bare machine and says so in an xmessage window, at some
// moment in the first second, that takes the keyboard and covers the
// screen's middle. An overlay saying so keeps fluxbox from running it.
constexpr const char* kFluxboxOverlay = "background: unset\n";

// twm's rules, in the ctwm that follows them.
constexpr const char* kCtwmConfig = kTwmConfig;

// Its own defaults, less the modules Debian's configuration starts (a pager
// and a button bar that take part of the screen): a click gives a window the
// keyboard, as on most desktops.
constexpr const char* kFvwm3Config =
    "Style * ClickToFocus\n"
    "Style * MinOverlapPlacement\n";

// herbstluftwm runs its autostart (Debian's starts a panel that needs
// dzen2); this one only names a frame layout, so that one window fills it.
constexpr const char* kHerbstluftwmAutostart =
    "#!/bin/sh\n"
    "herbstclient set frame_gap 0\n";

// No bar, which takes the screen's top, and no workspace indicator.
constexpr const char* kSpectrwmConfig =
    "bar_enabled = 0\n"
    "focus_mode = default\n";

constexpr const char* kI3Config =
    "# i3 config file (v4)\n"
    "font pango:monospace 8\n"
    "focus_follows_mouse no\n";

// How one manager is started. "CONFIG" in args stands for the path of its
// configuration file, written from `config` into its home.
struct Recipe {
  const char* name;
  const char* package;  // the Debian package, for the message when it is missing
  std::vector<std::string> command;
  const char* configFile;  // in its home; null: none written
  const char* config;
  bool ewmh;  // says it runs through _NET_SUPPORTING_WM_CHECK
};

const Recipe* RecipeOf(const std::string& name) {
  static const Recipe recipes[] = {
      {"openbox",
       "openbox",
       {"openbox", "--sm-disable", "--config-file", "CONFIG"},
       "rc.xml",
       kOpenboxConfig,
       true},
      {"fluxbox", "fluxbox", {"fluxbox"}, ".fluxbox/overlay", kFluxboxOverlay, true},
      {"xfwm4",
       "xfwm4 and dbus",
       {"dbus-run-session", "--", "xfwm4", "--compositor=off"},
       nullptr,
       nullptr,
       true},
      {"icewm", "icewm", {"icewm"}, nullptr, nullptr, true},
      {"twm", "twm", {"twm", "-f", "CONFIG"}, ".twmrc", kTwmConfig, false},
      {"i3", "i3-wm", {"i3", "-c", "CONFIG"}, "i3.conf", kI3Config, true},
      {"awesome", "awesome", {"awesome"}, nullptr, nullptr, true},
      {"kwin_x11", "kwin-x11", {"dbus-run-session", "--", "kwin_x11"}, nullptr, nullptr, true},
      {"fvwm3", "fvwm3", {"fvwm3", "-f", "CONFIG"}, "fvwm3.conf", kFvwm3Config, true},
      {"herbstluftwm",
       "herbstluftwm",
       {"herbstluftwm", "--autostart", "CONFIG"},
       "autostart",
       kHerbstluftwmAutostart,
       true},
      {"ctwm", "ctwm", {"ctwm", "-f", "CONFIG"}, ".ctwmrc", kCtwmConfig, true},
      {"dwm", "dwm", {"dwm"}, nullptr, nullptr, true},
      {"matchbox", "matchbox-window-manager", {"matchbox-window-manager"}, nullptr, nullptr, true},
      {"spectrwm", "spectrwm", {"spectrwm"}, ".spectrwm.conf", kSpectrwmConfig, true},
  };
  for (const Recipe& r : recipes)
    if (name == r.name) return &r;
  return nullptr;
}

std::string MakePrivateDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/sferon-wm-XXXXXX";
  if (!mkdtemp(path.data())) throw std::runtime_error("WindowManager: cannot make a directory " + path);
  return path;
}

// 32-bit items of a property; empty when it is not there.
std::vector<long> LongsOf(Display* d, Window w, const char* name, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, type, &actual, &format, &count,
                         &after, &data) == Success &&
      actual == type && format == 32 && data)
    items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  if (data) XFree(data);
  return items;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Someone holds SubstructureRedirect on the root: only one client can.
bool RootIsRedirected(const std::string& displayName) {
  Display* d = XOpenDisplay(displayName.c_str());
  if (!d) return false;
  XWindowAttributes a;
  const bool taken = XGetWindowAttributes(d, DefaultRootWindow(d), &a) &&
                     (a.all_event_masks & SubstructureRedirectMask) != 0;
  XCloseDisplay(d);
  return taken;
}

// The check window may not exist yet, or be one a manager before left.
bool HasTakenTheRoot(const std::string& displayName) {
  Display* d = XOpenDisplay(displayName.c_str());
  if (!d) return false;
  const XErrorHandler before = XSetErrorHandler(IgnoreError);
  const Window root = DefaultRootWindow(d);
  const auto check = LongsOf(d, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  bool taken = false;
  if (check.size() == 1) {
    const auto self = LongsOf(d, static_cast<Window>(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    taken = self.size() == 1 && self[0] == check[0] && !LongsOf(d, root, "_NET_SUPPORTED", XA_ATOM).empty();
  }
  XSync(d, False);
  XSetErrorHandler(before);
  XCloseDisplay(d);
  return taken;
}

void Unannounce(const std::string& displayName, const char* feature) {
  Display* d = XOpenDisplay(displayName.c_str());
  if (!d) throw std::runtime_error("WindowManager: cannot connect to " + displayName);
  const Window root = DefaultRootWindow(d);
  std::vector<long> supported = LongsOf(d, root, "_NET_SUPPORTED", XA_ATOM);
  const long atom = static_cast<long>(XInternAtom(d, feature, False));
  supported.erase(std::remove(supported.begin(), supported.end(), atom), supported.end());
  XChangeProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(supported.data()),
                  static_cast<int>(supported.size()));
  XSync(d, False);
  XCloseDisplay(d);
}

}  // namespace

WindowManager::WindowManager(const XServer& x) : WindowManager(x, Options()) {}

WindowManager::WindowManager(const XServer& x, Options options) : options_(std::move(options)) {
  home_ = MakePrivateDirectory();
  try {
    Start(x);
  } catch (...) {
    if (process_) process_->KillGroup(SIGKILL);
    std::filesystem::remove_all(home_);
    throw;
  }
}

void WindowManager::Start(const XServer& x) {
  const Recipe* recipe = RecipeOf(options_.name);
  if (!recipe) throw std::runtime_error("WindowManager: no recipe for a manager named " + options_.name);
  const std::string name = recipe->name;
  const std::string config = recipe->configFile ? home_ + "/" + recipe->configFile : "";
  if (recipe->config) {
    std::filesystem::create_directories(std::filesystem::path(config).parent_path());
    std::ofstream(config) << recipe->config;
    // An autostart is run as a program.
    std::filesystem::permissions(config, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
  }
  std::filesystem::create_directory(home_ + "/runtime");
  std::filesystem::permissions(home_ + "/runtime", std::filesystem::perms::owner_all);
  ChildProcess::Options po;
  for (const std::string& word : recipe->command) po.args.push_back(word == "CONFIG" ? config : word);
  po.path = po.args.front();
  po.args.erase(po.args.begin());
  if (!options_.program.empty()) {
    // The program's own name is the one after dbus-run-session's "--".
    auto own = std::find(po.args.begin(), po.args.end(), "--");
    (own == po.args.end() ? po.path : *(own + 1)) = options_.program;
  }
  po.setEnv = x.Env();
  // Nothing of the user's: no configuration, cache or session of theirs.
  po.setEnv["HOME"] = home_;
  po.setEnv["XDG_CONFIG_HOME"] = home_ + "/config";
  po.setEnv["XDG_CACHE_HOME"] = home_ + "/cache";
  po.setEnv["XDG_DATA_HOME"] = home_ + "/data";
  po.setEnv["XDG_RUNTIME_DIR"] = home_ + "/runtime";
  po.unsetEnv = {"SESSION_MANAGER", "DESKTOP_STARTUP_ID", "DBUS_SESSION_BUS_ADDRESS", "I3SOCK"};
  // What it starts (dbus-daemon, xfconfd) stays in its group and goes with it.
  po.newProcessGroup = true;
  po.parentDeathSignal = SIGTERM;
  env_ = po.setEnv;
  const auto started = std::chrono::steady_clock::now();
  try {
    process_ = std::make_unique<ChildProcess>(po);
  } catch (const std::exception& e) {
    throw std::runtime_error("WindowManager: cannot start " + name + " (Debian package " + recipe->package +
                             "): " + e.what());
  }
  const bool up = WaitUntil(
      [&] {
        return !process_->IsRunning() ||
               (recipe->ewmh ? HasTakenTheRoot(x.DisplayName()) : RootIsRedirected(x.DisplayName()));
      },
      options_.startTimeoutSeconds);
  startSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!process_->IsRunning())
    throw std::runtime_error("WindowManager: " + name + " ended while starting: " +
                             process_->CurrentStatus().Describe() + "\n--- its output ---\n" + Log());
  if (!up)
    throw std::runtime_error("WindowManager: " + name +
                             " did not take the root in time\n--- its output ---\n" + Log());
  if (!options_.announceFrameRequests) Unannounce(x.DisplayName(), "_NET_REQUEST_FRAME_EXTENTS");
}

WindowManager::~WindowManager() {
  if (process_) process_->KillGroup(SIGTERM, 1.0);
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

void WindowManager::ChangeTheme(const std::string& theme) {
  if (options_.name != "openbox")
    throw std::runtime_error("WindowManager: no theme change for " + options_.name);
  std::string config = kOpenboxConfig;
  const std::string was = "<name>Clearlooks</name>";
  config.replace(config.find(was), was.size(), "<name>" + theme + "</name>");
  std::ofstream(home_ + "/rc.xml") << config;
  ChildProcess::Options po;
  po.path = "openbox";
  po.args = {"--config-file", home_ + "/rc.xml", "--reconfigure"};
  po.setEnv = env_;
  ChildProcess reconfigure(po);
  const ExitStatus status = reconfigure.WaitForExit(10);
  if (!status.ExitedWith(0))
    throw std::runtime_error("WindowManager: openbox --reconfigure: " + status.Describe() + "\n" +
                             reconfigure.Stderr());
}

std::string WindowManager::Log() const { return process_ ? process_->Stderr() + process_->Stdout() : ""; }

std::optional<FrameExtents> FrameExtentsOf(XClient& x, WindowId client) {
  if (!x.IsConnected() || client == 0) return std::nullopt;
  const auto e = LongsOf(x.display(), client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (e.size() != 4) return std::nullopt;
  return FrameExtents{static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]),
                      static_cast<int>(e[3])};
}

namespace {

StoredName NameOf(Display* d, Window w, const char* property, bool decode) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  StoredName name;
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 65536, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      type != 0 && format == 8 && data) {
    char* typeName = XGetAtomName(d, type);
    name.type = typeName ? typeName : "?";
    if (typeName) XFree(typeName);
    name.text.assign(reinterpret_cast<char*>(data), count);
    if (decode) {
      XTextProperty p{data, type, 8, count};
      char** list = nullptr;
      int n = 0;
      name.text = "(not decodable)";
      if (Xutf8TextPropertyToTextList(d, &p, &list, &n) == Success && list) {
        name.text.clear();
        for (int i = 0; i < n; ++i) name.text += list[i];
        XFreeStringList(list);
      }
    }
  }
  if (data) XFree(data);
  return name;
}

}  // namespace

StoredTitles TitlesOf(XClient& x, WindowId w) {
  if (!x.IsConnected() || w == 0) return {};
  Display* d = x.display();
  return {NameOf(d, w, "_NET_WM_NAME", false), NameOf(d, w, "WM_NAME", true),
          NameOf(d, w, "_NET_WM_VISIBLE_NAME", false)};
}

std::optional<Rect> OuterGeometry(XClient& x, WindowId client) {
  if (!x.IsConnected() || client == 0) return std::nullopt;
  Display* d = x.display();
  Window w = client;
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return std::nullopt;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    w = parent;
  }
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return std::nullopt;
  // A child of the root: its place is its own, outside its border.
  return Rect{a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
}

}  // namespace sferon::test
