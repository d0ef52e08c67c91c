// SPDX-License-Identifier: Zlib
// The fonts of a message box: a sans-serif face that fontconfig finds (with
// Polish letters), opened through SDL_ttf. No X core fonts are involved, so
// a box can be drawn on any server. Both libraries are loaded when the
// first box opens its fonts (BoxTextLibraries.h).
#pragma once

#include <string>

#include "box/BoxTextLibraries.h"

namespace platform {

struct FontFile {
  std::string path;  // empty: none found
  int index = 0;     // the face within a collection
};

// Asks fontconfig afresh each time, so a changed configuration (or
// FONTCONFIG_FILE) is seen. On failure `why` says what was missing.
FontFile FindSansFont(const BoxTextLibraries& fc, std::string& why);

// SDL_ttf started and the face opened at the box's two sizes, times the
// screen's scale (device pixels per logical one), for as long as the object
// lives.
class BoxFonts {
 public:
  BoxFonts() = default;
  ~BoxFonts();
  BoxFonts(const BoxFonts&) = delete;
  BoxFonts& operator=(const BoxFonts&) = delete;

  // Fails, saying why, also when SDL_ttf or fontconfig cannot be loaded.
  bool Open(std::string& why, double scale = 1);
  // The calls to draw and measure with: only once Open has succeeded.
  const BoxTextLibraries& Calls() const { return *libraries_; }
  TTF_Font* Text() const { return text_; }
  TTF_Font* Mark() const { return mark_; }  // the sign in the icon, bold

 private:
  const BoxTextLibraries* libraries_ = nullptr;
  bool started_ = false;
  TTF_Font* text_ = nullptr;
  TTF_Font* mark_ = nullptr;
};

}  // namespace platform
