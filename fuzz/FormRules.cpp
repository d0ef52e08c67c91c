#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "ScriptForm.h"

namespace sferon::fuzz {
namespace {

bool ModelViewIsFinite() {
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  for (const GLfloat v : m)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

void ScriptForm::DrawScene() {
  bool finite = ModelViewIsFinite();  // camera, pan and the view's turns
  TForm1::DrawScene();
  finite = ModelViewIsFinite() && finite;  // and the scene's own
  if (!finite) ++nonFiniteFrames;
}

std::string BrokenRules(ScriptForm& form, const NaNSpeeds& started) {
  std::ostringstream broken;
  if (!std::isfinite(form.FR) || !(form.FR > 0)) broken << "FR is " << form.FR << "; ";
  const struct {
    const char* name;
    float value;
    bool nanAllowed;
  } drawn[] = {
      {"FPhi", form.FPhi, started.phi},
      {"FTheta", form.FTheta, started.theta},
      {"FDragPhi", form.FDragPhi, false},
      {"FDragTheta", form.FDragTheta, false},
      {"FX", form.FX, false},
      {"FY", form.FY, false},
      {"FDragX", form.FDragX, false},
      {"FDragY", form.FDragY, false},
      {"FSceneRotY", form.FSceneRotY, false},
      {"FSceneRotX", form.FSceneRotX, false},
      {"FSceneX", form.FSceneX, false},
      {"FSceneY", form.FSceneY, false},
      {"FSceneZ", form.FSceneZ, false},
  };
  for (const auto& d : drawn)
    if (!std::isfinite(d.value) && !(d.nanAllowed && std::isnan(d.value)))
      broken << d.name << " is " << d.value << "; ";
  for (const float a : {form.FSceneRotY, form.FSceneRotX})
    if (!(a >= 0 && a < 360)) broken << "a scene angle left [0, 360): " << a << "; ";
  if (form.nonFiniteFrames > 0 && !started.phi && !started.theta)
    broken << form.nonFiniteFrames << " frame(s) drawn with a non-finite model-view matrix; ";
  form.nonFiniteFrames = 0;
  if (wglGetCurrentContext()) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
      char text[32];
      std::snprintf(text, sizeof text, "GL error 0x%X; ", static_cast<unsigned>(error));
      broken << text;
    }
  }
  return broken.str();
}

}  // namespace sferon::fuzz
