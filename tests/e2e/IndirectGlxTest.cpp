// SPDX-License-Identifier: Zlib
// The real program told to use indirect GLX (LIBGL_ALWAYS_INDIRECT=1, as
// guides for remote and WSL displays say), on an X server that refuses
// indirect contexts (Xvfb's default) and on one that allows them (+iglx).
// Either way the program must behave as on a server without GLX, or draw:
// the three set-up messages in order and then its window, or the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoSession.h"
#include "PngWriter.h"

namespace sferon::test {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Mesa's indirect GLX reads one byte past a string the server sends (seen
// with Mesa 22.3); that is the library's, not the program's.
std::string AsanOptionsForMesaIndirectGlx() {
  return std::string("detect_leaks=1:suppressions=") + SFERON_SOURCE_DIR + "/tests/asan-indirect-glx.supp";
}

TEST(IndirectGlxTest, GivesTheSetUpMessagesOrTheSceneWhetherTheServerRefusesIndirectContextsOrNot) {
  const struct {
    const char* name;
    std::vector<std::string> serverArgs;
  } cases[] = {{"indirect contexts refused", {"-iglx"}}, {"indirect contexts allowed", {"+iglx"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DemoSession::Options options;
    options.serverArgs = c.serverArgs;
    options.env["LIBGL_ALWAYS_INDIRECT"] = "1";
    options.env["ASAN_OPTIONS"] = AsanOptionsForMesaIndirectGlx();
    DemoSession s(options);
    ASSERT_TRUE(s.X().MovePointer(0, 0));
    s.Start(/*waitForWindow=*/false);

    // The first thing shown: a set-up message (titled with the program's
    // name) or the window.
    const auto shown = [&](WindowId w) {
      const std::string title = s.X().GetTitle(w).value_or("");
      return s.X().Viewable(w) && (title == "sferon-demo" || StartsWith(title, "Sferon, OpenGL"));
    };
    WindowId first = s.X().WaitForWindow(shown, 30);
    ASSERT_NE(first, 0u) << "nothing shown\n" << s.Diagnostics();
    if (s.X().GetTitle(first).value_or("") == "sferon-demo") {
      for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(kSetUpMessages[i]);
        const WindowId box = s.WaitForShownWindowTitled("sferon-demo");
        ASSERT_NE(box, 0u) << "message " << i + 1 << "\n" << s.Diagnostics();
        ASSERT_TRUE(s.X().SetInputFocus(box));
        ASSERT_TRUE(s.X().TapKey("Return"));
        ASSERT_TRUE(WaitUntil([&] { return !s.X().Exists(box) || !s.X().Viewable(box); }, 10)) << "dismissed";
      }
      const WindowId window = s.X().WaitForWindow(
          [&](WindowId w) {
            return s.X().Viewable(w) && StartsWith(s.X().GetTitle(w).value_or(""), "Sferon, OpenGL");
          },
          30);
      ASSERT_NE(window, 0u) << "the window after the three messages\n" << s.Diagnostics();
      EXPECT_EQ(s.X().GetTitle(window).value_or(""), "Sferon, OpenGL ") << "no version without a context";
      EXPECT_NE(s.Demo().Stderr().find("no OpenGL on this display"), std::string::npos) << s.Demo().Stderr();
      first = window;
    } else {
      EXPECT_TRUE(WaitUntil(
          [&] {
            const auto shot = s.X().CaptureWindow(first);
            return shot && LooksLikeTheScene(*shot);
          },
          30))
          << "a window that draws nothing\n"
          << s.Diagnostics();
      if (HasFailure())
        if (const auto shot = s.X().CaptureWindow(first)) WritePng("indirect-glx.png", *shot);
    }
    ASSERT_TRUE(s.X().SendDeleteWindow(first));
    const ExitStatus status = s.WaitForExit(10);
    EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
  }
}

}  // namespace
}  // namespace sferon::test
