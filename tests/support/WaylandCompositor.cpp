// SPDX-License-Identifier: Zlib
#include "WaylandCompositor.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

// Last: Xlib's macros (None, Bool, Status) clash with much.
#include <X11/Xlib.h>

namespace sferon::test {
namespace {

constexpr const char* kSwayConfig =
    "xwayland disable\n"
    "focus_follows_mouse no\n"
    "output * bg #406080 solid_color\n";

constexpr const char* kMutterSocket = "sferon-wayland";
constexpr const char* kKwinSocket = "sferon-kwin";

// The program of that name on PATH; empty when there is none.
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t at = 0; at <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', at), dirs.size());
    const std::string candidate = dirs.substr(at, end - at) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return {};
}

std::string MakePrivateDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/sferon-compositor-XXXXXX";
  if (!mkdtemp(path.data())) throw std::runtime_error("WaylandCompositor: cannot make a directory " + path);
  return path;
}

struct FoundWindow {
  unsigned long id = 0;
  int width = 0, height = 0;
};

// The compositor's is the only window on the test's own X server.
FoundWindow FindOutputWindow(const std::string& displayName) {
  FoundWindow found;
  Display* d = XOpenDisplay(displayName.c_str());
  if (!d) return found;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.c_class == InputOutput)
        found = {children[i], a.width, a.height};
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return found;
}

}  // namespace

WaylandCompositor::WaylandCompositor(const XServer& x, Options options) : options_(std::move(options)) {
  runtimeDir_ = MakePrivateDirectory();
  try {
    Start(x);
  } catch (...) {
    if (process_) process_->KillGroup(SIGKILL);
    std::filesystem::remove_all(runtimeDir_);
    throw;
  }
}

std::string WaylandCompositor::SocketIn(const std::string& prefix) const {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(runtimeDir_, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.is_socket(ignored)) return name;
  }
  return {};
}

void WaylandCompositor::Start(const XServer& x) {
  ChildProcess::Options po;
  po.setEnv = x.Env();
  po.setEnv["XDG_RUNTIME_DIR"] = runtimeDir_;
  po.setEnv["HOME"] = runtimeDir_;
  po.setEnv["XDG_CONFIG_HOME"] = runtimeDir_ + "/config";
  po.setEnv["XDG_CACHE_HOME"] = runtimeDir_ + "/cache";
  po.setEnv["XDG_DATA_HOME"] = runtimeDir_ + "/data";
  po.unsetEnv = {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DBUS_SESSION_BUS_ADDRESS", "SWAYSOCK",
                 "SESSION_MANAGER"};
  po.newProcessGroup = true;
  po.parentDeathSignal = SIGTERM;
  std::string package;
  std::string socketPrefix;
  if (options_.name == "sway") {
    const std::string config = runtimeDir_ + "/sway.conf";
    std::ofstream(config) << kSwayConfig;
    // sway will not run as root: its folder is nobody's, and so is it.
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) throw std::runtime_error("WaylandCompositor: there is no user nobody to run sway as");
    for (const auto& path : {runtimeDir_, config})
      if (chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
        throw std::runtime_error("WaylandCompositor: cannot give " + path + " to nobody");
    po.path = "setpriv";
    po.args = {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "sway", "-c", config};
    po.setEnv["WLR_BACKENDS"] = "x11";
    po.setEnv["WLR_RENDERER"] = "pixman";
    package = "sway";
    socketPrefix = "wayland-";
  } else if (options_.name == "mutter") {
    po.path = "dbus-run-session";
    po.args = {"--",        "mutter",   "--nested",
               "--wayland", "--no-x11", std::string("--wayland-display=") + kMutterSocket};
    po.setEnv["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = "1600x1000";
    package = "mutter and dbus";
    socketPrefix = kMutterSocket;
  } else if (options_.name == "kwin_wayland") {
    // Debian's kwin_wayland carries a file capability (cap_sys_resource,
    // for its scheduling), and a process whose bounding set lacks it, as in
    // a container, may not run it: a copy has none and runs the same.
    const std::string installed = OnPath("kwin_wayland");
    const std::string copy = runtimeDir_ + "/kwin_wayland";
    std::error_code copied;
    if (installed.empty() || !std::filesystem::copy_file(installed, copy, copied))
      throw std::runtime_error("WaylandCompositor: kwin_wayland not found (Debian package kwin-wayland)");
    po.path = "dbus-run-session";
    po.args = {"--",        copy,      "--x11-display", x.DisplayName(), "--socket",
               kKwinSocket, "--width", "1600",          "--height",      "1000"};
    package = "kwin-wayland and dbus";
    socketPrefix = kKwinSocket;
  } else {
    throw std::runtime_error("WaylandCompositor: no recipe for a compositor named " + options_.name);
  }
  const auto started = std::chrono::steady_clock::now();
  try {
    process_ = std::make_unique<ChildProcess>(po);
  } catch (const std::exception& e) {
    throw std::runtime_error("WaylandCompositor: cannot start " + options_.name + " (Debian package " +
                             package + "): " + e.what());
  }
  const bool up = WaitUntil(
      [&] {
        if (!process_->IsRunning()) return true;
        socket_ = SocketIn(socketPrefix);
        if (socket_.empty() || socket_.find(".lock") != std::string::npos) return false;
        const FoundWindow output = FindOutputWindow(x.DisplayName());
        outputWindow_ = output.id;
        outputWidth_ = output.width;
        outputHeight_ = output.height;
        return outputWindow_ != 0;
      },
      options_.startTimeoutSeconds);
  startSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!process_->IsRunning())
    throw std::runtime_error("WaylandCompositor: " + options_.name + " ended while starting: " +
                             process_->CurrentStatus().Describe() + "\n--- its output ---\n" + Log());
  if (!up)
    throw std::runtime_error("WaylandCompositor: " + options_.name + " did not come up in time (" +
                             (socket_.empty() ? "no socket" : "no output window") +
                             ")\n--- its output ---\n" + Log());
}

WaylandCompositor::~WaylandCompositor() {
  if (process_) process_->KillGroup(SIGTERM, 1.0);
  std::error_code ignored;
  std::filesystem::remove_all(runtimeDir_, ignored);
}

std::map<std::string, std::string> WaylandCompositor::ClientEnv() const {
  return {{"WAYLAND_DISPLAY", socket_}, {"XDG_RUNTIME_DIR", runtimeDir_}};
}

std::string WaylandCompositor::Log() const { return process_ ? process_->Stderr() + process_->Stdout() : ""; }

std::optional<std::string> WaylandCompositor::SwayMessage(const std::vector<std::string>& args) {
  if (options_.name != "sway") return std::nullopt;
  const std::string ipc = SocketIn("sway-ipc.");
  if (ipc.empty()) return std::nullopt;
  std::vector<std::string> all = {"-s", runtimeDir_ + "/" + ipc};
  all.insert(all.end(), args.begin(), args.end());
  try {
    ChildProcess msg("swaymsg", all);
    if (!msg.WaitForExit(10).ExitedWith(0)) return std::nullopt;
    return msg.Stdout();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string WaylandCompositor::SwayTree() { return SwayMessage({"-r", "-t", "get_tree"}).value_or(""); }

bool WaylandCompositor::SwayCommand(const std::string& command) { return SwayMessage({command}).has_value(); }

}  // namespace sferon::test
