// SPDX-License-Identifier: Zlib
// Built as libSDL2_ttf-2.0.so.0 into a folder of its own, which the demo is
// given as LD_LIBRARY_PATH: the loader finds this library first under
// SDL_ttf's name, and none of SDL_ttf's functions are in it, so the message
// boxes cannot take their text library.
extern "C" int sferon_sdl_ttf_stand_in() { return 0; }
