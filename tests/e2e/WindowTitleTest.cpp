// SPDX-License-Identifier: Zlib
// Window titles in any language on X11. A form's caption (code page 1250)
// must reach the window whole: as _NET_WM_NAME, which title bars show, and
// as WM_NAME, for managers and tools that read only that; whatever the C
// library's locale, when it is set before the window exists, after it is
// shown, and when the window is made again for a GL surface. Forms are made
// in this process, on the test's Xvfb with openbox, which says what its
// title bar shows in _NET_WM_VISIBLE_NAME.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <string>
#include <vector>

#include "PlatformOnDisplay.h"
#include "WindowManager.h"
#include "XClient.h"
#include "XServer.h"
#include "api/Win32.h"
#include "vcl/Forms.h"

namespace sferon::test {
namespace {

struct Title {
  const char* what;
  AnsiString caption;      // as the form holds it
  const char* utf8;        // what every reader must get back
  const char* wmNameType;  // how WM_NAME stores it
};

// Plain literals are in code page 1250 here, as in the program's own
// sources; u8 ones stay UTF-8.
const std::vector<Title>& Titles() {
  static const std::vector<Title> titles = {
      {"ASCII", "Sferon, OpenGL 1.1", u8"Sferon, OpenGL 1.1", "STRING"},
      {"Latin-1 letters", "Größe", u8"Größe", "STRING"},
      {"Polish letters and a dash", "Sześcian – widok: ł, ż, ą", u8"Sześcian – widok: ł, ż, ą",
       "COMPOUND_TEXT"},
      {"from UTF-8, with a letter code page 1250 lacks", CaptionFromUtf8(u8"Mañana – ła"), u8"Ma?ana – ła",
       "COMPOUND_TEXT"},
  };
  return titles;
}

class WindowTitleTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << GetParam(); }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }

  // What the window shows of `t` once the properties arrive (each is read
  // until it is right, or 10 seconds pass).
  void ExpectShows(XClient& x, WindowId w, const Title& t) {
    StoredTitles s;
    WaitUntil(
        [&] {
          s = TitlesOf(x, w);
          return s.netWmName.text == t.utf8 && s.wmName.text == t.utf8 && s.netVisibleName.text == t.utf8;
        },
        10);
    EXPECT_EQ(s.netWmName.type, "UTF8_STRING");
    EXPECT_EQ(s.netWmName.text, t.utf8) << "_NET_WM_NAME";
    EXPECT_EQ(s.wmName.type, t.wmNameType);
    EXPECT_EQ(s.wmName.text, t.utf8) << "WM_NAME";
    EXPECT_EQ(s.netVisibleName.text, t.utf8) << "openbox's title bar";
  }
};

// Each form has a GL surface, so its window is made again after the title
// was first set; then the title changes to the next one.
TEST_P(WindowTitleTest, ReachesTheWindowWholeInEveryLocale) {
  XServer server;
  WindowManager wm(server);
  PlatformOnDisplay platform(server);
  XClient x(server.DisplayName());
  const std::vector<Title>& titles = Titles();
  for (size_t i = 0; i < titles.size(); ++i) {
    const Title& first = titles[i];
    const Title& then = titles[(i + 1) % titles.size()];
    SCOPED_TRACE(std::string(first.what) + ", then " + then.what);
    auto* form = new TForm(Application);
    form->Caption = first.caption;
    const HDC dc = GetDC(form->Handle);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 24;
    ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd)) << "no GL surface";
    form->Show();
    const WindowId w = x.WaitForWindow(
        [&](WindowId c) { return x.Viewable(c) && x.FindWindowsByPid(getpid()) == std::vector<WindowId>{c}; },
        10);
    ASSERT_NE(w, 0u) << x.DescribeWindows();
    ExpectShows(x, w, first);
    form->Caption = then.caption;
    ExpectShows(x, w, then);
    ReleaseDC(form->Handle, dc);
    delete form;
    ASSERT_TRUE(WaitUntil([&] { return !x.Exists(w); }, 10));
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, WindowTitleTest, ::testing::Values("C", "C.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "C" ? std::string("C") : std::string("UTF_8");
                         });

}  // namespace
}  // namespace sferon::test
