// SPDX-License-Identifier: Zlib
// The page's side of the browser backend: the few things done in
// JavaScript because emscripten/html5.h has no call for them (making and
// placing canvases, the title, waiting with the browser's turn, the modal
// dialog, messages on the page).
#pragma once

namespace platform::page {

void MakeCanvas(const char* id);
void PlaceCanvas(const char* id, int left, int top, int cssWidth, int cssHeight, int pixelsWide,
                 int pixelsHigh);
void ShowCanvas(const char* id, bool visible);
void RaiseCanvas(const char* id);
void RemoveCanvas(const char* id);
// Whether the page's spare WebGL context, made while the program loaded,
// has these buffers (and no antialiasing, no premultiplied alpha); once it
// has been adopted, never.
bool SpareContextFits(bool alpha, bool depth, bool stencil);
// The spare context's canvas takes the place of the canvas `id`, which has
// no context: a context made on `id` then is the spare one.
void AdoptSpareContext(const char* id);
// The shader program the page compiled while the program loaded, when it
// was made in the current context from these sources: its GL name, once;
// else 0.
unsigned TakeSpareProgram(const char* vertexSource, const char* fragmentSource);
// The canvas's client origin on the page (viewport coordinates).
void CanvasOrigin(const char* id, int* x, int* y);
void SetTitle(const char* utf8);
void ViewportSize(int* width, int* height);
// Gives the browser its turn and comes back after `ms` milliseconds (0: as
// soon as it has had it, negative: not before Wake), or sooner on Wake.
void Wait(int ms);
// Ends a Wait early: an event has come.
void Wake();
// From now on a change of the page's pixel ratio ends a Wait.
void WatchPixelRatio();
// A modal dialog with the buttons given as "answer label" lines, the one at
// `focus` focused, the one at `cancel` taken by Esc. Returns the answer.
int ShowDialog(const char* textUtf8, const char* titleUtf8, const char* buttons, int focus, int cancel,
               const char* icon);
// The mark "sferon-first-frame" on the page's performance timeline, once:
// when the program's first frame is in a shown canvas.
void MarkFirstFrame();
// A line on the page about the program's state ("" takes it away).
void SetStatus(const char* utf8);

}  // namespace platform::page
