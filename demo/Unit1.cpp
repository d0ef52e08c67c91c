// SPDX-License-Identifier: Zlib
#include "demo/Unit1.h"

#include <GL/gl.h>

extern const char Unit1_dfm[];
extern const std::size_t Unit1_dfm_size;

TForm1* Form1 = nullptr;

namespace {

float Add(float value, double step) { return static_cast<float>(value + step); }

}  // namespace

const sferon::FormClass& TForm1::Class() {
  static const sferon::FormClass cls =
      sferon::FormClass("TForm1", &TSferon::Class(), std::string_view(Unit1_dfm, Unit1_dfm_size))
          .Method("FormKeyDown", &TForm1::FormKeyDown)
          .Method("Timer1Timer", &TForm1::Timer1Timer);
  return cls;
}

TForm1::TForm1(TComponent* Owner) : TSferon(Owner, Class()) {
  FSceneRotY = FSceneRotX = 0;
  FSceneX = FSceneY = FSceneZ = 0;
  SetKolorTla(0);
  ShowInfo = true;
  StartSpin(10, 1, 0);
}

TTimer* TForm1::FindTimer(const char* name) {
  auto* timer = dynamic_cast<TTimer*>(FindComponent(name));
  if (!timer) throw Exception(AnsiString("The form resource of TForm1 has no TTimer named ") + name);
  return timer;
}

void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (Shift.Empty()) {
    switch (Key) {
      case VK_LEFT: FSceneRotY = WrapAngle(FSceneRotY - 3.0); break;
      case VK_RIGHT: FSceneRotY = WrapAngle(FSceneRotY + 3.0); break;
      case VK_UP: FSceneRotX = WrapAngle(FSceneRotX - 3.0); break;
      case VK_DOWN: FSceneRotX = WrapAngle(FSceneRotX + 3.0); break;
      case 'Q':
      case VK_F2: Timer1->Enabled = !Timer1->Enabled; break;
      default: break;
    }
  }
  if (Shift.Contains(ssCtrl)) {
    switch (Key) {
      case VK_LEFT: FSceneX = Add(FSceneX, -0.1); break;
      case VK_RIGHT: FSceneX = Add(FSceneX, 0.1); break;
      case VK_UP: FSceneY = Add(FSceneY, 0.1); break;
      case VK_DOWN: FSceneY = Add(FSceneY, -0.1); break;
      default: break;
    }
  }
  if (Shift.Contains(ssShift)) {
    switch (Key) {
      case VK_LEFT: FSceneX = Add(FSceneX, -0.1); break;
      case VK_RIGHT: FSceneX = Add(FSceneX, 0.1); break;
      case VK_UP: FSceneZ = Add(FSceneZ, -0.1); break;
      case VK_DOWN: FSceneZ = Add(FSceneZ, 0.1); break;
      default: break;
    }
  }
  Render();
}

// The scene's angles are kept in [0, 360), as the view keeps its own.
void TForm1::Timer1Timer(TObject*) {
  FSceneRotY = WrapAngle(FSceneRotY + 1.0);
  FSceneRotX = WrapAngle(FSceneRotX + 0.1);
  Render();
}

void TForm1::DrawScene() {
  glRotatef(FSceneRotY, 0, 1, 0);
  glRotatef(FSceneRotX, 1, 0, 0);
  glTranslatef(FSceneX, FSceneY, FSceneZ);
  glPushMatrix();
  DrawTetrahedron(1, 1, 1);
  for (int i = 0; i < 3; ++i) {
    glRotatef(90, 0, 1, 0);
    DrawTetrahedron(1, 1, 1);
  }
  glPopMatrix();
}

// A wedge pointing away from the y axis: its inner face upright at z = d,
// its tip on the floor line a further d out.
void TForm1::DrawTetrahedron(float w, float h, float d) {
  const float A[3] = {-w, -h, d};
  const float B[3] = {w, -h, d};
  const float C[3] = {0, h, d};
  const float D[3] = {0, -h, 2 * d};
  glBegin(GL_TRIANGLES);
  glColor3ub(255, 255, 0);  // inner face
  glVertex3fv(A);
  glVertex3fv(B);
  glVertex3fv(C);
  glColor3ub(0, 255, 0);  // floor
  glVertex3fv(A);
  glVertex3fv(B);
  glVertex3fv(D);
  glColor3ub(255, 0, 0);  // side toward -x
  glVertex3fv(A);
  glVertex3fv(D);
  glVertex3fv(C);
  glColor3ub(0, 0, 255);  // side toward +x
  glVertex3fv(B);
  glVertex3fv(D);
  glVertex3fv(C);
  glEnd();
}
