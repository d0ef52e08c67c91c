// SPDX-License-Identifier: Zlib
// The demo built for Windows on screens of 1.5 and 2 times the usual
// density (the prefix's LogPixels 144 and 192), under Wine: the window gets
// that many more pixels, GL draws with every one of them, and the form and
// the mouse keep the units of a 96-DPI screen, as on Linux under Xft.dpi.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "CameraCaption.h"
#include "WineSession.h"

namespace sferon::test {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The scene's own colours in one quarter of the picture (0 top left, then
// clockwise): a view drawn into only part of its window leaves some empty.
size_t SceneInQuarter(const Image& image, int quarter) {
  const int w = image.width / 2, h = image.height / 2;
  const Rect area{quarter == 1 || quarter == 2 ? w : 0, quarter >= 2 ? h : 0, w, h};
  size_t n = 0;
  for (const Rgb c : {Rgb{255, 0, 0}, Rgb{0, 0, 255}, Rgb{255, 255, 0}})
    n += CountPixelsNear(image, c, 8, area);
  return n;
}

class WindowsDensityTest : public ::testing::TestWithParam<int> {
 protected:
  int Pixels(int units) const { return static_cast<int>(std::lround(units * GetParam() / 96.0)); }
};

TEST_P(WindowsDensityTest, TheFrameThePictureADragAndTheBoxAtTheScreensDensity) {
  WineSession::Options options;
  options.dpi = GetParam();
  WineSession s(options);
  s.Start(SFERON_WINDOWS_DEMO, [](const std::string& t) { return StartsWith(t, "Sferon, OpenGL "); });
  ASSERT_FALSE(HasFatalFailure());

  // The form's place and size, in the screen's pixels.
  EXPECT_EQ(s.Geometry(), (Rect{Pixels(193), Pixels(169), Pixels(870), Pixels(500)}))
      << s.Geometry().ToString() << "\n"
      << s.Diagnostics();

  // The picture fills the window: a viewport of the form's units would
  // leave the top and the right empty.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Image shot = s.Shot();
        if (shot.width == 0) return false;
        for (int q = 0; q < 4; ++q)
          if (SceneInQuarter(shot, q) < 100) return false;
        return true;
      },
      30))
      << "the scene is not in every quarter of the window\n"
      << s.Diagnostics();

  // 5 units a degree: 50 units are 75 pixels at 144 DPI, 100 at 192.
  const int x = s.Geometry().x + s.Geometry().width / 2 - Pixels(100);
  const int y = s.Geometry().y + s.Geometry().height / 2;
  ASSERT_TRUE(s.X().MovePointer(x, y));
  ASSERT_TRUE(s.X().PressButton(1));
  ASSERT_TRUE(s.X().MovePointer(x + Pixels(5), y));
  const std::string first = s.WaitForTitle([](const std::string& t) { return PhiIn(t) >= 0; });
  ASSERT_GE(PhiIn(first), 0) << first << "\n" << s.Diagnostics();
  const double turned = std::fmod(PhiIn(first) + 10, 360);
  ASSERT_TRUE(s.X().MovePointer(x + Pixels(5) + Pixels(50), y));
  const std::string second = s.WaitForTitle([&](const std::string& t) { return PhiIn(t) == turned; });
  EXPECT_EQ(PhiIn(second), turned) << first << " then " << second;
  ASSERT_TRUE(s.X().ReleaseButton(1));

  // The system's box, over the window, with its text whole.
  WindowId box = 0;
  ASSERT_TRUE(s.TypeUntil("F1", [&] {
    box = s.X().WaitForWindow([&](WindowId w) { return s.X().GetTitle(w).value_or("") == "TSferon"; }, 0);
    return box != 0;
  })) << s.Diagnostics();
  const auto text = s.Probe({"text", "TSferon"});
  EXPECT_NE(text.out.find("Sferon 1.1\nKomponent widoku OpenGL z projektu Sferon\n"), std::string::npos)
      << text.out;
  ASSERT_TRUE(s.X().SetInputFocus(box));
  ASSERT_TRUE(s.X().TapKey("Return"));
  EXPECT_TRUE(WaitUntil([&] { return !s.X().Viewable(box); }, 30)) << "Enter closes the box";

  const ExitStatus status = s.TypeUntilItEnds("Escape");
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

INSTANTIATE_TEST_SUITE_P(LogPixels, WindowsDensityTest, ::testing::Values(144, 192),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param);
                         });

}  // namespace
}  // namespace sferon::test
