#include "ProcessProbe.h"

#include <dirent.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace sferon::bench {

test::WindowId WaitForPicture(test::XClient& x, pid_t pid, const FramePredicate& shows,
                              double timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (std::chrono::steady_clock::now() < deadline && x.IsConnected()) {
    for (test::WindowId w : x.FindWindowsByPid(pid)) {
      const std::optional<test::Rect> r = x.GetGeometry(w);
      if (!r) continue;
      const std::optional<test::Image> row = x.CaptureRoot({r->x, r->y + r->height / 2, r->width, 1});
      if (row && shows(*row)) return w;
    }
    // Short enough to see a frame within a few milliseconds of its swap,
    // long enough to leave the X server to the program being timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}

std::optional<long> PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return std::nullopt;
}

std::optional<double> CpuSeconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return std::nullopt;
  unsigned long long ns = 0;
  int read = 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
    unsigned long long onCpu = 0;
    if (stat >> onCpu) {
      ns += onCpu;
      ++read;
    }
  }
  closedir(dir);
  if (read == 0) return std::nullopt;
  return static_cast<double>(ns) / 1e9;
}

}  // namespace sferon::bench
