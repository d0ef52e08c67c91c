// A scene drawn with shaders on the Sferon view: a cube of coloured faces
// from a vertex array, put where the camera looks by a GLSL program that
// takes the view's own matrices, so that the mouse moves it as it moves a
// fixed-function scene. Needs OpenGL 2.0; without it the caption says so
// and nothing is drawn.
#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>
#include <vector>

#include <sferon/Sferon.h>

// The cube's triangles: 6 faces of 2, each vertex a position and a colour.
struct TShadedVertex {
  float position[3];
  float colour[3];
};

inline std::vector<TShadedVertex> CubeTriangles() {
  static const float corner[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                     {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  static const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                  {2, 3, 7, 6}, {0, 3, 7, 4}, {1, 2, 6, 5}};
  static const float colours[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
  std::vector<TShadedVertex> v;
  for (int f = 0; f < 6; ++f)
    for (int k : {0, 1, 2, 0, 2, 3}) {
      const float* p = corner[faces[f][k]];
      v.push_back({{p[0], p[1], p[2]}, {colours[f][0], colours[f][1], colours[f][2]}});
    }
  return v;
}

class TShaderView : public TSferon {
 public:
  explicit TShaderView(TComponent* Owner) : TSferon(Owner), vertices_(CubeTriangles()) {
    Caption = "Shaded cube";
    ShowAxes = false;  // drawn by the fixed-function pipeline; this scene is the shader's
  }
  ~TShaderView() override {
    if (program_) glDeleteProgram(program_);  // the view's context is still current here
  }

  // Why the shader program could not be made; empty once it was.
  const std::string& Error() const { return error_; }

 protected:
  void DrawScene() override {
    if (!program_ && error_.empty() && !Build()) {
      Caption = AnsiString("Shaded cube: ") + error_.c_str();
      return;
    }
    if (!program_) return;
    const TSferonMatrix modelView = GetModelViewMatrix();
    const TSferonMatrix projection = GetProjectionMatrix();
    glUseProgram(program_);
    glUniformMatrix4fv(modelViewAt_, 1, GL_FALSE, modelView.data());
    glUniformMatrix4fv(projectionAt_, 1, GL_FALSE, projection.data());
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(TShadedVertex), vertices_[0].position);
    glVertexAttribPointer(kColour, 3, GL_FLOAT, GL_FALSE, sizeof(TShadedVertex), vertices_[0].colour);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glDisableVertexAttribArray(kPosition);
    glDisableVertexAttribArray(kColour);
    glUseProgram(0);  // what comes after (an overlay, the view) draws fixed-function again
  }

 private:
  static constexpr GLuint kPosition = 0, kColour = 1;

  GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[512] = {};
      glGetShaderInfoLog(shader, sizeof log, nullptr, log);
      error_ += log;
    }
    return shader;
  }

  bool Build() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || version[0] < '2') {
      error_ = std::string("OpenGL 2.0 is needed, the driver has ") + (version ? version : "none");
      return false;
    }
    const GLuint vertex = Compile(GL_VERTEX_SHADER, R"(#version 110
uniform mat4 modelView;
uniform mat4 projection;
attribute vec3 position;
attribute vec3 colour;
varying vec3 shade;
void main() {
  shade = colour;
  gl_Position = projection * modelView * vec4(position, 1.0);
})");
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, R"(#version 110
varying vec3 shade;
void main() { gl_FragColor = vec4(shade, 1.0); })");
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, kPosition, "position");
    glBindAttribLocation(program, kColour, "colour");
    glLinkProgram(program);
    glDeleteShader(vertex);  // kept by the program as long as it lives
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
      if (error_.empty()) error_ = "the shaders do not link";
      glDeleteProgram(program);
      return false;
    }
    program_ = program;
    modelViewAt_ = glGetUniformLocation(program, "modelView");
    projectionAt_ = glGetUniformLocation(program, "projection");
    return true;
  }

  std::vector<TShadedVertex> vertices_;
  GLuint program_ = 0;
  GLint modelViewAt_ = -1, projectionAt_ = -1;
  std::string error_;
};
