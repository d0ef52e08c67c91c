// SPDX-License-Identifier: Zlib
#include "ProgramSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace sferon::test {

std::unique_ptr<ProgramSession> ProgramSession::On(const Desktop& desktop) {
  switch (desktop.platform) {
    case Platform::kX11: return X11ProgramSession(desktop);
    case Platform::kWayland: return WaylandProgramSession(desktop);
    case Platform::kWine: return WineProgramSession(desktop);
  }
  return nullptr;
}

std::string ProgramSession::WaitForTitle(const std::function<bool(const std::string&)>& pred,
                                         double seconds) {
  std::string last;
  WaitUntil(
      [&] {
        last = Title();
        return pred(last);
      },
      seconds);
  return last;
}

std::optional<Rect> ProgramSession::WaitForBoxFrame(const std::function<bool(const Rect&)>& placed,
                                                    double seconds) {
  std::optional<Rect> box;
  if (!WaitUntil(
          [&] {
            box = BoxFrame();
            return box && placed(*box);
          },
          seconds))
    return box;
  // A manager that moves it away afterwards has the last word.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return BoxFrame();
}

void ProgramSession::StartStaticView() { FAIL() << "the view that does not animate is run on Wayland only"; }

std::optional<Rect> ProgramSession::ShownInColour(Rgb) { return std::nullopt; }

bool ProgramSession::TypeUntil(const std::string& key, const std::function<bool()>& landed, double seconds) {
  TapKey(key);
  return WaitUntil(landed, seconds);
}

}  // namespace sferon::test
