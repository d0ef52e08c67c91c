// SPDX-License-Identifier: Zlib
// The end-to-end harness itself, against a real Xvfb: windows the test makes
// with plain Xlib on a second connection stand in for the program's.
// GoogleTest before Xlib: Xlib's macros (None, Bool) break its headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "PngWriter.h"
#include "XClient.h"
#include "XServer.h"

namespace {

using namespace sferon::test;

constexpr double kTimeout = 30.0;  // seconds; generous for a loaded machine

// ------------------------------------------------------------ helpers

// Reads events of d until pred holds for one (returned in *out).
bool WaitForEvent(Display* d, const std::function<bool(const XEvent&)>& pred, double timeoutSeconds,
                  XEvent* out = nullptr) {
  // The deadline is fixed once on the steady clock, so a stream of events that pred turns down
  // can't stretch the wait. The seconds are cut to whole milliseconds: 0.05 becomes 50.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000));
  for (;;) {
    // The queue is drained before the poll because Xlib may already hold events it has read, and
    // the descriptor would then look quiet. XPending also sends d's buffered requests. Events that
    // pred turns down are dropped, so a caller must wait for things in the order they happen.
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      // Xlib keeps its own copy of the keyboard mapping. Refreshing it before pred runs lets KeyOf
      // translate the key events that follow with the current mapping.
      if (ev.type == MappingNotify) XRefreshKeyboardMapping(&ev.xmapping);
      if (pred(ev)) {
        if (out) *out = ev;
        return true;
      }
    }
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Checked only after the queue has been drained, so even a timeout of zero looks once at what
    // has already arrived.
    if (left.count() <= 0) return false;
    struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
    // One poll sleeps 100 ms at most, then the loop looks at the queue again. Its result can be
    // ignored, since readiness, timeout and interruption all lead back to XPending and the
    // deadline.
    poll(&p, 1, static_cast<int>(std::min<long>(left.count(), 100)));
  }
}

// A w of 0 accepts the event from any window. The comparison uses xany.window, the window the
// event was reported to; for MapNotify and UnmapNotify that is the window itself only because
// MakeWindow selects StructureNotifyMask on it.
bool WaitForEventType(Display* d, int type, Window w, double timeoutSeconds, XEvent* out = nullptr) {
  return WaitForEvent(
      d, [&](const XEvent& e) { return e.type == type && (w == 0 || e.xany.window == w); }, timeoutSeconds,
      out);
}

// Takes a copy because XLookupString wants a pointer it could write through. The text it produces
// is thrown away; Control changes that text but not the keysym, so ctrl+s still gives XK_s.
// Without a keysym the result is 0.
KeySym KeyOf(XKeyEvent ev) {
  char buf[8];
  KeySym ks = 0;
  XLookupString(&ev, buf, sizeof buf, &ks, nullptr);
  return ks;
}

// The pid keeps test processes that run side by side apart. Within one process the same name gives
// the same path, so each use needs its own name and removes its file.
std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "sferon-harness-" + std::to_string(getpid()) + "-" + name;
}

std::set<int> OpenFds() {
  std::set<int> fds;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return fds;
  // Reading the directory takes a descriptor of its own, which is gone after closedir. It is left
  // out so that two calls can be compared for equality.
  int self = dirfd(dir);
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    int fd = std::atoi(e->d_name);
    if (fd != self) fds.insert(fd);
  }
  closedir(dir);
  return fds;
}

// ----------------------------------------------------------- XServer

TEST(XServerTest, StartsOnAFreeDisplayAndAcceptsConnections) {
  XServer server;
  ASSERT_GE(server.DisplayNumber(), 0);
  EXPECT_EQ(server.DisplayName(), ":" + std::to_string(server.DisplayNumber()));
  EXPECT_TRUE(server.IsRunning());
  XClient x(server.DisplayName());
  EXPECT_TRUE(x.IsConnected());
  // CaptureRoot's clipping test counts on this size: a rectangle at 1270,1014 keeps 10 by 10
  // pixels of a 1280x1024 screen.
  EXPECT_EQ(x.ScreenWidth(), 1280);
  EXPECT_EQ(x.ScreenHeight(), 1024);
  EXPECT_EQ(DefaultDepth(x.display(), DefaultScreen(x.display())), 24);
  EXPECT_TRUE(x.HasExtension("XTEST"));
  EXPECT_FALSE(x.WindowManagerRunning());
}

TEST(XServerTest, TwoServersGetTwoDisplays) {
  // Both servers live at the same time, so the second must notice that the first one's number is
  // taken.
  XServer a, b;
  EXPECT_NE(a.DisplayNumber(), b.DisplayNumber());
  XClient xa(a.DisplayName()), xb(b.DisplayName());
  EXPECT_TRUE(xa.Sync());
  EXPECT_TRUE(xb.Sync());
}

TEST(XServerTest, GlxCanBeLeftOut) {
  XServer::Options off;
  off.glx = false;
  XServer without(off);
  XServer with;
  XClient xw(without.DisplayName()), x(with.DisplayName());
  EXPECT_FALSE(xw.HasExtension("GLX")) << without.Log();
  EXPECT_TRUE(x.HasExtension("GLX")) << with.Log();
  // HasGlx must agree with what a client sees, so both are asked for a server with the extension
  // and for one without.
  EXPECT_FALSE(without.HasGlx());
  EXPECT_TRUE(with.HasGlx());
}

TEST(XServerTest, KillStopsItAndClientsSurvive) {
  XServer server;
  XClient x(server.DisplayName());
  // A round trip that works before the kill shows that the failures below come from the server's
  // end and not from a connection that was never good.
  ASSERT_TRUE(x.Sync());
  ExitStatus st = server.Kill();
  EXPECT_TRUE(st.finished) << st.Describe();
  EXPECT_FALSE(server.IsRunning());
  // The connection breaks, and that is no reason for this process to exit.
  EXPECT_FALSE(x.Sync());
  EXPECT_FALSE(x.IsConnected());
  EXPECT_TRUE(x.FindWindowsByPid(getpid()).empty());
  // DefaultRootWindow reads the client's own Display structure and sends nothing, so it still
  // gives an id after the server is gone. The geometry request is what fails.
  EXPECT_FALSE(x.GetGeometry(DefaultRootWindow(x.display())).has_value());
  EXPECT_FALSE(x.MovePointer(1, 1));
  EXPECT_FALSE(x.TapKey("q"));
  // (No check that the display refuses new clients: in a parallel run
  // another test's server may take the number over at once.)
  // A second Kill does nothing more.
  EXPECT_TRUE(server.Kill().finished);
}

TEST(XServerTest, KillBySigkillToo) {
  XServer server;
  XClient x(server.DisplayName());
  ExitStatus st = server.Kill(SIGKILL);
  EXPECT_TRUE(st.KilledBy(SIGKILL)) << st.Describe();
  EXPECT_FALSE(x.Sync());
}

// ------------------------------------------------------- ChildProcess

TEST(ChildProcessTest, CapturesOutputAndExitCode) {
  ChildProcess p("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"});
  EXPECT_GT(p.Pid(), 0);
  ExitStatus st = p.WaitForExit(kTimeout);
  ASSERT_TRUE(st.finished);
  EXPECT_TRUE(st.ExitedWith(3)) << st.Describe();
  EXPECT_EQ(st.Describe(), "exit code 3");
  EXPECT_EQ(p.Stdout(), "out\n");
  EXPECT_EQ(p.Stderr(), "err\n");
  EXPECT_FALSE(p.IsRunning());
}

TEST(ChildProcessTest, FindsProgramsInPath) {
  // With no argument after the script, $0 is the shell's own argv[0], so the output shows the name
  // the harness passed rather than the path it found.
  ChildProcess p("sh", {"-c", "echo \"$0\""});
  EXPECT_TRUE(p.WaitForExit(kTimeout).ExitedWith(0)) << p.Stderr();
  EXPECT_EQ(p.Stdout(), "sh\n") << "argv[0] is the name as given";
}

TEST(ChildProcessTest, ReportsTheSignalThatEndedIt) {
  // $$ is the shell's own pid. The shell dies of the signal itself, which must be reported as a
  // signal and not as an exit code.
  ChildProcess p("/bin/sh", {"-c", "kill -TERM $$"});
  ExitStatus st = p.WaitForExit(kTimeout);
  EXPECT_TRUE(st.KilledBy(SIGTERM)) << st.Describe();
}

TEST(ChildProcessTest, WaitTimesOutThenKillEndsIt) {
  ChildProcess p("/bin/sleep", {"1000"});
  // Far shorter than the sleep, so this wait has to time out. Timing out must leave the child
  // alone, as IsRunning confirms before Kill ends it.
  ExitStatus st = p.WaitForExit(0.05);
  EXPECT_FALSE(st.finished);
  EXPECT_EQ(st.Describe(), "running");
  EXPECT_TRUE(p.IsRunning());
  st = p.Kill();
  EXPECT_TRUE(st.KilledBy(SIGKILL)) << st.Describe();
  EXPECT_FALSE(p.IsRunning());
  // Once the child has been reaped its pid may be given to another process, so Signal has to
  // refuse rather than send.
  EXPECT_FALSE(p.Signal(SIGTERM));
}

TEST(ChildProcessTest, KillWithTermFirst) {
  ChildProcess p("/bin/sleep", {"1000"});
  // sleep does not catch SIGTERM and ends within the grace time, so the status names the first
  // signal and not SIGKILL.
  ExitStatus st = p.Kill(SIGTERM, kTimeout);
  EXPECT_TRUE(st.KilledBy(SIGTERM)) << st.Describe();
}

// Ended, or a zombie of a parent that does not reap (init in a container).
bool Gone(pid_t pid) {
  // The text starts with the state letter, so the rfind at position 0 is a prefix test for a
  // zombie. No text at all means the process no longer exists.
  const auto fields = ProcStatAfterName(pid);
  return !fields || fields->rfind("Z ", 0) == 0;
}

// What the child started lives on after it, and one of them takes no
// SIGTERM: the group's kill ends both. The deaf one says its pid once it
// ignores the signal.
TEST(ChildProcessTest, KillGroupEndsWhatTheChildStartedToo) {
  // An ignored signal stays ignored across exec, and exec keeps the pid, so the number printed
  // after "deaf" is that of a sleep that ignores SIGTERM. The single quotes make that $$ the inner
  // shell's. The final wait keeps the outer shell alive until the group is killed.
  ChildProcess p("/bin/sh", {"-c",
                             "sleep 1000 & echo plain $!; "
                             "sh -c 'trap \"\" TERM; echo deaf $$; exec sleep 1000' & wait"});
  // Two newlines mean both lines are there, in whichever order they came. Without this wait
  // SIGTERM could reach the inner shell before its trap is set, and the SIGKILL step would go
  // untested.
  ASSERT_TRUE(
      p.WaitForOutput([](const std::string& out,
                         const std::string&) { return std::count(out.begin(), out.end(), '\n') == 2; },
                      kTimeout));
  std::istringstream lines(p.Stdout());
  std::map<std::string, pid_t> pids;
  // Reads pairs of name and pid. Keying them by name makes the order of the two lines irrelevant,
  // and a missing line leaves 0 for the assertions below to catch.
  for (std::string name; lines >> name;) lines >> pids[name];
  ASSERT_GT(pids["plain"], 0) << p.Stdout();
  ASSERT_GT(pids["deaf"], 0) << p.Stdout();
  // The outer shell and the plain sleep end on SIGTERM. The deaf one outlasts the half second, so
  // only the SIGKILL after it can account for its end.
  const ExitStatus st = p.KillGroup(SIGTERM, 0.5);
  EXPECT_TRUE(st.finished) << st.Describe();
  EXPECT_TRUE(Gone(pids["plain"]));
  EXPECT_TRUE(Gone(pids["deaf"])) << "it ignores SIGTERM; SIGKILL followed";
}

// A stopped child acts on no signal but SIGKILL until it is continued: an
// end that asks first (SIGTERM) continues it, and it goes at once, long
// before the grace runs out and SIGKILL follows.
TEST(ChildProcessTest, AStoppedChildEndsOnTheSignalAskedFor) {
  const struct {
    const char* name;
    std::function<ExitStatus(ChildProcess&)> end;
  } cases[] = {
      {"Kill", [](ChildProcess& p) { return p.Kill(SIGTERM, kTimeout); }},
      {"KillGroup", [](ChildProcess& p) { return p.KillGroup(SIGTERM, kTimeout); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChildProcess p("/bin/sleep", {"1000"});
    ASSERT_TRUE(p.Stop());
    EXPECT_EQ(ProcStatAfterName(p.Pid()).value_or("").substr(0, 2), "T ");
    const ExitStatus st = c.end(p);
    EXPECT_TRUE(st.KilledBy(SIGTERM)) << st.Describe();
  }
}

// The stderr of a death test's child that says "stopped PID": takes the pid.
class SaysStoppedPid : public ::testing::MatcherInterface<const std::string&> {
 public:
  explicit SaysStoppedPid(pid_t* pid) : pid_(pid) {}
  bool MatchAndExplain(const std::string& err, ::testing::MatchResultListener*) const override {
    const auto at = err.find("stopped ");
    *pid_ = at == std::string::npos ? 0 : static_cast<pid_t>(std::atol(err.c_str() + at + 8));
    return *pid_ > 0;
  }
  void DescribeTo(std::ostream* os) const override { *os << "says the stopped child's pid"; }

 private:
  pid_t* pid_;
};

// The owner of a stopped child ends, or is killed, with no destructor run:
// the child gets its parent-death signal and must be continued to act on it.
// The kernel continues a stopped group only when the group is orphaned; this
// child's group is the test's own, which is not.
TEST(ChildProcessTest, AStoppedChildIsContinuedWhenItsOwnerEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    bool killed;
  } cases[] = {{"owner exits", false}, {"owner killed", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pid_t stopped = 0;
    EXPECT_EXIT(
        {
          ChildProcess::Options o;
          o.path = "/bin/sleep";
          o.args = {"1000"};
          o.newProcessGroup = false;
          o.parentDeathSignal = SIGTERM;
          ChildProcess p(o);
          if (!p.Stop()) _exit(2);
          std::fprintf(stderr, "stopped %d\n", static_cast<int>(p.Pid()));
          if (c.killed) raise(SIGKILL);
          _exit(0);
        },
        [&](int status) {
          return c.killed ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                          : WIFEXITED(status) && WEXITSTATUS(status) == 0;
        },
        ::testing::Matcher<const std::string&>(new SaysStoppedPid(&stopped)));
    if (stopped <= 0) continue;
    EXPECT_TRUE(WaitUntil([&] { return Gone(stopped); }, kTimeout))
        << "still there, state " << ProcStatAfterName(stopped).value_or("gone").substr(0, 1);
    if (!Gone(stopped)) kill(stopped, SIGKILL);
  }
}

TEST(ChildProcessTest, SetsAndRemovesEnvironment) {
  ChildProcess::Options o;
  o.path = "/bin/sh";
  // ${HOME-none} gives "none" only when HOME is unset, not when it is empty, so a variable that
  // was merely blanked would fail the comparison.
  o.args = {"-c", "echo \"$SFERON_X|${HOME-none}|$DISPLAY\"; pwd"};
  o.setEnv = {{"SFERON_X", "hello world"}, {"DISPLAY", ":42"}};
  o.unsetEnv = {"HOME"};
  o.workingDirectory = "/";
  ChildProcess p(o);
  ASSERT_TRUE(p.WaitForExit(kTimeout).ExitedWith(0)) << p.Stderr();
  EXPECT_EQ(p.Stdout(), "hello world|none|:42\n/\n");
}

TEST(ChildProcessTest, StartsWithTheStandardDescriptorsAskedForClosed) {
  // The exit code is the set of standard descriptors open in the child:
  // 1 for standard input, 2 for output, 4 for error.
  const std::string script =
      "open=0; for fd in 0 1 2; do [ -e /proc/$$/fd/$fd ] && open=$((open | 1 << fd)); done; exit $open";
  const struct {
    std::vector<int> closed;
    int open;
  } cases[] = {{{}, 7}, {{2}, 3}, {{1, 2}, 1}, {{0}, 6}, {{0, 1, 2}, 0}};
  // The answer travels as an exit code because the child may have no output left to write to.
  // Closing {0} leaves 2 | 4 = 6, and closing {1, 2} leaves 1.
  for (const auto& c : cases) {
    ChildProcess::Options o;
    o.path = "/bin/sh";
    o.args = {"-c", script};
    o.closedStandardFds = c.closed;
    ChildProcess p(o);
    const ExitStatus st = p.WaitForExit(kTimeout);
    EXPECT_TRUE(st.ExitedWith(c.open)) << c.open << ": " << st.Describe();
  }
}

TEST(ChildProcessTest, ReadsOutputWhileItRuns) {
  ChildProcess p("/bin/sh", {"-c", "echo ready; exec sleep 1000"});
  EXPECT_TRUE(
      p.WaitForOutput([](const std::string& out, const std::string&) { return out == "ready\n"; }, kTimeout));
  EXPECT_TRUE(p.IsRunning());
}

TEST(ChildProcessTest, LargeOutputDoesNotBlockIt) {
  // Both amounts are far more than a pipe holds, so the child would block for good unless both
  // streams are read while it runs. The second stream stays zero bytes, which also shows that the
  // captured text is not cut at a NUL.
  ChildProcess p("/bin/sh",
                 {"-c", "head -c 3000000 /dev/zero | tr '\\000' x; head -c 1000000 /dev/zero >&2"});
  ExitStatus st = p.WaitForExit(120.0);
  ASSERT_TRUE(st.ExitedWith(0)) << st.Describe();
  std::string out = p.Stdout();
  EXPECT_EQ(out.size(), 3000000u);
  EXPECT_EQ(std::count(out.begin(), out.end(), 'x'), 3000000);
  EXPECT_EQ(p.Stderr().size(), 1000000u);
}

TEST(ChildProcessTest, MissingProgramThrows) {
  // A program that can't be started is an exception from the constructor, not an exit code: first
  // for a path that does not exist, then for a name that PATH does not have.
  EXPECT_THROW(ChildProcess("/nonexistent/sferon-nothing", {}), std::runtime_error);
  EXPECT_THROW(ChildProcess("sferon-no-such-program-anywhere", {}), std::runtime_error);
  // A script without the execute bit.
  const std::string script = TempPath("not-executable.sh");
  std::ofstream(script) << "#!/bin/sh\nexit 0\n";
  // With no execute bit for anyone, exec is refused even to root, so the test also holds in a
  // container that runs as root.
  ASSERT_EQ(chmod(script.c_str(), 0644), 0);
  EXPECT_THROW(ChildProcess(script, {}), std::runtime_error);
  std::remove(script.c_str());
}

TEST(ChildProcessTest, LeavesNoZombiesAndNoDescriptors) {
  // Taken before the stray descriptor is opened. That one is closed again before the comparison at
  // the end, so any difference left is a descriptor the harness kept.
  std::set<int> before = OpenFds();
  // A descriptor without close-on-exec must not reach the child anyway.
  int stray = open("/dev/null", O_RDONLY);
  ASSERT_GE(stray, 0);
  std::vector<pid_t> pids;
  for (int i = 0; i < 10; ++i) {
    ChildProcess p("/bin/sleep", {"1000"});
    pids.push_back(p.Pid());
  }  // killed and reaped here
  {
    ChildProcess p("/bin/sh", {"-c", "exit 0"});
    pids.push_back(p.Pid());
    // The exit is noticed through IsRunning here instead of WaitForExit, so the reaping check
    // below covers this way of learning about it too.
    EXPECT_TRUE(WaitUntil([&] { return !p.IsRunning(); }, kTimeout));
  }
  {
    // A child that leaves a grandchild behind in its group (which this
    // test then ends: once the child is reaped, nothing signals its group).
    pid_t grandchild = 0;
    {
      // The background sleep inherits the output pipe, so end of file does not come when the shell
      // exits. Cleaning up p must not wait for it, or this block would hang for as long as the
      // sleep lasts.
      ChildProcess p("/bin/sh", {"-c", "sleep 1000 & echo $!"});
      ASSERT_TRUE(
          p.WaitForOutput([](const std::string& out, const std::string&) { return !out.empty(); }, kTimeout));
      pids.push_back(p.Pid());
      grandchild = static_cast<pid_t>(std::stol(p.Stdout()));
    }
    if (grandchild > 0) kill(grandchild, SIGKILL);
  }
  for (pid_t pid : pids) {
    errno = 0;
    // waitpid gives -1 with ECHILD only when the pid is no longer a child of this process. A
    // zombie would return its pid, and a child still running would return 0.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << pid;
    EXPECT_EQ(errno, ECHILD) << pid;
  }
  {
    ChildProcess p("/bin/ls", {"-1", "/proc/self/fd"});
    ASSERT_TRUE(p.WaitForExit(kTimeout).ExitedWith(0)) << p.Stderr();
    std::set<std::string> childFds;
    std::string out = p.Stdout();
    size_t pos = 0;
    while (pos < out.size()) {
      size_t nl = out.find('\n', pos);
      if (nl == std::string::npos) nl = out.size();
      childFds.insert(out.substr(pos, nl - pos));
      pos = nl + 1;
    }
    // 0, 1, 2 and the one ls reads the directory with (a leaked stray
    // descriptor would make five).
    EXPECT_LE(childFds.size(), 4u) << out;
    for (const char* fd : {"0", "1", "2"}) EXPECT_EQ(childFds.count(fd), 1u) << out;
  }
  close(stray);
  EXPECT_EQ(OpenFds(), before);
}

// ------------------------------------------------------------ XClient

unsigned long PixelOf(Display* d, Rgb c) {
  Visual* v = DefaultVisual(d, DefaultScreen(d));
  // Counts the zero bits below the mask and moves the value there: mask 0xff0000 gives a shift of
  // 16, so 200 becomes 0xc80000. The value is masked, not scaled, which relies on channels of
  // eight bits. A mask of 0 ends the loop at once and adds nothing.
  auto place = [](unsigned long mask, uint8_t value) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return (static_cast<unsigned long>(value) & mask) << shift;
  };
  return place(v->red_mask, c.r) | place(v->green_mask, c.g) | place(v->blue_mask, c.b);
}

void SetPid(Display* d, Window w, long pid) {
  // Xlib takes format 32 data as an array of long, even where long has 64 bits. That is why pid is
  // a long; a pointer to an int would be read past its end.
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
}

// A mapped window of d, with this process's pid, the way the demo's would be.
Window MakeWindow(Display* d, Rect r, Rgb background, const std::string& utf8Title, long events = 0,
                  Window parent = 0) {
  if (!parent) parent = DefaultRootWindow(d);
  // The border width is 0, so the window covers exactly r and captures hold nothing but the
  // background.
  Window w = XCreateSimpleWindow(d, parent, r.x, r.y, static_cast<unsigned>(r.width),
                                 static_cast<unsigned>(r.height), 0, 0, PixelOf(d, background));
  // Must come before XMapWindow: an event not yet selected when the window is mapped is not sent,
  // and the wait below would time out.
  XSelectInput(d, w, events | StructureNotifyMask | ExposureMask);
  // An empty title leaves _NET_WM_NAME unset instead of setting it to nothing. The test of the
  // WM_NAME fallback depends on that.
  if (!utf8Title.empty()) {
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8Title.data()),
                    static_cast<int>(utf8Title.size()));
  }
  SetPid(d, w, getpid());
  Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(d, w, &del, 1);
  XMapWindow(d, w);
  // Uses up the first MapNotify, so a later wait for one sees a new mapping. A timeout is recorded
  // without stopping the test, because ASSERT can't be used in a function that returns a value.
  EXPECT_TRUE(WaitForEventType(d, MapNotify, w, kTimeout));
  return w;
}

// WM_STATE as a window manager (or Iconify without one) sets it.
long WmState(Display* d, Window w) {
  Atom wmState = XInternAtom(d, "WM_STATE", False), type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  long state = -1;
  // Naming wmState as the wanted type makes a property of another type come back with no items. A
  // window without WM_STATE therefore gives -1, which is none of the ICCCM states.
  if (XGetWindowProperty(d, w, wmState, 0, 2, False, wmState, &type, &format, &items, &after, &data) ==
          Success &&
      data && items >= 1)
    state = reinterpret_cast<long*>(data)[0];
  // Xlib can hand back a buffer even when it holds no items, so it is freed whatever the outcome
  // above.
  if (data) XFree(data);
  return state;
}

class XClientTest : public ::testing::Test {
 protected:
  // Declared first because the two connections need its display name. Members are destroyed in
  // reverse, so both connections close before the server goes.
  XServer server_;
  XClient x_{server_.DisplayName()};      // the harness's connection
  XClient maker_{server_.DisplayName()};  // plays the program
  Display* md() { return maker_.display(); }

  Window MakeWindow(Rect r, Rgb background, const std::string& utf8Title, long events = 0,
                    Window parent = 0) {
    // The member hides the free function of the same name; without the :: it would call itself.
    return ::MakeWindow(md(), r, background, utf8Title, events, parent);
  }
};

// Ends at 1063,669, well inside the 1280x1024 screen, so a capture of the whole window loses
// nothing at the edges.
const Rect kDemoRect{193, 169, 870, 500};

TEST_F(XClientTest, FindsTheWindowWithItsGeometryAndTitle) {
  const std::string title = u8"Sferon \u2013 \u011b\u0161\u010d\u0159\u017e\u00fd\u00e1\u00ed\u00e9";
  Window w = MakeWindow(kDemoRect, {10, 20, 30}, title);
  WindowId found = x_.WaitForWindowOfPid(getpid(), kTimeout);
  ASSERT_EQ(found, w) << x_.DescribeWindows();
  EXPECT_EQ(x_.FindWindowsByPid(getpid()), std::vector<WindowId>{w});
  EXPECT_TRUE(x_.FindWindowsByPid(getpid() + 100000).empty());
  auto g = x_.GetGeometry(w);
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(*g, kDemoRect) << g->ToString();
  EXPECT_EQ(g->ToString(), "870x500+193+169");
  EXPECT_EQ(x_.GetTitle(w), title);
  EXPECT_TRUE(x_.Viewable(w));
  EXPECT_TRUE(x_.Exists(w));
  const std::string described = x_.DescribeWindows();
  EXPECT_NE(described.find("870x500+193+169"), std::string::npos) << described;
  EXPECT_NE(described.find(title), std::string::npos) << described;

  // The title changes later; WaitForTitle sees it.
  const std::string later = u8"Sferon \u2013 later";
  XChangeProperty(md(), w, XInternAtom(md(), "_NET_WM_NAME", False), XInternAtom(md(), "UTF8_STRING", False),
                  8, PropModeReplace, reinterpret_cast<const unsigned char*>(later.data()),
                  static_cast<int>(later.size()));
  // Xlib buffers requests, and the maker makes no other call before x_ starts to wait. Without the
  // flush the new title might never reach the server.
  XFlush(md());
  auto t = x_.WaitForTitle(
      w, [&](const std::string& s) { return s == later; }, kTimeout);
  EXPECT_EQ(t, later);
  EXPECT_FALSE(x_.WaitForTitle(
                     w, [](const std::string& s) { return s == "never"; }, 0.05)
                   .has_value());

  // An unmapped window of the same process is not one to find.
  Window hidden = XCreateSimpleWindow(md(), DefaultRootWindow(md()), 0, 0, 10, 10, 0, 0, 0);
  SetPid(md(), hidden, getpid());
  // A flush would not be enough here: the server must have handled the maker's requests before x_
  // asks about the window on another connection.
  XSync(md(), False);
  EXPECT_TRUE(x_.Exists(hidden));
  EXPECT_FALSE(x_.Viewable(hidden));
  EXPECT_EQ(x_.FindWindowsByPid(getpid()), std::vector<WindowId>{w});
}

TEST_F(XClientTest, TitleFallsBackToWmNameInAnyEncoding) {
  Window w = MakeWindow({0, 0, 50, 50}, {0, 0, 0}, "");
  EXPECT_FALSE(x_.GetTitle(w).has_value());
  const std::string utf8 = u8"\u017elu\u0165ou\u010dk\u00fd k\u016f\u0148";
  const struct {
    const char* name;
    std::string title;  // what WM_NAME says, in UTF-8
    XICCEncodingStyle style;
  } cases[] = {
      {"STRING (Latin-1)", u8"Caf\u00e9", XStringStyle},
      {"COMPOUND_TEXT", utf8, XCompoundTextStyle},
      {"UTF8_STRING, as SDL sets it", utf8, XUTF8StringStyle},
  };
  for (const auto& c : cases) {
    std::vector<char> text(c.title.begin(), c.title.end());
    // Xlib wants a terminated string through a pointer to non-const char, hence the copy with its
    // own NUL.
    text.push_back('\0');
    char* list[] = {text.data()};
    XTextProperty property;
    // A positive result counts characters the encoding can't hold, so Success proves the whole
    // title was converted. That is why the Latin-1 case has a title of its own.
    ASSERT_EQ(Xutf8TextListToTextProperty(md(), list, 1, c.style, &property), Success) << c.name;
    XSetWMName(md(), w, &property);
    XFree(property.value);
    XSync(md(), False);
    EXPECT_EQ(x_.GetTitle(w), c.title) << c.name;
  }
}

TEST_F(XClientTest, FindsClientsInsideFrames) {
  // What a reparenting window manager does: a frame on the root and the
  // client inside, here with a second frame between them.
  Window frame = MakeWindow({100, 80, 420, 330}, {90, 90, 90}, "");
  Window inner = MakeWindow({3, 4, 410, 320}, {60, 60, 60}, "", 0, frame);
  // MakeWindow puts this process's pid on every window. Frames belong to the window manager, so it
  // comes off again, and the client inside is the only match left.
  for (Window f : {frame, inner}) XDeleteProperty(md(), f, XInternAtom(md(), "_NET_WM_PID", False));
  Window client = MakeWindow({2, 21, 400, 290}, {1, 2, 3}, "inside", 0, inner);
  WindowId found = x_.WaitForWindowOfPid(getpid(), kTimeout);
  EXPECT_EQ(found, client) << x_.DescribeWindows();
  EXPECT_EQ(x_.FindWindowsByPid(getpid()), std::vector<WindowId>{client});
  // Expected in root coordinates, summed over the frames: 100 + 3 + 2 = 105 across and 80 + 4 + 21
  // = 105 down.
  EXPECT_EQ(x_.GetGeometry(client), (Rect{105, 105, 400, 290}));
  EXPECT_EQ(x_.WaitForWindow([&](WindowId w) { return x_.GetTitle(w) == "inside"; }, kTimeout), client);
}

TEST_F(XClientTest, FindsWindowsWhileOthersComeAndGo) {
  // Windows destroyed while the search walks the tree, as the demo's message
  // boxes and programs that end do: the search goes on past them.
  Window steady = MakeWindow({0, 0, 40, 40}, {0, 0, 0}, "steady");
  std::atomic<bool> stop{false};
  std::thread churn([&] {
    // The thread opens its own connection, so no Display is used by two threads at once.
    XClient other(server_.DisplayName());
    Display* d = other.display();
    while (!stop) {
      std::vector<Window> made;
      for (int i = 0; i < 20; ++i) {
        // These windows get no _NET_WM_PID, so however many exist at the moment, a search must
        // return the steady one alone.
        made.push_back(XCreateSimpleWindow(d, DefaultRootWindow(d), i, i, 10, 10, 0, 0, 0));
        XMapWindow(d, made.back());
      }
      XFlush(d);
      for (Window w : made) XDestroyWindow(d, w);
      // Waits for the server each round, which keeps the thread from piling up requests faster
      // than they are handled.
      XSync(d, False);
    }
  });
  int searches = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    ASSERT_EQ(x_.FindWindowsByPid(getpid()), std::vector<WindowId>{steady});
    ++searches;
  }
  // Set before the join, since the thread leaves its loop only when it sees this.
  stop = true;
  churn.join();
  EXPECT_GT(searches, 10);
  EXPECT_TRUE(x_.IsConnected());
}

TEST(XClientOnTwoServersTest, FindsWindowsByPidOnTheSecondServerToo) {
  // Each server numbers the atoms it is asked for in turn; the second is
  // asked for three more before _NET_WM_PID, so its number differs there.
  for (int extraAtoms : {0, 3}) {
    XServer server;
    XClient x(server.DisplayName()), maker(server.DisplayName());
    for (int i = 0; i < extraAtoms; ++i)
      XInternAtom(maker.display(), ("SFERON_SHIFT_" + std::to_string(i)).c_str(), False);
    Window w = MakeWindow(maker.display(), {0, 0, 40, 40}, {0, 0, 0}, "");
    // An atom number remembered from the first server would name a different property on the
    // second, and the search would find nothing until the timeout.
    EXPECT_EQ(x.WaitForWindowOfPid(getpid(), kTimeout), w) << extraAtoms << "\n" << x.DescribeWindows();
  }
}

TEST_F(XClientTest, KeySequencesReachTheFocusedWindow) {
  Window w = MakeWindow(kDemoRect, {255, 255, 255}, "keys", KeyPressMask);
  // No window manager hands out the focus, so the test sets it. The server refuses focus to a
  // window that is not viewable, which is why MakeWindow's wait for the mapping matters.
  ASSERT_TRUE(x_.SetInputFocus(w));
  ASSERT_TRUE(x_.TapKey("ctrl+s"));
  XEvent ev;
  ASSERT_TRUE(WaitForEventType(md(), KeyPress, w, kTimeout, &ev));  // the Control key
  ASSERT_TRUE(WaitForEvent(
      md(), [&](const XEvent& e) { return e.type == KeyPress && KeyOf(e.xkey) == XK_s; }, kTimeout, &ev));
  // The state field holds the modifiers as they were just before the event, so Control was pressed
  // first and still held when s went down.
  EXPECT_TRUE(ev.xkey.state & ControlMask);
  // libxdo would skip an unknown name and send the rest.
  for (const char* wrong : {"NoSuchKeysymName", "ctrl+NoSuch", "", "Left+"}) {
    EXPECT_FALSE(x_.TapKey(wrong)) << wrong;
    EXPECT_FALSE(x_.PressKey(wrong)) << wrong;
    EXPECT_FALSE(x_.ReleaseKey(wrong)) << wrong;
  }
}

TEST_F(XClientTest, DeleteWindowMessageArrives) {
  Window w = MakeWindow(kDemoRect, {0, 0, 0}, "close me");
  ASSERT_TRUE(x_.SendDeleteWindow(w));
  XEvent ev;
  ASSERT_TRUE(WaitForEventType(md(), ClientMessage, w, kTimeout, &ev));
  EXPECT_EQ(ev.xclient.message_type, XInternAtom(md(), "WM_PROTOCOLS", False));
  EXPECT_EQ(ev.xclient.format, 32);
  // l is an array of signed long while Atom is unsigned, hence the cast before comparing.
  EXPECT_EQ(static_cast<Atom>(ev.xclient.data.l[0]), XInternAtom(md(), "WM_DELETE_WINDOW", False));
  EXPECT_TRUE(x_.Exists(w)) << "asked to close, not destroyed";
}

TEST_F(XClientTest, ScreenshotShowsTheWindowColour) {
  const Rgb red{200, 50, 20}, blue{20, 60, 210};
  Window w = MakeWindow(kDemoRect, red, "colour");
  const size_t area = static_cast<size_t>(kDemoRect.width) * kDemoRect.height;
  std::optional<Image> shot;
  // MapNotify says only that the window is mapped. The capture is repeated until all 870 * 500 =
  // 435000 pixels have the colour, and shot keeps the last picture for the checks below.
  EXPECT_TRUE(WaitUntil(
      [&] {
        shot = x_.CaptureWindow(w);
        return shot && CountPixelsNear(*shot, red, 2) == area;
      },
      kTimeout));
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->width, kDemoRect.width);
  EXPECT_EQ(shot->height, kDemoRect.height);
  EXPECT_EQ(shot->pixel(0, 0), red);
  EXPECT_EQ(shot->pixel(869, 499), red);
  // The rectangle is relative to the image, not to the screen: 20 * 30 = 600 pixels.
  EXPECT_EQ(CountPixelsNear(*shot, red, 0, Rect{10, 10, 20, 30}), 600u);
  EXPECT_EQ(CountPixelsNear(*shot, blue, 40), 0u);

  // Straddling the window's left edge: half the window, half the black root.
  auto edge = x_.CaptureRoot(Rect{kDemoRect.x - 50, kDemoRect.y, 100, 10});
  ASSERT_TRUE(edge.has_value());
  EXPECT_EQ(CountPixelsNear(*edge, red, 0), 500u);
  EXPECT_EQ(CountPixelsNear(*edge, red, 0, Rect{50, 0, 50, 10}), 500u);
  // Clipped to the screen.
  auto corner = x_.CaptureRoot(Rect{1270, 1014, 100, 100});
  ASSERT_TRUE(corner.has_value());
  EXPECT_EQ(corner->width, 10);
  EXPECT_EQ(corner->height, 10);
  EXPECT_FALSE(x_.CaptureRoot(Rect{2000, 2000, 10, 10}).has_value());
  auto screen = x_.CaptureRoot(Rect{0, 0, x_.ScreenWidth(), x_.ScreenHeight()});
  ASSERT_TRUE(screen.has_value());
  EXPECT_EQ(CountPixelsNear(*screen, red, 0), area);

  // A new background does not repaint what is already shown. XClearWindow fills the window with
  // it.
  XSetWindowBackground(md(), w, PixelOf(md(), blue));
  XClearWindow(md(), w);
  XSync(md(), False);
  std::optional<Image> after;
  EXPECT_TRUE(WaitUntil(
      [&] {
        after = x_.CaptureWindow(w);
        return after && CountPixelsNear(*after, blue, 2) == area;
      },
      kTimeout));
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(CountDifferingPixels(*shot, *after), area);
  EXPECT_EQ(CountDifferingPixels(*after, *after), 0u);
  // Pictures of different sizes count as different in every pixel of the first one: 435000 here,
  // even though the crop's own 100 pixels are the same.
  EXPECT_EQ(CountDifferingPixels(*shot, shot->Crop(Rect{0, 0, 10, 10})), area);
  // A screenshot saved as PNG comes back through the file unchanged.
  const std::string path = TempPath("shot.png");
  std::string error;
  ASSERT_TRUE(WritePng(path, *after, &error)) << error;
  const std::optional<Image> back = ReadPng(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, after->width);
  EXPECT_EQ(back->rgb, after->rgb);
  std::remove(path.c_str());
}

TEST_F(XClientTest, IconifiesAndMapsAgainWithoutAWindowManager) {
  Window w = MakeWindow(kDemoRect, {0, 100, 0}, "minimized");
  ASSERT_FALSE(x_.WindowManagerRunning());
  ASSERT_TRUE(x_.Iconify(w));
  // With no window manager to do it, Iconify has to bring about the unmapping and set WM_STATE
  // itself; both are checked.
  EXPECT_TRUE(WaitForEventType(md(), UnmapNotify, w, kTimeout));
  EXPECT_FALSE(x_.Viewable(w));
  EXPECT_EQ(WmState(md(), w), IconicState);
  EXPECT_TRUE(x_.FindWindowsByPid(getpid()).empty());

  ASSERT_TRUE(x_.Map(w));
  EXPECT_TRUE(WaitForEventType(md(), MapNotify, w, kTimeout));
  EXPECT_TRUE(x_.Viewable(w));
  EXPECT_EQ(WmState(md(), w), NormalState);
  EXPECT_EQ(x_.FindWindowsByPid(getpid()), std::vector<WindowId>{w});
}

TEST_F(XClientTest, XErrorsAreRecordedNotFatal) {
  const WindowId bogus = 0x3ffff01;
  // Clearing first makes errors[0] the one from the GetGeometry call below.
  x_.ClearErrors();
  EXPECT_FALSE(x_.GetGeometry(bogus).has_value());
  EXPECT_FALSE(x_.GetTitle(bogus).has_value());
  EXPECT_FALSE(x_.Resize(bogus, 10, 10));
  EXPECT_FALSE(x_.SendDeleteWindow(bogus));
  EXPECT_FALSE(x_.Iconify(bogus));
  // X errors arrive later than the requests that caused them. The round trip brings in those still
  // on the way before the list is read.
  x_.Sync();
  auto errors = x_.Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].errorCode, BadWindow) << errors[0].text;
  EXPECT_EQ(errors[0].resourceId, bogus);
  EXPECT_FALSE(errors[0].text.empty());
  EXPECT_EQ(maker_.ErrorCount(), 0u);  // errors stay with their connection

  // A window that vanishes between finding and asking.
  Window w = MakeWindow({0, 0, 40, 40}, {0, 0, 0}, "vanishing");
  ASSERT_NE(x_.WaitForWindowOfPid(getpid(), kTimeout), 0u);
  XDestroyWindow(md(), w);
  XSync(md(), False);
  // Drops what the earlier part recorded, so the count below can only come from asking about the
  // destroyed window.
  x_.ClearErrors();
  EXPECT_FALSE(x_.GetGeometry(w).has_value());
  EXPECT_FALSE(x_.CaptureWindow(w).has_value());
  EXPECT_FALSE(x_.Exists(w));
  EXPECT_GT(x_.ErrorCount(), 0u);
  EXPECT_TRUE(x_.IsConnected());
  EXPECT_EQ(x_.WaitForWindowOfPid(getpid(), 0.05), 0u);
}

TEST_F(XClientTest, ServerDeathWhileConnected) {
  Window w = MakeWindow(kDemoRect, {0, 0, 0}, "doomed");
  server_.Kill();
  // The first request after the kill is what meets the broken connection, so IsConnected is asked
  // after it and not before.
  EXPECT_FALSE(x_.GetGeometry(w).has_value());
  EXPECT_FALSE(x_.IsConnected());
  EXPECT_EQ(x_.WaitForWindowOfPid(getpid(), 0.05), 0u);
  EXPECT_FALSE(x_.CaptureRoot(Rect{0, 0, 10, 10}).has_value());
  EXPECT_FALSE(x_.TapKey("q"));
  // The maker's Xlib calls fail without exiting too.
  XSync(md(), False);
  EXPECT_FALSE(maker_.IsConnected());
}

// ---------------------------------------------------------------- PNG

Image Gradient(int w, int h) {
  // Neighbouring pixels differ and the channels follow different rules, so swapped rows, columns
  // or channels would show. Values past 255 wrap: x = 299 is stored as 43.
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)});
  return img;
}

TEST(PngTest, PicturesComeBackUnchanged) {
  // Odd widths (rows not a multiple of four bytes), one row, one column.
  const struct { int width, height; } sizes[] = {{1, 1}, {3, 2}, {300, 250}, {4000, 1}, {1, 3000}};
  const std::string path = TempPath("round-trip.png");
  for (const auto& size : sizes) {
    const Image picture = Gradient(size.width, size.height);
    std::string error;
    // Each round writes to the same path, so a write has to replace the whole of the larger or
    // smaller picture before it.
    ASSERT_TRUE(WritePng(path, picture, &error)) << error;
    const std::optional<Image> back = ReadPng(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, picture.width);
    EXPECT_EQ(back->height, picture.height);
    EXPECT_EQ(back->rgb, picture.rgb) << size.width << "x" << size.height;
  }
  std::remove(path.c_str());
}

TEST(PngTest, AFewFlatColoursTakeAFewKilobytes) {
  // The demo's kind of picture, 870x500 in six colours: 1.3 MB stored.
  Image picture(870, 500);
  // Blocks of 97 by 61 pixels run through the list: pixel 200,130 gives 200 / 97 + 130 / 61 = 2 +
  // 2 = 4, which is yellow.
  const Rgb colours[] = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 0}, {255, 255, 255}};
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) picture.setPixel(x, y, colours[(x / 97 + y / 61) % 6]);
  const std::string path = TempPath("flat.png");
  ASSERT_TRUE(WritePng(path, picture));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The raw pixels take 870 * 500 * 3 = 1305000 bytes, so the limit asks for a file about 65 times
  // smaller. Rows stored without real compression would fail.
  EXPECT_LT(st.st_size, 20000);
  std::remove(path.c_str());
}

TEST(PngTest, ReadsOtherLayoutsAsRgb) {
  // Grey, as another program may save a reference picture.
  png_image grey;
  // libpng's simplified interface expects the structure zeroed, with version set, before its first
  // use.
  std::memset(&grey, 0, sizeof grey);
  grey.version = PNG_IMAGE_VERSION;
  grey.width = 2;
  grey.height = 1;
  grey.format = PNG_FORMAT_GRAY;
  const uint8_t levels[] = {0, 200};
  const std::string path = TempPath("grey.png");
  // The first 0 says the samples already have eight bits; the second, a row stride of 0, says the
  // rows are packed without gaps.
  ASSERT_TRUE(png_image_write_to_file(&grey, path.c_str(), 0, levels, 0, nullptr)) << grey.message;
  std::string error;
  const std::optional<Image> back = ReadPng(path, &error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->width, 2);
  EXPECT_EQ(back->pixel(0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(back->pixel(1, 0), (Rgb{200, 200, 200}));
  std::remove(path.c_str());
}

TEST(PngTest, FailuresSayWhy) {
  std::string error;
  EXPECT_FALSE(WritePng(TempPath("empty.png"), Image(), &error));
  EXPECT_NE(error.find("empty"), std::string::npos) << error;
  // Cleared between calls so that a message left by the one before can't satisfy the next check.
  error.clear();
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", Gradient(2, 2), &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(ReadPng("/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;

  const std::string text = TempPath("not.png");
  std::ofstream(text) << "not a picture\n";
  error.clear();
  EXPECT_FALSE(ReadPng(text, &error));
  EXPECT_FALSE(error.empty());
  std::remove(text.c_str());

  // A header that promises rows the file does not have.
  const std::string cut = TempPath("cut.png");
  ASSERT_TRUE(WritePng(cut, Gradient(300, 250)));
  struct stat st;
  ASSERT_EQ(stat(cut.c_str(), &st), 0);
  // Half the file keeps the header at its front, so the size reads correctly and the failure comes
  // only while the pixel data is read.
  ASSERT_EQ(truncate(cut.c_str(), st.st_size / 2), 0);
  error.clear();
  EXPECT_FALSE(ReadPng(cut, &error));
  EXPECT_FALSE(error.empty());
  std::remove(cut.c_str());
}

}  // namespace
