// SPDX-License-Identifier: Zlib
// SDL_ttf and fontconfig, which only the text of a message box needs,
// loaded the first time a box opens its fonts instead of linked: linked,
// they and what they bring (FreeType, HarfBuzz, GLib, Graphite, Brotli...)
// add some 2 ms of the loader's work to every start of the program, boxes
// or not. Their headers still give the types and constants; the functions
// are pointers looked up by name, and the libraries stay loaded for the
// rest of the process.
#pragma once

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

// The functions a box takes from each library, each as X(name).
#define SFERON_BOX_SDL_TTF_FUNCTIONS(X) \
  X(TTF_Init)                           \
  X(TTF_Quit)                           \
  X(TTF_OpenFontIndex)                  \
  X(TTF_CloseFont)                      \
  X(TTF_SetFontStyle)                   \
  X(TTF_FontLineSkip)                   \
  X(TTF_SizeUTF8)                       \
  X(TTF_RenderUTF8_Blended)
#define SFERON_BOX_FONTCONFIG_FUNCTIONS(X) \
  X(FcInitLoadConfigAndFonts)              \
  X(FcConfigDestroy)                       \
  X(FcConfigSubstitute)                    \
  X(FcDefaultSubstitute)                   \
  X(FcFontMatch)                           \
  X(FcPatternCreate)                       \
  X(FcPatternDestroy)                      \
  X(FcPatternAddString)                    \
  X(FcPatternAddInteger)                   \
  X(FcPatternAddBool)                      \
  X(FcPatternAddLangSet)                   \
  X(FcPatternGetString)                    \
  X(FcPatternGetInteger)                   \
  X(FcPatternGetBool)                      \
  X(FcLangSetCreate)                       \
  X(FcLangSetAdd)                          \
  X(FcLangSetDestroy)

namespace platform {

// Each function under its own name, typed as its header declares it:
// text.TTF_SizeUTF8(font, ...).
struct BoxTextLibraries {
#define SFERON_BOX_TEXT_FUNCTION(name) decltype(&::name) name = nullptr;
  SFERON_BOX_SDL_TTF_FUNCTIONS(SFERON_BOX_TEXT_FUNCTION)
  SFERON_BOX_FONTCONFIG_FUNCTIONS(SFERON_BOX_TEXT_FUNCTION)
#undef SFERON_BOX_TEXT_FUNCTION
};

// The files, by the names the dynamic loader finds them under.
struct BoxTextSonames {
  const char* sdlTtf;
  const char* fontconfig;
};
extern const BoxTextSonames kBoxTextSonames;  // those of the runtime packages

// Loaded from kBoxTextSonames at the first call, once even if calls race,
// and kept. Null when a library or one of its functions is missing; `why`
// then says which, at this call and every later one.
const BoxTextLibraries* BoxTextLibrariesLoaded(std::string& why);

// One load, from these files, with nothing kept but the libraries: for
// the tests of what a missing library or function is reported as.
bool LoadBoxTextLibraries(const BoxTextSonames& from, BoxTextLibraries& into, std::string& why);

}  // namespace platform
