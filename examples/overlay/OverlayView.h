// An overlay on the Sferon view: a legend drawn in window coordinates over
// a turning scene, a bar whose length follows the camera's distance. The
// overlay sets up its own projection and puts every state it changed back,
// so that the next frame's scene is drawn as if it had not been there.
#pragma once

#include <GL/gl.h>

#include <algorithm>

#include <sferon/Sferon.h>

class TOverlayView : public TSferon {
 public:
  explicit TOverlayView(TComponent* Owner) : TSferon(Owner) { Caption = "Overlay"; }

  // The legend's box, in pixels from the client area's top left corner.
  static constexpr int kLeft = 10, kTop = 10, kWidth = 120, kHeight = 24;
  // The bar's length inside it: the whole box at distance 20 or more.
  int BarWidth() const { return std::min(kWidth - 4, static_cast<int>((kWidth - 4) * GetCamera().R / 20)); }

 protected:
  void DrawScene() override {
    glBegin(GL_TRIANGLES);  // a red triangle the camera looks at
    glColor3ub(255, 0, 0);
    glVertex3f(-2, -1.5f, 0);
    glVertex3f(2, -1.5f, 0);
    glVertex3f(0, 2, 0);
    glEnd();
  }

  void DrawOverlay() override {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, ClientWidth, ClientHeight, 0, -1, 1);  // y down, as the mouse's
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glColor3ub(40, 40, 40);  // the box
    glRecti(kLeft, kTop, kLeft + kWidth, kTop + kHeight);
    glColor3ub(255, 220, 0);  // the bar
    glRecti(kLeft + 2, kTop + 2, kLeft + 2 + BarWidth(), kTop + kHeight - 2);
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  }
};
