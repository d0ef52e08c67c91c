/* SPDX-License-Identifier: Zlib */
/* The least a compiled program does to show the demo's first frame: the
   same WebGL context, buffer, shaders, matrices and three draws as
   first-frame.html, made from C through emscripten/html5.h, with no
   Asyncify, no exceptions and no C++ runtime, then the mark "first-frame".
   What any page that runs a program pays before it draws (the module's
   fetch and compile, the script, the first call of each function) is the
   difference between this page and first-frame.html: the floor under the
   demo page's first frame (bench.mjs). */
#include <GLES2/gl2.h>
#include <emscripten/em_asm.h>
#include <emscripten/html5.h>
#include <math.h>

enum { kWidth = 870, kHeight = 500, kVertices = 60, kFloats = 7 };
static float vertices[kVertices * kFloats];
static int used;

static void Put(double x, double y, double z, double r, double g, double b) {
  const double v[kFloats] = {x, y, z, r, g, b, 1};
  for (int i = 0; i < kFloats; ++i) vertices[used++] = (float)v[i];
}

static void Axes(double r, double g, double b) {
  for (int e = 0; e < 3; ++e) {
    Put(0, 0, 0, r, g, b);
    Put(e == 0, e == 1, e == 2, r, g, b);
  }
}

static void Scene(void) {
  static const double a[3] = {-1, -1, 1}, b[3] = {1, -1, 1}, c[3] = {0, 1, 1}, d[3] = {0, -1, 2};
  static const double* const faces[4][3] = {{a, b, c}, {a, b, d}, {a, d, c}, {b, d, c}};
  static const double colours[4][3] = {{1, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  Axes(1, 1, 1);
  for (int k = 0; k < 4; ++k) {
    const double co = cos(k * M_PI / 2), si = sin(k * M_PI / 2);
    for (int f = 0; f < 4; ++f)
      for (int p = 0; p < 3; ++p) {
        const double* x = faces[f][p];
        Put(co * x[0] + si * x[2], x[1], -si * x[0] + co * x[2], colours[f][0], colours[f][1], colours[f][2]);
      }
  }
  Axes(100.0 / 255, 100.0 / 255, 1);
}

static GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, 0);
  glCompileShader(shader);
  return shader;
}

int main(void) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = 0;
  attributes.depth = 1;
  attributes.stencil = 0;
  attributes.antialias = 0;
  attributes.premultipliedAlpha = 0;
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  /* first-frame.html turns on no extension either. */
  attributes.enableExtensionsByDefault = 0;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#c", &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) return 1;

  const GLuint program = glCreateProgram();
  glAttachShader(program,
                 Compile(GL_VERTEX_SHADER,
                         "attribute vec3 position; attribute vec4 color; uniform mat4 modelView, projection; "
                         "varying vec4 shade; void main() { gl_Position = projection * (modelView * "
                         "vec4(position, 1.0)); shade = color; }"));
  glAttachShader(
      program, Compile(GL_FRAGMENT_SHADER,
                       "precision mediump float; varying vec4 shade; void main() { gl_FragColor = shade; }"));
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "color");
  glLinkProgram(program);

  Scene();
  GLuint buffer;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);

  /* The camera at 10 looking at the origin, and the demo's frustum. */
  const double aspect = (double)kHeight / kWidth, n = 0.3, f = 25, l = -0.1, r = 0.1, b = -0.1 * aspect,
               t = 0.1 * aspect;
  const GLfloat projection[16] = {(float)(2 * n / (r - l)),
                                  0,
                                  0,
                                  0,
                                  0,
                                  (float)(2 * n / (t - b)),
                                  0,
                                  0,
                                  (float)((r + l) / (r - l)),
                                  (float)((t + b) / (t - b)),
                                  (float)(-(f + n) / (f - n)),
                                  -1,
                                  0,
                                  0,
                                  (float)(-2 * f * n / (f - n)),
                                  0};
  const GLfloat modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1};
  glViewport(0, 0, kWidth, kHeight);
  glEnable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "modelView"), 1, GL_FALSE, modelView);
  glUniformMatrix4fv(glGetUniformLocation(program, "projection"), 1, GL_FALSE, projection);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kFloats * sizeof(float), (const void*)0);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kFloats * sizeof(float), (const void*)(3 * sizeof(float)));
  glDrawArrays(GL_LINES, 0, 6);
  glDrawArrays(GL_TRIANGLES, 6, 48);
  glDrawArrays(GL_LINES, 54, 6);
  EM_ASM(performance.mark('first-frame'));
  return 0;
}
