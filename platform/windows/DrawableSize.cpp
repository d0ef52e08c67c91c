// SPDX-License-Identifier: Zlib
// GetDrawableSize on Windows: a window's GL surface is its client area, in
// pixels, at any scale.
#include "api/GlSurface.h"
#include "api/Win32.h"

BOOL platform::GetDrawableSize(HDC dc, int* width, int* height) {
  const HWND window = WindowFromDC(dc);
  RECT client;
  if (!window || !GetClientRect(window, &client)) return FALSE;
  if (width) *width = client.right - client.left;
  if (height) *height = client.bottom - client.top;
  return TRUE;
}
