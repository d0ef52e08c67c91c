// SPDX-License-Identifier: Zlib
// What another Windows program can see and do of the program under test,
// run by the tests in the same Wine prefix (the same window system):
//   sferon-probe text TITLE         prints the text of the top-level window
//                                   whose title starts with TITLE, then one
//                                   line per child window's text (a message
//                                   box's message)
//   sferon-probe client TITLE       prints its client area, as WIDTHxHEIGHT
//   sferon-probe close TITLE        posts WM_CLOSE to it
//   sferon-probe hide TITLE         hides it (ShowWindow SW_HIDE)
//   sferon-probe show TITLE         shows it again (SW_SHOW), hidden as it is
//   sferon-probe endsession TITLE   sends WM_QUERYENDSESSION, prints the
//                                   answer, then WM_ENDSESSION (ending)
//   sferon-probe size TITLE KIND WIDTH HEIGHT
//                                   sends a WM_SIZE of that kind and size,
//                                   whatever the window is
//   sferon-probe wheel TITLE DELTA COUNT
//                                   sends COUNT WM_MOUSEWHEEL of DELTA each,
//                                   as a precision touchpad does
//   sferon-probe resources PATH     prints the resources of the program
//                                   file PATH: its version information,
//                                   the sizes of its first icon and its
//                                   manifest
//   sferon-probe menu               prints "open" while a popup menu (the
//                                   system menu) is shown, else "closed"
//   sferon-probe capture            prints "captured" while the window in
//                                   front holds the mouse (SetCapture), else
//                                   "free"
//   sferon-probe start COMMANDLINE  starts a program with that command line
//                                   as it is (CreateProcessW), without waiting
//   sferon-probe watch NAME         waits for the end of the running process
//                                   whose program file is named NAME (the
//                                   prefix holds one): prints "watching" once
//                                   it holds the process, and at its end
//                                   "ended with CODE", its exit code as
//                                   Windows has it
// Output is UTF-8. Exit code 2 when no such window (or file) is there; the
// last line on standard error says the exit code.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

std::wstring TextOf(HWND window) {
  wchar_t buffer[4096] = L"";
  GetWindowTextW(window, buffer, 4096);
  return buffer;
}

struct Search {
  std::wstring prefix;
  bool hiddenToo;
  HWND found = nullptr;
};

// A shown window, or (hiddenToo) any.
HWND FindByTitle(const std::wstring& prefix, bool hiddenToo) {
  Search search{prefix, hiddenToo};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if ((!s->hiddenToo && !IsWindowVisible(window)) || TextOf(window).rfind(s->prefix, 0) != 0)
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Print(const std::wstring& line) {
  const std::string text = Utf8(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// The resource types, as wide names (<windows.h> has them as narrow ones
// where UNICODE is not defined).
const LPCWSTR kGroupIcon = MAKEINTRESOURCEW(14);
const LPCWSTR kManifest = MAKEINTRESOURCEW(24);

// A resource of a file loaded as data, as its bytes; empty when there is none.
std::string ResourceBytes(HMODULE file, LPCWSTR type, LPCWSTR name) {
  const HRSRC found = FindResourceW(file, name, type);
  const HGLOBAL loaded = found ? LoadResource(file, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  return bytes ? std::string(static_cast<const char*>(bytes), SizeofResource(file, found)) : std::string();
}

int PrintResources(const wchar_t* path) {
  DWORD ignored = 0;
  std::vector<BYTE> version(GetFileVersionInfoSizeW(path, &ignored));
  if (!version.empty() && GetFileVersionInfoW(path, 0, static_cast<DWORD>(version.size()), version.data())) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed)
      Print(L"version " + std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
            std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
            std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
            std::to_wstring(LOWORD(fixed->dwFileVersionLS)));
    for (const wchar_t* name :
         {L"FileDescription", L"FileVersion", L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
      wchar_t* value = nullptr;
      const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
      if (VerQueryValueW(version.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && value)
        Print(std::wstring(name) + L" " + value);
    }
  }
  const HMODULE file =
      LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!file) {
    std::fprintf(stderr, "cannot read the file\n");
    return 2;
  }
  // The first icon group: a header of three words, then an entry of 14
  // bytes for each image, its width first (0 for 256).
  LPWSTR first = nullptr;
  EnumResourceNamesW(
      file, kGroupIcon,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR data) -> BOOL {
        *reinterpret_cast<LPWSTR*>(data) = name;
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&first));
  const std::string group = first ? ResourceBytes(file, kGroupIcon, first) : std::string();
  std::wstring icons = L"icons";
  for (std::size_t at = 6; at + 14 <= group.size(); at += 14) {
    const int width = static_cast<unsigned char>(group[at]);
    icons += L" " + std::to_wstring(width == 0 ? 256 : width);
  }
  Print(icons);
  const std::string manifest = ResourceBytes(file, kManifest, MAKEINTRESOURCEW(1));
  std::fputs("manifest\n", stdout);
  std::fwrite(manifest.data(), 1, manifest.size(), stdout);
  FreeLibrary(file);
  return 0;
}

// Wine's own server ends a process's Unix side with SIGKILL when it is not
// gone half a second after it said it ended (its libraries' exit handlers
// are slow on a loaded machine): its Unix exit status then says nothing of
// the code it ended with, which only a Windows program holding the
// process can read.
int WatchProcess(const std::wstring& name) {
  HANDLE process = nullptr;
  const HANDLE all = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(all, &entry); more && !process; more = Process32NextW(all, &entry))
    if (_wcsicmp(entry.szExeFile, name.c_str()) == 0)
      process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
  CloseHandle(all);
  if (!process) {
    std::fprintf(stderr, "no process of that program\n");
    return 2;
  }
  Print(L"watching");
  std::fflush(stdout);
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  Print(L"ended with " + std::to_wstring(code));
  std::fflush(stdout);
  return 0;
}

int Answer(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"menu") {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    Print(menu && IsWindowVisible(menu) ? L"open" : L"closed");
    return 0;
  }
  if (argc == 2 && std::wstring(argv[1]) == L"capture") {
    GUITHREADINFO front{};
    front.cbSize = sizeof front;
    Print(GetGUIThreadInfo(0, &front) && front.hwndCapture ? L"captured" : L"free");
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: sferon-probe text|client|close|hide|show|endsession|size|wheel TITLE [NUMBERS], "
                 "resources PATH, start COMMANDLINE, watch NAME, menu or capture\n");
    return 1;
  }
  const auto number = [&](int i) { return i < argc ? std::wcstol(argv[i], nullptr, 10) : 0L; };
  const std::wstring command = argv[1];
  if (command == L"resources") return PrintResources(argv[2]);
  if (command == L"watch") return WatchProcess(argv[2]);
  if (command == L"start") {
    std::wstring line = argv[2];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
      return 3;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
  }
  const HWND window = FindByTitle(argv[2], command == L"show");
  if (!window) {
    std::fprintf(stderr, "no window titled so\n");
    return 2;
  }
  if (command == L"text") {
    Print(TextOf(window));
    EnumChildWindows(
        window,
        [](HWND child, LPARAM) -> BOOL {
          Print(TextOf(child));
          return TRUE;
        },
        0);
  } else if (command == L"client") {
    RECT r{0, 0, 0, 0};
    GetClientRect(window, &r);
    Print(std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top));
  } else if (command == L"close") {
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else if (command == L"hide" || command == L"show") {
    ShowWindow(window, command == L"hide" ? SW_HIDE : SW_SHOW);
  } else if (command == L"endsession") {
    const LRESULT answer = SendMessageW(window, WM_QUERYENDSESSION, 0, 0);
    Print(answer ? L"may end" : L"refused");
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
  } else if (command == L"size") {
    SendMessageW(window, WM_SIZE, static_cast<WPARAM>(number(3)),
                 MAKELPARAM(static_cast<WORD>(number(4)), static_cast<WORD>(number(5))));
  } else if (command == L"wheel") {
    RECT r{0, 0, 0, 0};
    GetWindowRect(window, &r);
    const LPARAM middle = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (long i = 0; i < number(4); ++i)
      SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(number(3)))),
                   middle);
  } else {
    return 1;
  }
  return 0;
}

}  // namespace

// The exit code is said on standard error too, as the last line, since
// Wine's server may make the process's Unix exit status SIGKILL (see
// WatchProcess).
int main() {
  // Lines end as they do in the texts, without a carriage return added.
  _setmode(_fileno(stdout), _O_BINARY);
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const int code = Answer(argc, argv);
  std::fflush(stdout);
  std::fprintf(stderr, "sferon-probe: ending with %d\n", code);
  std::fflush(stderr);
  return code;
}
