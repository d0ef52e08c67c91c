// SPDX-License-Identifier: Zlib
// The demo's main window: four coloured wedges around the vertical axis,
// spinning from the start. Arrows turn the scene, Ctrl or Shift with the
// arrows move it, Q or F2 switches its own animation.
#pragma once

#include "view/Sferon.h"

class TForm1 : public TSferon {
 public:
  explicit TForm1(TComponent* Owner);

  // The class's published names, read by its form resource.
  static const sferon::FormClass& Class();

  // Published, bound by name from the form resource.
  TTimer* Timer1 = FindTimer("Timer1");
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void Timer1Timer(TObject* Sender);

 protected:
  void DrawScene() override;
  void DrawTetrahedron(float w, float h, float d);

  float FSceneRotY = 0;  // scene's own turn about y, degrees
  float FSceneRotX = 0;  // and about x
  float FSceneX = 0, FSceneY = 0, FSceneZ = 0;

 private:
  TTimer* FindTimer(const char* name);
};

extern TForm1* Form1;
