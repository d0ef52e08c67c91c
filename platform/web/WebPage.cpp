// SPDX-License-Identifier: Zlib
#include "web/WebPage.h"

// In page.js, linked as emscripten's JavaScript library.
extern "C" {
void sferon_make_canvas(const char* id);
void sferon_place_canvas(const char* id, int left, int top, int cssWidth, int cssHeight, int pixelsWide,
                         int pixelsHigh);
void sferon_show_canvas(const char* id, int visible);
void sferon_raise_canvas(const char* id);
void sferon_remove_canvas(const char* id);
int sferon_spare_context_fits(int alpha, int depth, int stencil);
void sferon_adopt_spare_context(const char* id);
unsigned sferon_take_spare_program(const char* vertex, const char* fragment);
void sferon_canvas_origin(const char* id, int* x, int* y);
void sferon_set_title(const char* utf8);
void sferon_viewport_size(int* width, int* height);
void sferon_wait(int ms);
void sferon_wake();
void sferon_watch_pixel_ratio();
int sferon_dialog(const char* text, const char* title, const char* buttons, int focus, int cancel,
                  const char* icon);
void sferon_set_status(const char* utf8);
void sferon_mark_first_frame();
}

namespace platform::page {

void MakeCanvas(const char* id) { sferon_make_canvas(id); }
void PlaceCanvas(const char* id, int left, int top, int cssWidth, int cssHeight, int pixelsWide,
                 int pixelsHigh) {
  sferon_place_canvas(id, left, top, cssWidth, cssHeight, pixelsWide, pixelsHigh);
}
void ShowCanvas(const char* id, bool visible) { sferon_show_canvas(id, visible); }
void RaiseCanvas(const char* id) { sferon_raise_canvas(id); }
void RemoveCanvas(const char* id) { sferon_remove_canvas(id); }
bool SpareContextFits(bool alpha, bool depth, bool stencil) {
  return sferon_spare_context_fits(alpha, depth, stencil) != 0;
}
void AdoptSpareContext(const char* id) { sferon_adopt_spare_context(id); }
unsigned TakeSpareProgram(const char* vertexSource, const char* fragmentSource) {
  return sferon_take_spare_program(vertexSource, fragmentSource);
}
void CanvasOrigin(const char* id, int* x, int* y) { sferon_canvas_origin(id, x, y); }
void SetTitle(const char* utf8) { sferon_set_title(utf8); }
void ViewportSize(int* width, int* height) { sferon_viewport_size(width, height); }
void Wait(int ms) { sferon_wait(ms); }
void Wake() { sferon_wake(); }
void WatchPixelRatio() { sferon_watch_pixel_ratio(); }
int ShowDialog(const char* textUtf8, const char* titleUtf8, const char* buttons, int focus, int cancel,
               const char* icon) {
  return sferon_dialog(textUtf8, titleUtf8, buttons, focus, cancel, icon);
}
void SetStatus(const char* utf8) { sferon_set_status(utf8); }
void MarkFirstFrame() { sferon_mark_first_frame(); }

}  // namespace platform::page
