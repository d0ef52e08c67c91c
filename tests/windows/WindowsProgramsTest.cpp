// SPDX-License-Identifier: Zlib
// Other programs on the class library and the view, built for Windows and
// run under Wine: a form with Polish texts, one sized in code, one showing
// its command line, a second form, a question box, and the cube example
// built on the installed package.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "WineSession.h"

namespace sferon::test {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Under a UTF-8 locale with no code page 1250 about, the program's code
// page 1250 texts reach the window system and the message box whole.
TEST(WindowsTextsTest, PolishLettersInTheCaptionAndInAMessageBox) {
  WineSession s;
  const std::string caption = "Zażółć gęślą jaźń – okno";
  s.Start(SFERON_WINDOWS_POLISH_FORM, [](const std::string& t) { return StartsWith(t, "Za"); });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.Title(), caption) << "the title the window manager reads";
  const auto form = s.Probe({"text", "Za"});
  EXPECT_EQ(form.out, caption + "\n") << "the title Win32 keeps";

  // The box is titled with the application's title, the program's name.
  const WindowId box = s.X().WaitForWindow(
      [&](WindowId w) { return s.X().GetTitle(w).value_or("") == "sferon-polish-form"; }, 30);
  ASSERT_NE(box, 0u) << s.Diagnostics();
  const auto text = s.Probe({"text", "sferon-polish-form"});
  EXPECT_TRUE(Contains(text.out, "\nŁódź, źdźbło i żółw\n")) << text.out;
  ASSERT_TRUE(s.X().SetInputFocus(box));
  ASSERT_TRUE(s.X().TapKey("Return"));
  EXPECT_TRUE(WaitUntil([&] { return !s.X().Viewable(box); }, 30)) << "Enter closes the box";

  ASSERT_TRUE(s.X().SendDeleteWindow(s.Window()));
  const ExitStatus status = s.WaitForExit(30);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

// An exception from a handler, thrown inside the window procedure, comes out
// of the message loop into WinMain's catch, as on every platform, and is
// shown there. (Wine lets exceptions through its own frames either way; on
// Windows the procedure must keep it, see platform/windows/KeptException.h.)
TEST(WindowsTextsTest, AnExceptionFromAKeyHandlerReachesWinMainsBox) {
  // B's handler has A's throw inside it first, then throws again: the
  // first one, the cause, is shown.
  for (const char* key : {"a", "b"}) {
    SCOPED_TRACE(key);
    WineSession s;
    s.Start(SFERON_WINDOWS_THROWING_FORM, [](const std::string& t) { return t == "Throwing form"; });
    ASSERT_FALSE(HasFatalFailure());
    WindowId box = 0;
    ASSERT_TRUE(s.TypeUntil(key, [&] {
      box = s.X().WaitForWindow(
          [&](WindowId w) { return s.X().GetTitle(w).value_or("") == "sferon-throwing-form"; }, 0);
      return box != 0;
    })) << s.Diagnostics();
    const auto text = s.Probe({"text", "sferon-throwing-form"});
    EXPECT_TRUE(Contains(text.out, "\nBłąd w obsłudze klawisza.\n")) << text.out;
    ASSERT_TRUE(s.X().SetInputFocus(box));
    ASSERT_TRUE(s.X().TapKey("Return"));
    const ExitStatus status = s.WaitForExit(30);
    EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
  }
}

// The box's style reaches the system: a question has Yes and No buttons, and
// Enter answers with the first.
TEST(WindowsTextsTest, AMessageBoxHasTheButtonsItsStyleAsksFor) {
  constexpr int kYes = 6;  // IDYES
  WineSession s;
  s.Start(SFERON_WINDOWS_QUESTION_BOX, [](const std::string& t) { return t == "Pytanie"; });
  ASSERT_FALSE(HasFatalFailure());
  const auto text = s.Probe({"text", "Pytanie"});
  EXPECT_TRUE(Contains(text.out, "\nZapisać zmiany?\n")) << text.out;
  EXPECT_TRUE(Contains(text.out, "\n&Yes\n") && Contains(text.out, "\n&No\n")) << text.out;
  EXPECT_FALSE(Contains(text.out, "\nOK\n")) << text.out;
  ASSERT_TRUE(s.X().SetInputFocus(s.Window()));
  ASSERT_TRUE(s.X().TapKey("Return"));
  const ExitStatus status = s.WaitForExit(30);
  EXPECT_TRUE(status.ExitedWith(kYes)) << status.Describe() << "\n" << s.Diagnostics();
}

// ClientWidth and ClientHeight are the client area Win32 gives, whether set
// before the window exists (the frame made round them) or after (the frame
// grown by the borders measured): the window's own rectangle as another
// program reads it, and the form's idea of it in its caption.
TEST(WindowsFormsTest, AClientSizeSetInCodeIsTheClientAreaBeforeAndAfterTheWindowExists) {
  WineSession s;
  s.Start(SFERON_WINDOWS_CLIENT_SIZE_FORM, [](const std::string& t) { return StartsWith(t, "Given"); });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.Title(), "Given 400x300");
  EXPECT_EQ(s.Probe({"client", "Given"}).out, "400x300\n");
  EXPECT_GT(s.Geometry().width, 400) << "the frame is round the client area";

  EXPECT_TRUE(s.TypeUntil("a", [&] { return StartsWith(s.Title(), "Resized"); })) << s.Diagnostics();
  EXPECT_EQ(s.Title(), "Resized 500x200");
  EXPECT_EQ(s.Probe({"client", "Resized"}).out, "500x200\n");

  ASSERT_TRUE(s.X().SendDeleteWindow(s.Window()));
  const ExitStatus status = s.WaitForExit(30);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

// Moved to a screen of twice the density (WM_DPICHANGED), the form keeps its
// units and its window takes the frame suggested, twice the pixels; a
// client width set then is that many units, twice as many pixels.
TEST(WindowsFormsTest, AMoveToAScreenOfTwiceTheDensityKeepsTheUnitsAndDoublesThePixels) {
  WineSession s;
  s.Start(SFERON_WINDOWS_DENSITY_CHANGE_FORM, [](const std::string& t) { return StartsWith(t, "Before"); });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.Title(), "Before 400x300");
  EXPECT_EQ(s.Probe({"client", "Before"}).out, "400x300\n");

  EXPECT_TRUE(s.TypeUntil("a", [&] { return StartsWith(s.Title(), "Moved"); })) << s.Diagnostics();
  EXPECT_EQ(s.Title(), "Moved 400x300");
  EXPECT_EQ(s.Probe({"client", "Moved"}).out, "800x600\n");

  EXPECT_TRUE(s.TypeUntil("a", [&] { return StartsWith(s.Title(), "Narrowed"); })) << s.Diagnostics();
  EXPECT_EQ(s.Title(), "Narrowed 300x300");
  EXPECT_EQ(s.Probe({"client", "Narrowed"}).out, "600x600\n");

  ASSERT_TRUE(s.X().SendDeleteWindow(s.Window()));
  const ExitStatus status = s.WaitForExit(30);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

// Number text under the user's locale, as Wine takes it from LANG: two
// wheel notches make R 12.1 (as a float), written with the locale's decimal
// separator.
TEST(WindowsTextsTest, TheCameraCaptionUsesTheUsersDecimalSeparator) {
  struct Locale {
    const char* lang;
    const char* caption;
  };
  for (const Locale& l : {Locale{"pl_PL.UTF-8", "Kamera: R=12,1000003814697, "},
                          Locale{"C.UTF-8", "Kamera: R=12.1000003814697, "}}) {
    SCOPED_TRACE(l.lang);
    WineSession::Options options;
    options.lang = l.lang;
    WineSession s(options);
    s.Start(SFERON_WINDOWS_DEMO, [](const std::string& t) { return StartsWith(t, "Sferon, OpenGL "); });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(s.Probe({"wheel", "Sferon, OpenGL", "120", "2"}).status.ExitedWith(0));
    const std::string text = s.Probe({"text", "Kamera: "}).out;
    EXPECT_TRUE(StartsWith(text, l.caption)) << text;
    const ExitStatus status = s.TypeUntilItEnds("Escape");
    EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
  }
}

// A form other than the main one, closed as by its close button, is hidden,
// not destroyed: the program can show it again. The program's own
// PostQuitMessage ends it.
TEST(WindowsFormsTest, ASecondFormClosedIsHiddenAndShowsAgain) {
  WineSession s;
  s.Start(SFERON_WINDOWS_SECOND_FORM, [](const std::string& t) { return t == "Main form"; });
  ASSERT_FALSE(HasFatalFailure());
  const auto second = [&] {
    return s.X().WaitForWindow(
        [&](WindowId w) { return s.X().Viewable(w) && s.X().GetTitle(w).value_or("") == "Second form"; }, 0);
  };
  ASSERT_TRUE(WaitUntil([&] { return second() != 0; }, 30)) << s.Diagnostics();
  EXPECT_TRUE(s.Probe({"close", "Second form"}).status.ExitedWith(0));
  EXPECT_TRUE(WaitUntil([&] { return second() == 0; }, 30)) << "closed, it is hidden\n" << s.Diagnostics();
  EXPECT_TRUE(s.TypeUntil("a", [&] { return second() != 0; })) << "and shown again\n" << s.Diagnostics();
  // A WM_QUIT posted by the program ends its loop.
  EXPECT_TRUE(s.Probe({"close", "Second form"}).status.ExitedWith(0));
  EXPECT_TRUE(WaitUntil([&] { return second() == 0; }, 30)) << s.Diagnostics();
  const ExitStatus status = s.TypeUntilItEnds("q");
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

// WinMain gets the process's command line after the program's name, as the
// C runtime hands it: a name quoted for the space in it, and every blank
// after the name, are not the arguments'. Started by another program with
// that command line as it is.
TEST(WindowsProgramsTest, WinMainGetsTheCommandLineAfterTheProgramsName) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("sferon command line " + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path program = folder / "sferon-command-line-form.exe";
  fs::copy_file(SFERON_WINDOWS_COMMAND_LINE_FORM, program, fs::copy_options::overwrite_existing);
  std::string windowsPath = "Z:" + program.string();
  std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');

  WineSession s;
  const auto started = s.Probe({"start", "\"" + windowsPath + "\" \t  one \"two three\""});
  EXPECT_TRUE(started.status.ExitedWith(0)) << started.status.Describe();
  std::string title;
  const WindowId form = s.X().WaitForWindow(
      [&](WindowId w) {
        title = s.X().GetTitle(w).value_or("");
        return StartsWith(title, "Arguments");
      },
      60);
  EXPECT_NE(form, 0u) << s.Diagnostics();
  EXPECT_EQ(title, "Arguments [one \"two three\"]");
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// The example's faces: their colours, (60 + 30 f, 200 - 25 f, 120).
size_t CubePixels(const Image& image) {
  size_t n = 0;
  for (int f = 0; f < 6; ++f)
    n += CountPixelsNear(image, {static_cast<uint8_t>(60 + 30 * f), static_cast<uint8_t>(200 - 25 * f), 120},
                         8);
  return n;
}

TEST(WindowsCubeTest, TheExampleOnThePackageDrawsSpinsDownAndEndsWithEsc) {
  WineSession s;
  s.Start(SFERON_WINDOWS_CUBE,
          [](const std::string& t) { return t == "Cube" || StartsWith(t, "Szybkosc obrotow"); });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(WaitUntil([&] { return CubePixels(s.Shot()) > 2000; }, 30)) << "the cube is drawn";
  const std::string stopped =
      s.WaitForTitle([](const std::string& t) { return t == "Szybkosc obrotow: Phi=0, Theta=0"; }, 60);
  EXPECT_EQ(stopped, "Szybkosc obrotow: Phi=0, Theta=0") << "the spin is damped to a stop";
  const ExitStatus status = s.TypeUntilItEnds("Escape");
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

// The shader example on the package: its GLSL program is made from the
// addresses the view gives (its caption would say what is missing) and
// draws the cube's faces in their pure colours.
TEST(WindowsShadersTest, TheExampleOnThePackageDrawsWithShadersAndEndsWithEsc) {
  WineSession s;
  s.Start(SFERON_WINDOWS_SHADERS, [](const std::string& t) { return StartsWith(t, "Shaded cube"); });
  ASSERT_FALSE(HasFatalFailure());
  size_t faces = 0;
  EXPECT_TRUE(WaitUntil(
      [&] {
        const Image shot = s.Shot();
        faces = 0;
        for (const Rgb c : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}, Rgb{255, 255, 0},
                            Rgb{255, 0, 255}, Rgb{0, 255, 255}})
          faces += CountPixelsNear(shot, c, 8);
        return faces > 2000;
      },
      30))
      << "the cube is drawn by its shaders: " << faces << " pixels of its faces; caption " << s.Title();
  EXPECT_EQ(s.Title(), "Shaded cube") << "no error in the caption";
  const ExitStatus status = s.TypeUntilItEnds("Escape");
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

}  // namespace
}  // namespace sferon::test
