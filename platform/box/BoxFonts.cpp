// SPDX-License-Identifier: Zlib
#include "box/BoxFonts.h"

#include <cmath>

namespace platform {
namespace {

// Pixel sizes (SDL_ttf's points are pixels at its default 72 dpi).
constexpr int kTextSize = 14;
constexpr int kMarkSize = 22;

const FcChar8* Fc(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

FcPattern* SansPatternForPolish(const BoxTextLibraries& fc) {
  FcPattern* p = fc.FcPatternCreate();
  fc.FcPatternAddString(p, FC_FAMILY, Fc("DejaVu Sans"));
  fc.FcPatternAddString(p, FC_FAMILY, Fc("sans-serif"));
  fc.FcPatternAddInteger(p, FC_WEIGHT, FC_WEIGHT_REGULAR);
  fc.FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
  fc.FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  FcLangSet* polish = fc.FcLangSetCreate();
  fc.FcLangSetAdd(polish, Fc("pl"));
  fc.FcPatternAddLangSet(p, FC_LANG, polish);
  fc.FcLangSetDestroy(polish);
  return p;
}

}  // namespace

FontFile FindSansFont(const BoxTextLibraries& fc, std::string& why) {
  FontFile found;
  FcConfig* config = fc.FcInitLoadConfigAndFonts();
  if (!config) {
    why = "fontconfig could not load its configuration";
    return found;
  }
  FcPattern* pattern = SansPatternForPolish(fc);
  fc.FcConfigSubstitute(config, pattern, FcMatchPattern);
  fc.FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = fc.FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    int index = 0;
    fc.FcPatternGetBool(match, FC_SCALABLE, 0, &scalable);
    fc.FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // A bitmap face would be drawn at the wrong size, or not at all.
    if (scalable && fc.FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      found.path = reinterpret_cast<const char*>(file);
      found.index = index;
    }
    fc.FcPatternDestroy(match);
  }
  fc.FcPatternDestroy(pattern);
  fc.FcConfigDestroy(config);
  if (found.path.empty()) why = "no font found through fontconfig";
  return found;
}

BoxFonts::~BoxFonts() {
  if (mark_) libraries_->TTF_CloseFont(mark_);
  if (text_) libraries_->TTF_CloseFont(text_);
  if (started_) libraries_->TTF_Quit();
}

bool BoxFonts::Open(std::string& why, double scale) {
  if (!libraries_) libraries_ = BoxTextLibrariesLoaded(why);
  if (!libraries_) return false;
  const FontFile file = FindSansFont(*libraries_, why);
  if (file.path.empty()) return false;
  if (!started_) {
    if (libraries_->TTF_Init() != 0) {
      why = std::string("SDL_ttf did not start: ") + TTF_GetError();
      return false;
    }
    started_ = true;
  }
  const auto size = [scale](int logical) { return static_cast<int>(std::lround(logical * scale)); };
  text_ = libraries_->TTF_OpenFontIndex(file.path.c_str(), size(kTextSize), file.index);
  mark_ = text_ ? libraries_->TTF_OpenFontIndex(file.path.c_str(), size(kMarkSize), file.index) : nullptr;
  if (!text_ || !mark_) {
    why = "cannot open the font " + file.path + ": " + TTF_GetError();
    return false;
  }
  libraries_->TTF_SetFontStyle(mark_, TTF_STYLE_BOLD);
  return true;
}

}  // namespace platform
