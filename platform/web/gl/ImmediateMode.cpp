// SPDX-License-Identifier: Zlib
// glBegin/glEnd on WebGL. Each vertex is taken into eye space as it comes,
// with the model-view of then and the colour current at it, as the fixed
// pipeline's first step does; the shader does the rest of what that
// pipeline does with no lighting or texture (the projection, the vertex's
// colour). Quads and polygons, which WebGL lacks, become triangles. Runs of
// points, lines or triangles are drawn in one call each, so that a frame
// of many small primitives (a wedge a glBegin) costs what the same frame
// drawn by hand does.
#include <GL/gl.h>
#include <webgl/webgl1.h>

#include "web/WebPage.h"
#include "web/gl/GlState.h"

namespace platform::webgl {
namespace {

// Our page (web/shell.html) compiles these too, while the program loads,
// and has them word for word.
constexpr char kVertexShader[] =
    "attribute vec3 position;\n"
    "attribute vec4 color;\n"
    "uniform mat4 projection;\n"
    "uniform float pointSize;\n"
    "varying vec4 shade;\n"
    "void main() {\n"
    "  gl_Position = projection * vec4(position, 1.0);\n"
    "  gl_PointSize = pointSize;\n"
    "  shade = color;\n"
    "}\n";
constexpr char kFragmentShader[] =
    "precision mediump float;\n"
    "varying vec4 shade;\n"
    "void main() { gl_FragColor = shade; }\n";

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = emscripten_glCreateShader(kind);
  emscripten_glShaderSource(shader, 1, &source, nullptr);
  emscripten_glCompileShader(shader);
  return shader;
}

// The shader program is asked for as soon as the context is current
// (StartMakingProgram), and only looked at on the first draw: WebGL then
// compiles and links it while the program goes on with its start, instead
// of the first draw waiting for all of it. Made again once a lost context
// is back; false while the context is lost. In the context the page made
// while the program loaded, the page has compiled it already, from the
// same sources (web/shell.html).
void MakeProgram(ContextState& s) {
  if (const GLuint spare = page::TakeSpareProgram(kVertexShader, kFragmentShader)) {
    s.program = spare;
    s.programChecked = false;
    return;
  }
  const GLuint program = emscripten_glCreateProgram();
  if (!program) return;
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  emscripten_glAttachShader(program, vs);
  emscripten_glAttachShader(program, fs);
  emscripten_glBindAttribLocation(program, 0, "position");
  emscripten_glBindAttribLocation(program, 1, "color");
  emscripten_glLinkProgram(program);
  emscripten_glDeleteShader(vs);
  emscripten_glDeleteShader(fs);
  // Sent now, so that the browser starts on it at once.
  emscripten_glFlush();
  s.program = program;
  s.programChecked = false;
}

bool ReadyToDraw(ContextState& s) {
  if (!s.program) MakeProgram(s);
  if (!s.program) return false;
  if (s.programChecked) return true;
  GLint linked = 0;
  emscripten_glGetProgramiv(s.program, GL_LINK_STATUS, &linked);
  if (!linked) {
    emscripten_glDeleteProgram(s.program);
    s.program = 0;
    return false;
  }
  s.programChecked = true;
  s.positionAt = 0;
  s.colorAt = 1;
  s.projectionAt = emscripten_glGetUniformLocation(s.program, "projection");
  s.pointSizeAt = emscripten_glGetUniformLocation(s.program, "pointSize");
  emscripten_glGenBuffers(1, &s.buffer);
  return true;
}

void Draw(ContextState& s, GLenum mode, const std::vector<Vertex>& vertices) {
  if (vertices.empty() || !ReadyToDraw(s)) return;
  if (!s.bound) {
    emscripten_glUseProgram(s.program);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    emscripten_glEnableVertexAttribArray(s.positionAt);
    emscripten_glEnableVertexAttribArray(s.colorAt);
    emscripten_glVertexAttribPointer(s.positionAt, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    emscripten_glVertexAttribPointer(s.colorAt, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                     reinterpret_cast<const void*>(offsetof(Vertex, r)));
    s.bound = true;
  }
  if (!s.sent || s.sentProjection != s.projection.back()) {
    s.sentProjection = s.projection.back();
    emscripten_glUniformMatrix4fv(s.projectionAt, 1, GL_FALSE, s.sentProjection.data());
    s.sent = true;
  }
  if (s.sentPointSize != s.pointSize) {
    s.sentPointSize = s.pointSize;
    emscripten_glUniform1f(s.pointSizeAt, s.pointSize);
  }
  emscripten_glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                          vertices.data(), GL_STREAM_DRAW);
  emscripten_glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

// The primitive WebGL draws for ours, and our vertices in its order.
GLenum DrawnAs(GLenum primitive, std::vector<Vertex>& v) {
  switch (primitive) {
    case GL_QUADS: {
      std::vector<Vertex> triangles;
      triangles.reserve(v.size() / 4 * 6);
      for (size_t q = 0; q + 3 < v.size(); q += 4)
        for (size_t corner : {0, 1, 2, 0, 2, 3}) triangles.push_back(v[q + corner]);
      v.swap(triangles);
      return GL_TRIANGLES;
    }
    case GL_QUAD_STRIP: return GL_TRIANGLE_STRIP;
    case GL_POLYGON: return GL_TRIANGLE_FAN;
    default: return primitive;
  }
}

// Primitives of these kinds draw the same in one call as in several.
bool Joins(GLenum mode) { return mode == GL_POINTS || mode == GL_LINES || mode == GL_TRIANGLES; }

// Whole primitives only: GL draws nothing of an unfinished one.
void DropUnfinished(GLenum mode, std::vector<Vertex>& v) {
  const size_t per = mode == GL_LINES ? 2 : mode == GL_TRIANGLES ? 3 : 1;
  v.resize(v.size() / per * per);
}

bool IsPrimitive(GLenum mode) { return mode <= GL_POLYGON; }

// Into eye space with the model-view of now, summed in floats from the
// left as GL multiplies.
void Emit(float x, float y, float z) {
  ContextState& s = Current();
  if (!s.building) return;  // outside glBegin/glEnd a vertex does nothing
  const Matrix& m = s.modelView.back();
  s.vertices.push_back({m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                        m[2] * x + m[6] * y + m[10] * z + m[14], s.color[0], s.color[1], s.color[2],
                        s.color[3]});
}

void SetColor(float r, float g, float b, float a) { Current().color = {r, g, b, a}; }

}  // namespace

void StartMakingProgram() {
  ContextState& s = Current();
  if (HasCurrentContext() && !s.program) MakeProgram(s);
}

void FlushBatch() {
  ContextState& s = Current();
  if (s.batch.empty()) return;
  Draw(s, s.batchMode, s.batch);
  s.batch.clear();
}

}  // namespace platform::webgl

using namespace platform::webgl;

extern "C" {

void glBegin(GLenum mode) {
  ContextState& s = Current();
  if (s.building || !IsPrimitive(mode)) {
    s.Fail(s.building ? GL_INVALID_OPERATION : GL_INVALID_ENUM);
    return;
  }
  s.building = true;
  s.primitive = mode;
  s.vertices.clear();
}

void glEnd() {
  ContextState& s = Current();
  if (!s.building) {
    s.Fail(GL_INVALID_OPERATION);
    return;
  }
  s.building = false;
  const GLenum mode = DrawnAs(s.primitive, s.vertices);
  if (!Joins(mode)) {
    FlushBatch();
    Draw(s, mode, s.vertices);
    return;
  }
  DropUnfinished(mode, s.vertices);
  if (mode != s.batchMode) FlushBatch();
  s.batchMode = mode;
  s.batch.insert(s.batch.end(), s.vertices.begin(), s.vertices.end());
}

void glVertex2f(GLfloat x, GLfloat y) { Emit(x, y, 0); }
void glVertex2i(GLint x, GLint y) { Emit(static_cast<float>(x), static_cast<float>(y), 0); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { Emit(x, y, z); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
  Emit(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
void glVertex3fv(const GLfloat* v) { Emit(v[0], v[1], v[2]); }

// As GL draws a rectangle: its corners in turn, at z = 0.
void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) {
  glBegin(GL_QUADS);
  glVertex2f(x1, y1);
  glVertex2f(x2, y1);
  glVertex2f(x2, y2);
  glVertex2f(x1, y2);
  glEnd();
}
void glRecti(GLint x1, GLint y1, GLint x2, GLint y2) {
  glRectf(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}

void glPointSize(GLfloat size) {
  ContextState& s = Current();
  if (size <= 0) {
    s.Fail(GL_INVALID_VALUE);
    return;
  }
  if (size != s.pointSize) FlushBatch();
  s.pointSize = size;
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b) { SetColor(r, g, b, 1); }
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { SetColor(r, g, b, a); }
void glColor3fv(const GLfloat* c) { SetColor(c[0], c[1], c[2], 1); }
void glColor3ub(GLubyte r, GLubyte g, GLubyte b) { SetColor(r / 255.0f, g / 255.0f, b / 255.0f, 1); }
void glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
  SetColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

}  // extern "C"
