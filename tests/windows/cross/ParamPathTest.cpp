// SPDX-License-Identifier: Zlib
// The command line on Windows: ParamCount, ParamStr and ParamPath link and
// read the process's own command line, and ParamPath names a file exactly,
// letters code page 1250 lacks included. The test runs itself again with
// such a name, as a user's program would be started, and the second run
// opens the file by it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "api/Win32.h"
#include "vcl/SysUtils.h"

namespace {

constexpr char kChild[] = "SFERON_PARAM_PATH_CHILD";
const std::wstring kName = L"za\u017c\u00f3\u0142\u0107 \u2665.xyz";  // zażółć ♥

TEST(ParamPathTest, TheProgramItselfIsParamZero) {
  EXPECT_GE(ParamCount(), 0);
  EXPECT_TRUE(std::filesystem::exists(ParamPath(0)) ||
              std::filesystem::exists(ParamPath(0).wstring() + L".exe"))
      << ParamPath(0).string();
  EXPECT_FALSE(ParamStr(0).IsEmpty());
  EXPECT_TRUE(ParamPath(ParamCount() + 1).empty());
}

TEST(ParamPathTest, AFileNamedOnTheCommandLineOpensByItsExactName) {
  if (std::getenv(kChild)) {  // the second run: open what the line names
    ASSERT_GE(ParamCount(), 1);
    const std::filesystem::path name = ParamPath(ParamCount());
    EXPECT_EQ(name.filename().wstring(), kName);
    std::ifstream in(name);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "cannot open it";
    EXPECT_EQ(line, "1 2 3");
    const std::string text = ParamStr(ParamCount()).str();  // the same argument, in code page 1250
    EXPECT_EQ(text.substr(text.size() - 4), ".xyz") << text;
    return;
  }
  const std::filesystem::path file = std::filesystem::temp_directory_path() / kName;
  std::ofstream(file) << "1 2 3\n";
  wchar_t self[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  std::wstring line = L"\"" + std::wstring(self) +
                      L"\" --gtest_filter=ParamPathTest.AFileNamedOnTheCommandLineOpensByItsExactName \"" +
                      file.wstring() + L"\"";
  SetEnvironmentVariableW(L"SFERON_PARAM_PATH_CHILD", L"1");
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  const BOOL started =
      CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
  SetEnvironmentVariableW(L"SFERON_PARAM_PATH_CHILD", nullptr);
  ASSERT_TRUE(started) << GetLastError();
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::filesystem::remove(file);
  EXPECT_EQ(code, 0u) << "the run with the file's name failed (its output is above)";
}

}  // namespace
