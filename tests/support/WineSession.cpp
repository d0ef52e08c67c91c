// SPDX-License-Identifier: Zlib
#include "WineSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "DemoSession.h"  // LooksLikeTheScene

// Last: Xlib's macros (None, Bool, Status) clash with much.
#include <X11/Xlib.h>

namespace sferon::test {
namespace {

// Runs a helper to its end; Wine's own tools take a few seconds at most.
ExitStatus RunToEnd(const std::string& path, const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env) {
  ChildProcess p(path, args, env);
  return p.WaitForExit(60);
}

std::string NewPrefixFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sferon-wine.XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for a Wine prefix");
  return pattern;
}

}  // namespace

// A session that cannot be set up leaves nothing either: its members are
// ended as it throws, and the prefix (with its Wine server) here.
WineSession::WineSession(Options options) : options_(std::move(options)), prefix_(NewPrefixFolder()) {
  try {
    Prepare();
  } catch (...) {
    EndWine();
    throw;
  }
}

void WineSession::Prepare() {
  const ExitStatus copied = RunToEnd("cp", {"-a", std::string(SFERON_WINE_TEMPLATE) + "/.", prefix_}, {});
  if (!copied.ExitedWith(0)) throw std::runtime_error("copying the Wine prefix: " + copied.Describe());
  XServer::Options screen;
  // Room for the demo's frame at its place (193, 169, 870 by 500) at the
  // density, and for a box beside it.
  screen.width = std::max(screen.width, (193 + 870 + 200) * options_.dpi / 96);
  screen.height = std::max(screen.height, (169 + 500 + 100) * options_.dpi / 96);
  server_ = std::make_unique<XServer>(screen);
  // Without a window manager Wine stalls at every window it destroys, and
  // focus follows the pointer.
  wm_ = std::make_unique<WindowManager>(*server_);
  // Set with the display the program will have: the prefix's first
  // process starts the Wine desktop of the session on it.
  if (options_.dpi != 96) {
    const ExitStatus set = RunToEnd("wine",
                                    {"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                                     "REG_DWORD", "/d", std::to_string(options_.dpi), "/f"},
                                    WineEnvironment());
    if (!set.ExitedWith(0)) throw std::runtime_error("setting the prefix's LogPixels: " + set.Describe());
  }
  x_ = std::make_unique<XClient>(server_->DisplayName());
}

WineSession::~WineSession() {
  if (program_) program_->Kill();
  if (watch_) watch_->Kill();
  EndWine();
}

void WineSession::EndWine() {
  RunToEnd("wineserver", {"-k"}, WineEnvironment());
  RunToEnd("wineserver", {"-w"}, WineEnvironment());
  std::error_code ignored;
  std::filesystem::remove_all(prefix_, ignored);
}

std::map<std::string, std::string> WineSession::WineEnvironment() const {
  std::map<std::string, std::string> env{{"WINEPREFIX", prefix_},
                                         {"WINEDEBUG", "-all"},
                                         {"WINEDLLOVERRIDES", "mscoree,mshtml="},
                                         {"LANG", options_.lang}};
  if (server_) env["DISPLAY"] = server_->DisplayName();
  return env;
}

void WineSession::Start(const std::string& program,
                        const std::function<bool(const std::string&)>& isItsWindow) {
  ChildProcess::Options o;
  o.path = "wine";
  o.args = {program};
  o.setEnv = WineEnvironment();
  o.unsetEnv = {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "WAYLAND_DISPLAY"};
  program_ = std::make_unique<ChildProcess>(o);
  // No window comes once the program has ended: that is said at once.
  const auto itsWindow = [&](WindowId w) {
    const auto title = x_->GetTitle(w);
    return title && isItsWindow(*title);
  };
  WaitUntil(
      [&] {
        window_ = x_->WaitForWindow(itsWindow, 0);
        return window_ != 0 || !program_->IsRunning();
      },
      60);
  ASSERT_NE(window_, 0u) << "no window of the program\n" << Diagnostics();
  const auto geometry = x_->WaitForGeometry(
      window_, [](const Rect& r) { return r.width > 0; }, 10);
  ASSERT_TRUE(geometry) << Diagnostics();
  geometry_ = *geometry;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Image shot = Shot();
        return shot.width > 0 &&
               CountPixelsNear(shot, {0, 0, 0}, 8) < static_cast<size_t>(shot.width) * shot.height;
      },
      30))
      << "nothing drawn\n"
      << Diagnostics();
  Watch(program);
}

void WineSession::Watch(const std::string& program) {
  ChildProcess::Options o;
  o.path = "wine";
  o.args = {SFERON_WINDOWS_PROBE, "watch", std::filesystem::path(program).filename().string()};
  o.setEnv = WineEnvironment();
  o.unsetEnv = {"LC_ALL", "LC_CTYPE", "LC_MESSAGES"};
  // Tried again where Wine itself failed to start the probe, as in Probe().
  for (int attempt = 1; attempt <= 3; ++attempt) {
    auto watch = std::make_unique<ChildProcess>(o);
    if (watch->WaitForOutput([](const std::string& out,
                                const std::string&) { return out.find("watching\n") != std::string::npos; },
                             20)) {
      watch_ = std::move(watch);
      return;
    }
  }
}

ExitStatus WineSession::AsWindowsHasIt(const ExitStatus& unix) {
  if (!unix.finished || !watch_) return unix;
  static const std::string kEnded = "ended with ";
  std::string out;
  size_t at = std::string::npos;
  // The process is signalled to the watch as it ends, before its Unix side
  // has gone: the line comes at once.
  const auto ended = [&] {
    out = watch_->Stdout();
    at = out.find(kEnded);
    return at != std::string::npos && out.find('\n', at) != std::string::npos;
  };
  if (!WaitUntil(ended, 10)) return unix;
  ExitStatus windows;
  windows.finished = true;
  windows.exitCode = static_cast<int>(std::stoul(out.substr(at + kEnded.size())));
  return windows;
}

bool WineSession::TypeEvery(const std::string& key, const std::function<bool()>& landed, double secondsEach,
                            int attempts) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    x_->SetInputFocus(window_);
    if (!x_->TapKey(key)) return false;
    if (WaitUntil(landed, secondsEach)) return true;
  }
  return false;
}

ExitStatus WineSession::TypeUntilItEnds(const std::string& key) {
  TypeUntil(key, [&] { return !program_->IsRunning(); });
  return AsWindowsHasIt(program_->CurrentStatus());
}

void WineSession::Start() {
  Start(SFERON_WINDOWS_DEMO, [](const std::string& t) { return t.rfind("Sferon, OpenGL ", 0) == 0; });
  if (::testing::Test::HasFatalFailure()) return;
  // The demo's black with its wedges: red, blue and yellow faces in view.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Image shot = Shot();
        return LooksLikeTheScene(shot) && CountPixelsNear(shot, {255, 255, 0}, 8) > 50;
      },
      30))
      << Diagnostics();
}

void WineSession::StartWithoutGl() { FAIL() << "Wine runs here on an X server with GLX only"; }

// Wine draws GL into a child window of the top-level one, over its client
// area: the first one mapped with a size of its own.
std::optional<Rect> WineSession::Client() {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  std::optional<Rect> client;
  if (!XQueryTree(x_->display(), window_, &root, &parent, &children, &n)) return std::nullopt;
  for (unsigned int i = 0; i < n && !client; ++i) {
    const auto r = x_->GetGeometry(children[i]);
    if (r && r->width > 1 && r->height > 1 && x_->Viewable(children[i])) client = r;
  }
  if (children) XFree(children);
  return client;
}

Image WineSession::Shot() {
  const auto client = Client();
  const auto shot = client ? x_->CaptureRoot(*client) : x_->CaptureWindow(window_);
  return shot.value_or(Image());
}

void WineSession::HoldKey(const std::string& keysym, double seconds) {
  x_->PressKey(keysym);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  x_->ReleaseKey(keysym);
}

bool WineSession::TypeUntil(const std::string& key, const std::function<bool()>& landed, double seconds) {
  return TypeEvery(key, landed, 3, std::max(10, static_cast<int>(std::ceil(seconds / 3))));
}

WindowId WineSession::Focus() {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(x_->display(), &focus, &revert);
  return focus;
}

bool WineSession::WindowFocused() { return Focus() == window_; }

WindowId WineSession::Box() {
  return x_->WaitForWindow(
      [&](WindowId w) { return x_->Viewable(w) && x_->GetTitle(w).value_or("") == "TSferon"; }, 0);
}

bool WineSession::BoxFocused() {
  const WindowId box = Box();
  return box != 0 && Focus() == box;
}

std::optional<Rect> WineSession::BoxFrame() {
  const WindowId box = Box();
  if (!box) return std::nullopt;
  return x_->GetGeometry(box);
}

bool WineSession::Minimize() {
  return x_->Iconify(window_) && WaitUntil([&] { return !x_->Viewable(window_); }, 10);
}

std::unique_ptr<ProgramSession> WineProgramSession(const Desktop&) { return std::make_unique<WineSession>(); }

WineSession::ProbeAnswer WineSession::Probe(const std::vector<std::string>& args) {
  std::vector<std::string> all{SFERON_WINDOWS_PROBE};
  all.insert(all.end(), args.begin(), args.end());
  ChildProcess::Options o;
  o.path = "wine";
  o.args = all;
  o.setEnv = WineEnvironment();
  o.unsetEnv = {"LC_ALL", "LC_CTYPE", "LC_MESSAGES"};
  // On a loaded machine Wine itself now and then fails to start a process
  // ("could not load kernel32.dll"), before the probe runs at all: that is
  // tried again. What the probe answers is taken as it is, and its exit
  // code as it says it last on standard error (its Unix exit status may be
  // Wine's SIGKILL, see Watch).
  static const std::string kEnding = "sferon-probe: ending with ";
  for (int attempt = 1;; ++attempt) {
    ChildProcess p(o);
    ExitStatus status = p.WaitForExit(60);
    const std::string err = p.Stderr();
    const size_t said = err.rfind(kEnding);
    if (status.finished && said != std::string::npos) {
      status.signaled = false;
      status.termSignal = 0;
      status.exitCode = std::stoi(err.substr(said + kEnding.size()));
    }
    const bool wineFailed =
        err.find("could not load") != std::string::npos || err.find("wine: ") != std::string::npos;
    if (!wineFailed || attempt == 3) {
      // The tests' checks of a probe's end say only that it failed: how,
      // for the log.
      if (!status.ExitedWith(0)) {
        std::string line = "sferon-probe";
        for (const std::string& a : args) line += " " + a;
        std::fprintf(stderr, "%s: %s (attempt %d); its standard error:\n%s\n", line.c_str(),
                     status.Describe().c_str(), attempt, err.c_str());
      }
      return {status, p.Stdout()};
    }
  }
}

std::string WineSession::Diagnostics() {
  std::string d = "windows:\n" + x_->DescribeWindows();
  if (program_)
    d += "program: " + program_->CurrentStatus().Describe() + "\nits output:\n" + program_->Stdout() +
         program_->Stderr();
  d += "its Windows process: " + (watch_ ? watch_->Stdout() + watch_->Stderr() : "not watched\n");
  return d;
}

}  // namespace sferon::test
