// SPDX-License-Identifier: Zlib
// A timer component of 10 ms beside a bare system timer of 10 ms, counted
// over one second of the thread's message loop. Both events wait for the
// same loop, so whatever a busy machine does to one it does to the other:
// the component must keep at least half the bare timer's count (a timer
// asked of the system at the wrong rate is far off it). Prints both counts;
// exits 1 when the component falls behind.
#include <windows.h>

#include <cstdio>

#include "vcl/Vcl.h"

namespace {

int bareEvents = 0;

void CALLBACK CountBare(HWND, UINT, UINT_PTR, DWORD) { ++bareEvents; }

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int componentEvents = 0;
  auto* timer = new TTimer(nullptr);
  timer->Interval = 10;
  timer->OnTimer = [&](TObject*) { ++componentEvents; };
  SetTimer(nullptr, 0, 10, &CountBare);
  const DWORD start = GetTickCount();
  MSG m;
  while (GetTickCount() - start < 1000 && GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  delete timer;
  std::printf("component=%d bare=%d\n", componentEvents, bareEvents);
  return bareEvents > 0 && componentEvents * 2 >= bareEvents ? 0 : 1;
}
