#include "XServer.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace sferon::test {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsLeft(Clock::time_point deadline) {
  return std::chrono::duration<double>(deadline - Clock::now()).count();
}

}  // namespace

XServer::XServer() : XServer(Options()) {}

XServer::XServer(Options options) : options_(std::move(options)) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(options_.startTimeoutSeconds));

  // Xvfb picks a free display number itself and writes it on this pipe once
  // it listens; that leaves no window for another server to take it.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("XServer: pipe: ") + std::strerror(errno));

  ChildProcess::Options po;
  po.path = options_.program;
  po.args = {"-displayfd",
             std::to_string(fds[1]),
             "-screen",
             "0",
             std::to_string(options_.width) + "x" + std::to_string(options_.height) + "x" +
                 std::to_string(options_.depth),
             "-nolisten",
             "tcp",
             "-ac",
             "-noreset"};
  if (!options_.glx) {
    po.args.push_back("-extension");
    po.args.push_back("GLX");
  }
  for (const auto& a : options_.extraArgs) po.args.push_back(a);
  po.unsetEnv = {"DISPLAY", "XAUTHORITY"};
  po.inheritFds = {fds[1]};
  // Xvfb's own children (xkbcomp) stay in its group and go with it.
  po.newProcessGroup = true;
  po.parentDeathSignal = SIGTERM;
  try {
    process_ = std::make_unique<ChildProcess>(po);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  close(fds[1]);

  auto failure = [&](const std::string& why) {
    close(fds[0]);
    if (process_) process_->Kill(SIGKILL);
    std::string log = process_ ? process_->Stderr() + process_->Stdout() : std::string();
    return std::runtime_error("XServer: " + why + "\n--- Xvfb output ---\n" + log);
  };

  std::string received;
  for (;;) {
    if (received.find('\n') != std::string::npos) break;
    double left = SecondsLeft(deadline);
    if (left <= 0) throw failure("no display number within the start timeout");
    struct pollfd p = {fds[0], POLLIN, 0};
    int ms = static_cast<int>(std::min(left, 0.2) * 1000) + 1;
    int r = poll(&p, 1, ms);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) throw failure(std::string("poll: ") + std::strerror(errno));
    if (r == 0) {
      if (!process_->IsRunning())
        throw failure("Xvfb ended while starting: " + process_->CurrentStatus().Describe());
      continue;
    }
    char buf[64];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      process_->WaitForExit(2.0);
      throw failure("Xvfb closed the display pipe: " + process_->CurrentStatus().Describe());
    }
    received.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  try {
    number_ = std::stoi(received);
  } catch (...) {
    number_ = -1;
  }
  if (number_ < 0) {
    process_->Kill(SIGKILL);
    throw std::runtime_error("XServer: bad display number '" + received + "'\n" + Log());
  }

  // It said it listens; make sure a client really gets in.
  const std::string name = DisplayName();
  bool connected = WaitUntil(
      [&] {
        if (!process_->IsRunning()) return true;
        Display* d = XOpenDisplay(name.c_str());
        if (!d) return false;
        XCloseDisplay(d);
        return true;
      },
      std::max(1.0, SecondsLeft(deadline)));
  if (!connected || !process_->IsRunning()) {
    std::string why = process_->IsRunning() ? "display " + name + " does not accept connections"
                                            : "Xvfb ended: " + process_->CurrentStatus().Describe();
    process_->Kill(SIGKILL);
    throw std::runtime_error("XServer: " + why + "\n--- Xvfb output ---\n" + Log());
  }
}

XServer::~XServer() {
  if (process_) Kill();
}

pid_t XServer::Pid() const { return process_ ? process_->Pid() : -1; }

bool XServer::IsRunning() { return process_ && process_->IsRunning(); }

ExitStatus XServer::Kill(int sig, double graceSeconds) {
  if (!process_) return ExitStatus();
  return process_->Kill(sig, graceSeconds);
}

std::string XServer::Log() const {
  if (!process_) return {};
  return process_->Stderr() + process_->Stdout();
}

}  // namespace sferon::test
