// SPDX-License-Identifier: Zlib
// A program the test starts and owns: its output is captured, it can be
// waited for with a timeout, and it is killed and reaped when the owner goes.
#pragma once

#include <sys/types.h>

#include <csignal>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sferon::test {

// Calls pred() until it returns true or timeoutSeconds pass; returns the last
// answer. Sleeps a little between calls (a few milliseconds, growing).
bool WaitUntil(const std::function<bool()>& pred, double timeoutSeconds);

// What /proc/PID/stat says after the command's name ("S 1 1234 ...": the
// state, then the parent, the group and so on); the name, in parentheses,
// may hold anything, spaces and parentheses included. None once the
// process is gone, a zombie's entry aside.
std::optional<std::string> ProcStatAfterName(pid_t pid);

// How a child ended, or that it has not ended yet.
struct ExitStatus {
  bool finished = false;  // false: still running (a wait timed out)
  bool signaled = false;  // ended by a signal (termSignal says which)
  int exitCode = -1;      // when finished && !signaled
  int termSignal = 0;     // when signaled

  bool ExitedWith(int code) const { return finished && !signaled && exitCode == code; }
  bool KilledBy(int sig) const { return finished && signaled && termSignal == sig; }
  // "running", "exit code 3" or "killed by signal 9 (Killed)".
  std::string Describe() const;
};

class ChildProcess {
 public:
  struct Options {
    // A path, or a name that execvpe looks up in this process's PATH (not
    // in the PATH of setEnv).
    std::string path;
    std::vector<std::string> args;  // argv[1..]; argv[0] is path
    // Set (or override) in the child's environment, e.g. {"DISPLAY", ":5"}.
    std::map<std::string, std::string> setEnv;
    // Removed from the child's environment (applied before setEnv).
    std::vector<std::string> unsetEnv;
    std::string workingDirectory;  // empty: the test's own
    // File descriptors (>= 3) of this process that the child keeps under the
    // same numbers; every other descriptor above 2 is closed in the child.
    std::vector<int> inheritFds;
    // Standard descriptors (0, 1, 2) the child starts with closed, as a
    // shell's `2>&-` leaves them, instead of on /dev/null or the capture
    // files (which then stay empty).
    std::vector<int> closedStandardFds;
    // The child leads a process group of its own; Kill() signals the group.
    bool newProcessGroup = true;
    // Sent to the child if the thread that started it dies (0: none), so a
    // crashed or timed-out test leaves nothing behind.
    int parentDeathSignal = SIGKILL;
  };

  // Starts the program; standard input is /dev/null, standard output and
  // standard error go to in-memory files readable at any time (unless
  // closedStandardFds says otherwise). Throws
  // std::runtime_error when it cannot be started (not found, exec failed).
  explicit ChildProcess(Options options);
  ChildProcess(std::string path, std::vector<std::string> args,
               std::map<std::string, std::string> setEnv = {}, std::vector<std::string> unsetEnv = {});
  // Kills (SIGKILL, to the group) and reaps the child if it still runs.
  ~ChildProcess();

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }

  // Everything written so far (also while it runs, and after it ended).
  std::string Stdout() const;
  std::string Stderr() const;
  // Waits until pred(Stdout(), Stderr()) holds or the child ends or the
  // timeout passes; returns the last answer of pred.
  bool WaitForOutput(const std::function<bool(const std::string& out, const std::string& err)>& pred,
                     double timeoutSeconds);

  // True while it has not ended; reaps it as soon as it has.
  bool IsRunning();
  // Waits up to timeoutSeconds; the result's `finished` says whether it ended.
  // One that has ended by then but is not reaped yet (the kernel still frees
  // its memory, which under load takes seconds) is waited for until it is.
  ExitStatus WaitForExit(double timeoutSeconds);
  // The status known now, without waiting (finished == false if running).
  ExitStatus CurrentStatus();
  // Sends sig to the child (to its group with newProcessGroup); no wait.
  // False if it has already ended or the signal could not be sent.
  bool Signal(int sig);
  // Sends sig (SIGKILL by default), and SIGCONT after it, as a stopped
  // process acts on no other signal until it is continued; then waits for
  // the end; if it has not ended after graceSeconds, SIGKILL follows.
  // Returns how it ended.
  ExitStatus Kill(int sig = SIGKILL, double graceSeconds = 10.0);
  // The same for its whole group (with newProcessGroup): sig to all of it,
  // and SIGKILL after graceSeconds to whatever of it still runs, the child
  // or what it started; returns once none of it runs. For a program that
  // starts helpers which outlive it (dbus-run-session's bus and the
  // services the bus starts), and would write into folders removed after.
  ExitStatus KillGroup(int sig = SIGTERM, double graceSeconds = 5.0);

  // Stops the child (SIGSTOP, to the child alone) and returns once it is
  // stopped; false if it has ended. While it is stopped its parent-death
  // signal would wait for a SIGCONT that never comes, should this process
  // end (a crash, a timeout, _exit): a watcher started here sends SIGCONT
  // the moment this process ends, however it ends. Continue(), Kill(),
  // KillGroup() and the destructor continue it too and end the watcher.
  bool Stop();
  // Lets a stopped child go on (SIGCONT). Safe to call from another thread
  // than Stop()'s while this one leaves the object alone.
  void Continue();

 private:
  void Start(Options options);
  bool Reap(bool block);
  void EndWatcher();
  static std::string ReadAll(int fd);

  pid_t pid_ = -1;
  bool newGroup_ = false;
  bool reaped_ = false;
  ExitStatus status_;
  int outFd_ = -1;
  int errFd_ = -1;
  // While stopped: the watcher that continues the child once this process
  // ends, and the end of the pipe whose closing (by hand, or by the end of
  // this process) wakes it.
  pid_t watcher_ = -1;
  int watcherPipe_ = -1;
};

}  // namespace sferon::test
