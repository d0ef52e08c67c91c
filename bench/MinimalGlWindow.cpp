// The baseline of the start-up and memory figures: the least an SDL2
// program does to show one OpenGL frame. It opens a window of the demo's
// size and place with the surface the demo asks for (double-buffered RGB,
// 16-bit depth, compatibility profile), clears it, presents it once, and
// waits until it is closed or told to end. With --draw its frame also has
// one triangle: what any program that draws pays the GL driver beyond a
// clear, for telling that cost from the demo's own.
#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "MinimalWindow.h"

namespace m = sferon::bench::minimal;

int main(int argc, char** argv) {
  const bool draw = argc > 1 && std::strcmp(argv[1], "--draw") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sferon-bench-minimal: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_Window* window =
      SDL_CreateWindow("sferon-bench-minimal", m::kLeft, m::kTop, m::kWidth, m::kHeight, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "sferon-bench-minimal: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  glClearColor(m::kRed / 255.0f, m::kGreen / 255.0f, m::kBlue / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (draw) {
    glBegin(GL_TRIANGLES);
    glColor3ub(m::kTriangleRed, 0, 0);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0, 0.5f);
    glEnd();
  }
  SDL_GL_SwapWindow(window);

  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
