// SPDX-License-Identifier: Zlib
// The command line WinMain receives, and that the program's arguments reach
// it and ParamStr as they came.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vcl/Program.h"
#include "vcl/SysUtils.h"
#include "widgetset/CommandLine.h"

namespace {

std::string Join(std::vector<const char*> args) {
  args.insert(args.begin(), "/usr/bin/program");
  return platform::CommandLineFromArguments(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, JoinsAsWin32QuotesArguments) {
  const struct {
    std::vector<const char*> args;
    std::string line;
  } cases[] = {
      {{}, ""},
      {{"one"}, "one"},
      {{"one", "two"}, "one two"},
      {{"with space"}, "\"with space\""},
      {{"tab\there"}, "\"tab\there\""},
      {{""}, "\"\""},
      {{"a", "", "b"}, "a \"\" b"},
      {{"say \"hi\""}, "\"say \\\"hi\\\"\""},
      // Backslashes are doubled only before a quote, the closing one too.
      {{"C:\\dir\\file"}, "C:\\dir\\file"},
      {{"C:\\my dir\\"}, "\"C:\\my dir\\\\\""},
      {{"a\\\"b"}, "\"a\\\\\\\"b\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Join(c.args), c.line) << c.line;
}

TEST(CommandLineTest, ArgumentsAreGivenInCodePage1250) {
  EXPECT_EQ(Join({"\xc5\x82\xc3\xb3"
                  "d\xc5\xba"}),
            "\xb3\xf3"
            "d\x9f");                                           // łódź
  EXPECT_EQ(Join({"\xe2\x82\xac", "\xe4\xb8\xad"}), "\x80 ?");  // € and a letter 1250 lacks
}

// Made before anything asks for the arguments, so destroyed after whatever
// keeps them: as the process ends, says the last argument on standard
// error, once a case has asked for it.
bool g_sayAtExit = false;
struct SaysTheLastArgumentAtExit {
  ~SaysTheLastArgumentAtExit() {
    if (g_sayAtExit) std::fprintf(stderr, "at exit: [%s]\n", ParamStr(ParamCount()).c_str());
  }
} g_saysAtExit;

// Asked before main, as a static object of a program may: nothing is kept
// before the program's start.
const int g_countBeforeMain = ParamCount();
const std::string g_programBeforeMain = ParamStr(0).str();
const std::filesystem::path g_pathBeforeMain = ParamPath(0);

TEST(CommandLineTest, BeforeTheProgramStartsThereAreNone) {
  EXPECT_EQ(g_countBeforeMain, 0);
  EXPECT_EQ(g_programBeforeMain, "");
  EXPECT_TRUE(g_pathBeforeMain.empty());
}

void KeepOneAndEnd() {
  const char* argv[] = {"./cloud", "my cloud.xyz"};
  platform::KeepProgramArguments(2, argv);
  g_sayAtExit = true;
  std::exit(0);
}

TEST(CommandLineTest, AStaticObjectsDestructorStillGetsThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a process of its own, started afresh
  EXPECT_EXIT(KeepOneAndEnd(), ::testing::ExitedWithCode(0), "at exit: \\[my cloud\\.xyz\\]");
}

std::string g_seen;

int RecordCommandLine(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  g_seen = commandLine ? commandLine : "(null)";
  return 7;
}

// Runs the program with these arguments on a display of SDL's that shows
// nothing, asked for by name; returns its exit code.
int RunWith(std::vector<const char*> argv, platform::WinMainFunction winMain) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);
  const int code = platform::RunProgram(argc, const_cast<char**>(argv.data()), winMain);
  unsetenv("SDL_VIDEODRIVER");
  return code;
}

TEST(CommandLineTest, WinMainGetsTheArgumentsAfterTheProgramName) {
  EXPECT_EQ(RunWith({"/usr/bin/viewer", "--size", "large file.obj"}, RecordCommandLine), 7);
  EXPECT_EQ(g_seen, "--size \"large file.obj\"");
}

// ParamStr(-1) to ParamStr(ParamCount() + 1), as WinMain sees them.
std::vector<std::string> g_params;

int RecordParams(HINSTANCE, HINSTANCE, LPSTR, int) {
  g_params.clear();
  for (int i = -1; i <= ParamCount() + 1; ++i) g_params.push_back(ParamStr(i).str());
  return ParamCount();
}

TEST(CommandLineTest, ParamStrGivesEachArgumentAsItCame) {
  const struct {
    const char* what;
    std::vector<const char*> argv;
    std::vector<std::string> params;  // ParamStr(0), ParamStr(1), ...
  } cases[] = {
      {"no arguments", {"./cloud"}, {"./cloud"}},
      {"a blank", {"./cloud", "my cloud.xyz"}, {"./cloud", "my cloud.xyz"}},
      {"quotes", {"./cloud", "say \"hi\"", "\"\""}, {"./cloud", "say \"hi\"", "\"\""}},
      {"backslashes, before a quote and at the end",
       {"/opt/a b/cloud", "C:\\my dir\\", "a\\\"b", "\\\\"},
       {"/opt/a b/cloud", "C:\\my dir\\", "a\\\"b", "\\\\"}},
      {"empty ones", {"./cloud", "", "x", ""}, {"./cloud", "", "x", ""}},
      {"tabs and line breaks", {"./cloud", "a\tb\nc"}, {"./cloud", "a\tb\nc"}},
      {"Polish letters, in code page 1250",
       {"./chmura",
        "\xc5\x82\xc3\xb3"
        "d\xc5\xba.xyz",
        "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \xc4\x99"},
       {"./chmura",
        "\xb3\xf3"
        "d\x9f.xyz",
        "Za\xbf\xf3\xb3\xe6 \xea"}},
      {"a letter the code page lacks", {"./cloud", "\xe4\xb8\xad"}, {"./cloud", "?"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int count = static_cast<int>(c.params.size()) - 1;
    ASSERT_EQ(RunWith(c.argv, RecordParams), count);
    std::vector<std::string> expected = c.params;
    expected.insert(expected.begin(), "");  // ParamStr(-1)
    expected.push_back("");                 // ParamStr(ParamCount() + 1)
    EXPECT_EQ(g_params, expected);
  }
}

}  // namespace

// A file name is bytes on Linux: ParamPath gives them as they came, also
// where code page 1250 lacks a letter (ParamStr's '?') or the bytes are no
// UTF-8 at all, and the file opens by it.
TEST(CommandLineTest, ParamPathNamesTheFileExactly) {
  const std::string dir = ::testing::TempDir();
  const std::vector<std::string> names = {
      "\xc5\x82\xc3\xb3"
      "d\xc5\xba \xe2\x99\xa5.xyz",  // łódź ♥
      "bad \xff\xfe.xyz"};
  for (const std::string& name : names) {
    const std::string path = dir + name;
    std::ofstream(path) << "1 2 3\n";
    const char* argv[] = {"./cloud", path.c_str()};
    platform::KeepProgramArguments(2, argv);
    EXPECT_EQ(ParamCount(), 1);
    EXPECT_EQ(ParamPath(1).native(), path);
    EXPECT_NE(ParamStr(1).str(), path) << "code page 1250 cannot hold it";
    std::ifstream in(ParamPath(1));
    std::string line;
    EXPECT_TRUE(std::getline(in, line)) << name;
    EXPECT_EQ(line, "1 2 3");
    std::remove(path.c_str());
  }
  EXPECT_EQ(ParamPath(0).native(), "./cloud");
  EXPECT_TRUE(ParamPath(2).empty());
  EXPECT_TRUE(ParamPath(-1).empty());
  platform::KeepProgramArguments(0, nullptr);
}
