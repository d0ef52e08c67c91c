// SPDX-License-Identifier: Zlib
// The state of the GL 1.1 immediate mode that WebGL does not have, kept per
// WebGL context as GL keeps it per context: the two matrix stacks, the
// current colour, the primitive being built, and the shader and buffer that
// draw it. Several views on one page each draw with a context of their own,
// so nothing here is global but the table of contexts.
#pragma once

#include <GL/gl.h>

#include <array>
#include <vector>

#include "matrix/FloatMatrices.h"

namespace platform::webgl {

using matrix::Identity;
using matrix::Matrix;
using matrix::Multiply;

struct Vertex {
  float x, y, z;
  float r, g, b, a;
};

struct ContextState {
  // GL keeps 32 model-view and 2 projection matrices at least; so do we.
  std::vector<Matrix> modelView{Identity()};
  std::vector<Matrix> projection{Identity()};
  GLenum matrixMode = 0x1700;  // GL_MODELVIEW
  std::array<float, 4> color{1, 1, 1, 1};
  GLenum primitive = 0;
  bool building = false;         // between glBegin and glEnd
  std::vector<Vertex> vertices;  // of the primitive being built, in eye space
  // Points, lines or triangles drawn but not yet sent to WebGL: one draw
  // for a run of primitives of one kind, whatever matrices they had.
  std::vector<Vertex> batch;
  GLenum batchMode = 0;
  GLenum error = GL_NO_ERROR;  // our own first error since glGetError

  // What we made in WebGL for the drawing: made on the first draw, made
  // again after the context was lost and restored.
  GLuint program = 0, buffer = 0;
  bool programChecked = false;  // linked, and its places read
  GLint projectionAt = -1, pointSizeAt = -1, positionAt = -1, colorAt = -1;
  // The projection the shader has now: sent again only when it changes.
  Matrix sentProjection{};
  bool sent = false;
  // Our program, buffer and vertex layout are WebGL's current ones: until
  // the program binds or draws with its own (calls we see), or the
  // context is restored.
  bool bound = false;

  // Capabilities and the viewport as the program set them, to be set again
  // when a lost context comes back.
  bool depthTest = false;
  std::array<GLint, 4> viewport{0, 0, 0, 0};
  bool viewportSet = false;
  std::array<GLfloat, 4> clearColor{0, 0, 0, 0};
  GLfloat pointSize = 1, sentPointSize = 0;
  // glPushAttrib's stack, of the groups we keep: enables (the depth test),
  // the current colour, the point size.
  struct Saved {
    GLbitfield mask;
    bool depthTest;
    std::array<float, 4> color;
    GLfloat pointSize;
  };
  std::vector<Saved> attributes;

  Matrix& Current() { return matrixMode == 0x1701 ? projection.back() : modelView.back(); }
  std::vector<Matrix>& CurrentStack() { return matrixMode == 0x1701 ? projection : modelView; }
  void Fail(GLenum e) {
    if (error == GL_NO_ERROR) error = e;
  }
};

// The state of the context current now; a context-less fallback when none
// is, so that a call without a context does no harm. Asked of every call,
// so kept at hand: the backend says which context it made current.
ContextState& Current();
bool HasCurrentContext();
void ContextMadeCurrent(int context);  // 0: none

// Has WebGL start compiling and linking the current context's shader
// program, which the first draw then finds ready (or waits less for).
void StartMakingProgram();

// Sends the current context's batch to WebGL: before anything that must
// come after what was drawn (a clear, a state change, the frame shown,
// another context, WebGL drawing of the program's own).
void FlushBatch();

// The context was deleted: its state goes.
void ForgetContext(int context);
// The context was lost and has come back empty: the shader and buffer are
// made again on the next draw, and what the program set is set again now
// (the context must be current).
void RestoreContext(int context);

}  // namespace platform::webgl
