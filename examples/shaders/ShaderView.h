// A scene drawn with shaders on the Sferon view: a cube of coloured faces
// from a vertex array, put where the camera looks by a GLSL program that
// takes the view's own matrices, so that the mouse moves it as it moves a
// fixed-function scene. Needs OpenGL 2.0; without it the caption says so
// and nothing is drawn.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>
#include <type_traits>
#include <vector>

#include <sferon/Sferon.h>

// The GL 2.0 functions the scene needs, by the addresses the view gives
// (TSferon::GetGlProcAddress): Windows' opengl32 exports none of them, so a
// program that called them by name would not link there.
struct TShaderGl {
  PFNGLCREATESHADERPROC CreateShader = nullptr;
  PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
  PFNGLCOMPILESHADERPROC CompileShader = nullptr;
  PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
  PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
  PFNGLDELETESHADERPROC DeleteShader = nullptr;
  PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
  PFNGLATTACHSHADERPROC AttachShader = nullptr;
  PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation = nullptr;
  PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
  PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
  PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
  PFNGLUSEPROGRAMPROC UseProgram = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
  PFNGLUNIFORMMATRIX4FVPROC UniformMatrix4fv = nullptr;
  PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
  PFNGLDISABLEVERTEXATTRIBARRAYPROC DisableVertexAttribArray = nullptr;
  PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;

  // All of them, or false with the first one missing in `missing`.
  bool Load(TSferon& view, std::string& missing) {
    bool all = true;
    const auto load = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(view.GetGlProcAddress(name));
      if (!function && all) {
        missing = name;
        all = false;
      }
    };
    load(CreateShader, "glCreateShader");
    load(ShaderSource, "glShaderSource");
    load(CompileShader, "glCompileShader");
    load(GetShaderiv, "glGetShaderiv");
    load(GetShaderInfoLog, "glGetShaderInfoLog");
    load(DeleteShader, "glDeleteShader");
    load(CreateProgram, "glCreateProgram");
    load(AttachShader, "glAttachShader");
    load(BindAttribLocation, "glBindAttribLocation");
    load(LinkProgram, "glLinkProgram");
    load(GetProgramiv, "glGetProgramiv");
    load(DeleteProgram, "glDeleteProgram");
    load(UseProgram, "glUseProgram");
    load(GetUniformLocation, "glGetUniformLocation");
    load(UniformMatrix4fv, "glUniformMatrix4fv");
    load(EnableVertexAttribArray, "glEnableVertexAttribArray");
    load(DisableVertexAttribArray, "glDisableVertexAttribArray");
    load(VertexAttribPointer, "glVertexAttribPointer");
    return all;
  }
};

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
    if (program_ && GetGlProcAddress("glDeleteProgram")) gl_.DeleteProgram(program_);  // made current again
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
    gl_.UseProgram(program_);
    gl_.UniformMatrix4fv(modelViewAt_, 1, GL_FALSE, modelView.data());
    gl_.UniformMatrix4fv(projectionAt_, 1, GL_FALSE, projection.data());
    gl_.EnableVertexAttribArray(kPosition);
    gl_.EnableVertexAttribArray(kColour);
    gl_.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(TShadedVertex), vertices_[0].position);
    gl_.VertexAttribPointer(kColour, 3, GL_FLOAT, GL_FALSE, sizeof(TShadedVertex), vertices_[0].colour);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl_.DisableVertexAttribArray(kPosition);
    gl_.DisableVertexAttribArray(kColour);
    gl_.UseProgram(0);  // what comes after (an overlay, the view) draws fixed-function again
  }

 private:
  static constexpr GLuint kPosition = 0, kColour = 1;

  GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = gl_.CreateShader(kind);
    gl_.ShaderSource(shader, 1, &source, nullptr);
    gl_.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[512] = {};
      gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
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
    std::string missing;
    if (!gl_.Load(*this, missing)) {
      error_ = "the driver has no " + missing;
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
    const GLuint program = gl_.CreateProgram();
    gl_.AttachShader(program, vertex);
    gl_.AttachShader(program, fragment);
    gl_.BindAttribLocation(program, kPosition, "position");
    gl_.BindAttribLocation(program, kColour, "colour");
    gl_.LinkProgram(program);
    gl_.DeleteShader(vertex);  // kept by the program as long as it lives
    gl_.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
      if (error_.empty()) error_ = "the shaders do not link";
      gl_.DeleteProgram(program);
      return false;
    }
    program_ = program;
    modelViewAt_ = gl_.GetUniformLocation(program, "modelView");
    projectionAt_ = gl_.GetUniformLocation(program, "projection");
    return true;
  }

  std::vector<TShadedVertex> vertices_;
  TShaderGl gl_;
  GLuint program_ = 0;
  GLint modelViewAt_ = -1, projectionAt_ = -1;
  std::string error_;
};
