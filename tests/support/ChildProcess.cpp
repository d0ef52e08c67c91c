// SPDX-License-Identifier: Zlib
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace sferon::test {

namespace {

using Clock = std::chrono::steady_clock;

std::string ErrnoText(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// An unnamed file for the child's output: it never fills up and never blocks
// the writer, and grandchildren holding it open do not hold up a reader.
int MakeCaptureFile(const char* name) {
  int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd >= 0) return fd;
  const char* dir = std::getenv("TMPDIR");
  std::string templ = std::string(dir && *dir ? dir : "/tmp") + "/sferon-capture-XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  fd = mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(ErrnoText("cannot make a capture file", errno));
  unlink(buf.data());
  return fd;
}

void CloseFd(int& fd) {
  if (fd >= 0) {
    close(fd);
    fd = -1;
  }
}

// Closes [from, to] in the child; async-signal-safe.
void CloseRange(unsigned from, unsigned to, unsigned fallbackMax) {
  if (from > to) return;
#ifdef SYS_close_range
  if (syscall(SYS_close_range, from, to, 0) == 0) return;
#endif
  unsigned last = std::min(to, fallbackMax);
  for (unsigned fd = from; fd <= last; ++fd) close(static_cast<int>(fd));
}

}  // namespace

bool WaitUntil(const std::function<bool()>& pred, double timeoutSeconds) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(std::max(0.0, timeoutSeconds)));
  auto step = std::chrono::milliseconds(1);
  for (;;) {
    if (pred()) return true;
    auto now = Clock::now();
    if (now >= deadline) return false;
    auto remaining = deadline - now;
    std::this_thread::sleep_for(std::min<Clock::duration>(step, remaining));
    step = std::min(step * 2, std::chrono::milliseconds(20));
  }
}

std::string ExitStatus::Describe() const {
  if (!finished) return "running";
  if (!signaled) return "exit code " + std::to_string(exitCode);
  const char* name = strsignal(termSignal);
  return "killed by signal " + std::to_string(termSignal) + " (" + (name ? name : "?") + ")";
}

ChildProcess::ChildProcess(Options options) { Start(std::move(options)); }

ChildProcess::ChildProcess(std::string path, std::vector<std::string> args,
                           std::map<std::string, std::string> setEnv, std::vector<std::string> unsetEnv) {
  Options o;
  o.path = std::move(path);
  o.args = std::move(args);
  o.setEnv = std::move(setEnv);
  o.unsetEnv = std::move(unsetEnv);
  Start(std::move(o));
}

void ChildProcess::Start(Options options) {
  // The environment the child gets.
  std::vector<std::string> envStrings;
  for (char** e = environ; e && *e; ++e) {
    std::string entry(*e);
    std::string name = entry.substr(0, entry.find('='));
    bool drop = options.setEnv.count(name) > 0 ||
                std::find(options.unsetEnv.begin(), options.unsetEnv.end(), name) != options.unsetEnv.end();
    if (!drop) envStrings.push_back(std::move(entry));
  }
  for (const auto& [name, value] : options.setEnv) envStrings.push_back(name + "=" + value);

  std::vector<std::string> argStrings;
  argStrings.push_back(options.path);
  for (const auto& a : options.args) argStrings.push_back(a);
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  for (int fd : options.inheritFds)
    if (fd < 3 || fcntl(fd, F_GETFD) < 0)
      throw std::runtime_error("ChildProcess: cannot inherit fd " + std::to_string(fd));
  bool closeStandard[3] = {false, false, false};
  for (int fd : options.closedStandardFds) {
    if (fd < 0 || fd > 2) throw std::runtime_error("ChildProcess: no standard fd " + std::to_string(fd));
    closeStandard[fd] = true;
  }

  outFd_ = MakeCaptureFile("sferon-stdout");
  errFd_ = MakeCaptureFile("sferon-stderr");
  int nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (nullFd < 0) {
    int err = errno;
    CloseFd(outFd_);
    CloseFd(errFd_);
    throw std::runtime_error(ErrnoText("ChildProcess: /dev/null", err));
  }
  int execPipe[2];
  if (pipe2(execPipe, O_CLOEXEC) != 0) {
    int err = errno;
    close(nullFd);
    CloseFd(outFd_);
    CloseFd(errFd_);
    throw std::runtime_error(ErrnoText("ChildProcess: pipe", err));
  }

  // The descriptors the child keeps above 2, sorted: the inherited ones and
  // the pipe that reports a failed exec (closed by exec itself otherwise).
  std::vector<int> keep = options.inheritFds;
  keep.push_back(execPipe[1]);
  std::sort(keep.begin(), keep.end());
  keep.erase(std::unique(keep.begin(), keep.end()), keep.end());

  struct rlimit rl;
  unsigned fallbackMax = 65535;
  if (getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
    fallbackMax = static_cast<unsigned>(std::min<rlim_t>(rl.rlim_cur, 1u << 20));

  const char* workDir = options.workingDirectory.empty() ? nullptr : options.workingDirectory.c_str();
  const pid_t parentPid = getpid();
  const int deathSignal = options.parentDeathSignal;
  const bool newGroup = options.newProcessGroup;
  const int outFd = outFd_, errFd = errFd_;

  pid_t pid = fork();
  if (pid < 0) {
    int err = errno;
    close(nullFd);
    close(execPipe[0]);
    close(execPipe[1]);
    CloseFd(outFd_);
    CloseFd(errFd_);
    throw std::runtime_error(ErrnoText("ChildProcess: fork", err));
  }
  if (pid == 0) {
    // In the child: async-signal-safe calls only.
    auto fail = [&](int err) {
      ssize_t ignored = write(execPipe[1], &err, sizeof err);
      (void)ignored;
      _exit(127);
    };
    if (newGroup) setpgid(0, 0);
    if (deathSignal != 0) {
      prctl(PR_SET_PDEATHSIG, deathSignal);
      if (getppid() != parentPid) _exit(126);
    }
    sigset_t all;
    sigemptyset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s) sigaction(s, &dfl, nullptr);

    if (dup2(nullFd, 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) fail(errno);
    unsigned next = 3;
    for (int fd : keep) {
      if (static_cast<unsigned>(fd) > next) CloseRange(next, static_cast<unsigned>(fd) - 1, fallbackMax);
      next = static_cast<unsigned>(fd) + 1;
    }
    CloseRange(next, ~0u, fallbackMax);
    for (int fd : keep) {
      if (fd == execPipe[1]) continue;
      int flags = fcntl(fd, F_GETFD);
      if (flags >= 0) fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    for (int fd = 0; fd < 3; ++fd)
      if (closeStandard[fd]) close(fd);
    if (workDir && chdir(workDir) != 0) fail(errno);
    // A name without a slash is looked up in PATH, as execvp does; glibc's
    // search allocates nothing, as a forked child of a threaded test must.
    execvpe(argv[0], argv.data(), envp.data());
    fail(errno);
  }

  pid_ = pid;
  newGroup_ = newGroup;
  // Also from this side, so that Kill() right away reaches the group.
  if (newGroup) setpgid(pid, pid);
  close(nullFd);
  close(execPipe[1]);
  int childErr = 0;
  ssize_t n;
  do {
    n = read(execPipe[0], &childErr, sizeof childErr);
  } while (n < 0 && errno == EINTR);
  close(execPipe[0]);
  if (n > 0) {
    Reap(true);
    pid_ = -1;
    CloseFd(outFd_);
    CloseFd(errFd_);
    throw std::runtime_error(ErrnoText("ChildProcess: cannot execute '" + argStrings[0] + "'", childErr));
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !reaped_) Kill(SIGKILL, 30.0);
  EndWatcher();
  CloseFd(outFd_);
  CloseFd(errFd_);
}

std::string ChildProcess::ReadAll(int fd) {
  std::string out;
  if (fd < 0) return out;
  struct stat st;
  if (fstat(fd, &st) != 0) return out;
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = pread(fd, &out[got], out.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return out;
}

std::string ChildProcess::Stdout() const { return ReadAll(outFd_); }
std::string ChildProcess::Stderr() const { return ReadAll(errFd_); }

bool ChildProcess::WaitForOutput(const std::function<bool(const std::string&, const std::string&)>& pred,
                                 double timeoutSeconds) {
  bool ok = false;
  WaitUntil(
      [&] {
        bool running = IsRunning();
        ok = pred(Stdout(), Stderr());
        return ok || !running;
      },
      timeoutSeconds);
  return ok;
}

bool ChildProcess::Reap(bool block) {
  if (reaped_) return true;
  if (pid_ <= 0) return true;
  int st = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &st, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  reaped_ = true;
  // Killed from outside while stopped: its pid is free now, and the
  // watcher must not continue whatever gets it next.
  EndWatcher();
  status_.finished = true;
  if (r < 0) {  // somebody else reaped it (SIGCHLD ignored?)
    status_.signaled = false;
    status_.exitCode = -1;
  } else if (WIFSIGNALED(st)) {
    status_.signaled = true;
    status_.termSignal = WTERMSIG(st);
  } else {
    status_.exitCode = WEXITSTATUS(st);
  }
  return true;
}

bool ChildProcess::IsRunning() { return !Reap(false); }

ExitStatus ChildProcess::CurrentStatus() {
  Reap(false);
  return status_;
}

namespace {

// Every thread of the process has ended its own code: each is a zombie or
// inside the kernel's exit (PF_EXITING in its flags), so how it ends can no
// longer change. The parent can reap it only once its memory is freed, by
// whichever thread exits last; where that one runs at the lowest priority
// (Mesa's shader-cache thread: nice 19, batch) and every core is busy, the
// freeing has taken seconds.
bool EndedButNotFreed(pid_t pid) {
  constexpr unsigned long kExiting = 0x4;  // PF_EXITING
  std::error_code error;
  bool any = false;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    const auto fields = ProcStatAfterName(static_cast<pid_t>(std::stol(task.path().filename().string())));
    if (!fields) continue;  // gone meanwhile
    // The state, then the parent, group, session, terminal and its group,
    // then the flags.
    std::istringstream in(*fields);
    std::string state;
    long skipped = 0;
    unsigned long flags = 0;
    in >> state >> skipped >> skipped >> skipped >> skipped >> skipped >> flags;
    if (!in) return false;
    if (state != "Z" && state != "X" && (flags & kExiting) == 0) return false;
    any = true;
  }
  return any;
}

// Long: a process that is only being freed ends for sure, and a run that
// hangs is stopped by the test's own timeout.
constexpr double kFreeingSeconds = 120;

}  // namespace

ExitStatus ChildProcess::WaitForExit(double timeoutSeconds) {
  if (!WaitUntil([&] { return Reap(false); }, timeoutSeconds))
    WaitUntil([&] { return Reap(false) || !EndedButNotFreed(pid_); }, kFreeingSeconds);
  return status_;
}

bool ChildProcess::Signal(int sig) {
  if (pid_ <= 0 || reaped_) return false;
  // While unreaped (even a zombie) the pid cannot be reused, so this is safe.
  if (newGroup_ && kill(-pid_, sig) == 0) return true;
  return kill(pid_, sig) == 0;
}

ExitStatus ChildProcess::Kill(int sig, double graceSeconds) {
  if (pid_ <= 0) return status_;
  // The group may hold children of the child, also after the child itself
  // ended: as long as it is not reaped, its pid (and group id) is reserved.
  EndWatcher();
  Signal(sig);
  if (sig != SIGKILL) {
    Signal(SIGCONT);
    if (WaitForExit(graceSeconds).finished) return status_;
    Signal(SIGKILL);
  }
  Reap(true);
  return status_;
}

bool ChildProcess::Stop() {
  if (pid_ <= 0 || reaped_ || watcher_ > 0) return false;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t child = pid_;
  const pid_t watcher = fork();
  if (watcher == 0) {
    // Async-signal-safe calls only. A session of its own and deaf to the
    // signals that end a test run (Ctrl+C reaches the whole foreground
    // group): it must outlive the test to do its one job.
    setsid();
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaction(s, &ignore, nullptr);
    // Nothing of the test's kept open (its X connections, the pipe's other
    // end): the read ends when the last writer, this process, is gone.
    if (dup2(fds[0], 0) < 0) _exit(1);
    CloseRange(1, ~0u, 65535);
    char byte;
    while (read(0, &byte, 1) < 0 && errno == EINTR) {
    }
    kill(child, SIGCONT);
    _exit(0);
  }
  close(fds[0]);
  if (watcher < 0) {
    close(fds[1]);
    return false;
  }
  watcher_ = watcher;
  watcherPipe_ = fds[1];
  if (kill(pid_, SIGSTOP) != 0) {
    EndWatcher();
    return false;
  }
  // Stopped once its state says so ('T'); a SIGSTOP not yet acted on would
  // leave the stop to happen after whatever the test does next.
  bool stopped = false;
  WaitUntil(
      [&] {
        const auto fields = ProcStatAfterName(pid_);
        stopped = fields && fields->rfind("T ", 0) == 0;
        return stopped || !fields || fields->rfind("Z ", 0) == 0;
      },
      10.0);
  return stopped;
}

void ChildProcess::Continue() {
  EndWatcher();
  if (pid_ > 0 && !reaped_) kill(pid_, SIGCONT);
}

// Ended without a word: whoever ends it continues the child, if it should.
void ChildProcess::EndWatcher() {
  if (watcher_ <= 0) return;
  kill(watcher_, SIGKILL);
  CloseFd(watcherPipe_);
  while (waitpid(watcher_, nullptr, 0) < 0 && errno == EINTR) {
  }
  watcher_ = -1;
}

std::optional<std::string> ProcStatAfterName(pid_t pid) {
  // A process that ends between the open and the read makes the read fail
  // (ESRCH), which the stream library throws: it is gone.
  std::string text;
  try {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    text.assign(std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
  const auto close = text.rfind(')');
  if (close == std::string::npos || close + 2 > text.size()) return std::nullopt;
  return text.substr(close + 2);
}

namespace {

// Whether a process of that group still runs (zombies do not).
bool GroupRuns(pid_t group) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto fields = ProcStatAfterName(static_cast<pid_t>(std::stol(name)));
    if (!fields) continue;
    char state = 0;
    int parent = 0, pgrp = 0;
    if (std::sscanf(fields->c_str(), "%c %d %d", &state, &parent, &pgrp) == 3 && pgrp == group &&
        state != 'Z')
      return true;
  }
  return false;
}

}  // namespace

ExitStatus ChildProcess::KillGroup(int sig, double graceSeconds) {
  if (pid_ <= 0 || !newGroup_ || reaped_) return Kill(sig, graceSeconds);
  // Until the child is reaped its pid, the group's id, is not given to
  // another process, so the group is signalled and watched before that.
  EndWatcher();
  kill(-pid_, sig);
  if (sig != SIGKILL) kill(-pid_, SIGCONT);
  if (!WaitUntil([&] { return !GroupRuns(pid_); }, graceSeconds)) {
    kill(-pid_, SIGKILL);
    WaitUntil([&] { return !GroupRuns(pid_); }, 10.0);
  }
  Reap(true);
  return status_;
}

}  // namespace sferon::test
