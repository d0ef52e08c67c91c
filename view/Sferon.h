// SPDX-License-Identifier: Zlib
// TSferon: a form whose client area is a double-buffered OpenGL surface,
// looked at from a camera that orbits the origin. A derived form draws its
// scene in DrawScene; the view gives it the surface, the projection, the
// camera, navigation by mouse and keys, spinning with damping, status
// captions and an about box.
//
//   left drag    turns the scene (5 pixels a degree; SetNavigation)
//   right drag   pans it (75 pixels a unit)
//   wheel        moves the camera in and out (10 % a notch)
//   released left drag   keeps turning at the drag's last speed (Inertia)
//   Esc / F1     closes the form / shows the about box
#pragma once

#include <array>
#include <limits>

#include "vcl/Vcl.h"

// Where the camera is, in the units the view keeps it in. The scene is
// turned by Theta about its x axis, then by Phi about the vertical axis,
// and moved across the view by X and Y; the camera looks at the origin
// from R along +z.
struct TSferonCamera {
  float R = 10;        // distance, scene units
  float Phi = 0;       // azimuth, degrees
  float Theta = 0;     // elevation, degrees
  float X = 0, Y = 0;  // pan, scene units
};

// The perspective the scene is seen through (SetProjection). The field of
// view is the horizontal one, which stays as it is whatever the window's
// shape; the vertical one follows the client area's height / width. The
// defaults are the view's own frustum: 0.1 to each side at the near plane
// 0.3 (2 atan(1/3), about 36.87 degrees across), and the far plane at 25.
// Whatever lies nearer than NearPlane or further than FarPlane from the
// camera is not drawn: a camera moved out past the far plane sees nothing.
struct TSferonProjection {
  double FieldOfView = 36.86989764584402;  // degrees across
  double NearPlane = 0.3;                  // scene units from the camera
  double FarPlane = 25;
};

// How far the mouse moves the camera (SetNavigation). A negative scale
// turns, pans or zooms the other way.
struct TSferonNavigation {
  double PixelsPerDegree = 5;  // left drag
  double PixelsPerUnit = 75;   // right drag
  double WheelStep = 0.1;  // a notch away multiplies the distance by 1 + WheelStep, toward by 1 - WheelStep
};

// Where the camera may go (SetLimits); none by default. The distance stays
// in [MinR, MaxR]. The elevation, Theta read as an angle in [-180, 180),
// stays in [MinTheta, MaxTheta] while either is inside that range: e.g.
// -90 and 90 keep the camera from going over the top.
struct TSferonLimits {
  float MinR = 0;
  float MaxR = std::numeric_limits<float>::infinity();
  float MinTheta = -180;
  float MaxTheta = 180;
};

// A 4x4 matrix as OpenGL takes it, column after column: glLoadMatrixf, or
// glUniformMatrix4fv with transpose GL_FALSE.
using TSferonMatrix = std::array<float, 16>;

// The figures of one status caption (TSferon::ShowStatus).
struct TSferonStatus {
  enum TKind { skCamera, skSpin };
  TKind Kind = skCamera;
  // skCamera, after each drag sample and wheel step: the camera as drawn,
  // the drag in progress included. The angles are brought into range by
  // one turn and rounded to whole degrees, so 360 can show.
  double R = 0, Phi = 0, Theta = 0, X = 0, Y = 0;
  // skSpin, after each step of a damped spin: the speeds the step left,
  // both 0 when it has just stopped the spin.
  double SpinPhi = 0, SpinTheta = 0;
};

class TSferon : public TForm {
 public:
  // A derived form with a form resource passes its own class, whose
  // resource is then read first: TSferon(Owner, Class()).
  explicit TSferon(TComponent* Owner, const sferon::FormClass& cls = Class());
  ~TSferon() override;

  // The class's published names, for the resources of derived forms.
  static const sferon::FormClass& Class();

  void SetKolorTla(TColor color);
  TColor GetKolorTla() const { return FKolorTla; }
  // Background colour; setting it redraws at once.
  Property<TSferon, TColor> KolorTla{this, &TSferon::GetKolorTla, &TSferon::SetKolorTla};

  void SetShowAxes(bool show);
  bool GetShowAxes() const { return FShowAxes; }
  // Both sets of axes: the fixed white ones and the scene's light-blue ones.
  // On by default; a view with an overlay of its own may want neither. A
  // form resource may set it (ShowAxes = False). Setting it redraws at once.
  Property<TSferon, bool> ShowAxes{this, &TSferon::GetShowAxes, &TSferon::SetShowAxes};

  // Draws one whole frame and presents it.
  void Render();
  // Spin speeds in the units of a mouse drag; a negative damping keeps the
  // current one.
  void StartSpin(float spinPhi, float spinTheta, float damping);

  // The camera as drawn now, a drag in progress included, with its angles
  // in [0, 360).
  TSferonCamera GetCamera() const;
  // Puts the camera there and redraws at once; the caption stays as it is
  // (ShowCameraStatus writes it). May be called in a derived form's
  // constructor: the camera is then the one the first frame shows.
  // The angles are brought into [0, 360), and the camera into the limits. A drag in progress goes on from
  // the camera set: what it had added is dropped, and it adds what the
  // pointer does from where it is now. A spin goes on turning the camera
  // set. Refused, returning false and changing nothing: an angle or a pan
  // that is no finite number, a distance that is not a positive normal
  // float (zero, negative, subnormal, infinite, NaN).
  bool SetCamera(const TSferonCamera& camera);
  // Back to the home camera, as SetCamera puts it.
  void ResetCamera();
  // The camera ResetCamera goes back to: TSferonCamera's defaults until
  // set. Refused, returning false, where SetCamera would refuse it; the
  // camera itself does not move.
  bool SetHomeCamera(const TSferonCamera& camera);
  TSferonCamera GetHomeCamera() const { return FHomeCamera; }
  // Writes the status caption of the camera as it is now, through
  // ShowStatus, whether ShowInfo is on or not: after a SetCamera, say.
  void ShowCameraStatus();

  // The perspective; setting it redraws at once and the projection matrix
  // follows. Refused, returning false and changing nothing: a field of
  // view not inside (0, 180) degrees, a near plane that is not a positive
  // finite number, a far plane not finite and beyond the near one.
  bool SetProjection(const TSferonProjection& projection);
  TSferonProjection GetProjection() const { return FProjection; }
  // The mouse's scales. Refused, returning false: a scale that is zero or
  // no finite number, a wheel step not inside (-1, 1).
  bool SetNavigation(const TSferonNavigation& navigation);
  TSferonNavigation GetNavigation() const { return FNavigation; }
  // The camera's limits, which the mouse, a spin, SetCamera and the home
  // camera are kept within from then on; the camera is brought within
  // them at once (and redrawn). A spin that reaches an elevation limit
  // stops turning that way. Refused, returning false: a bound that is NaN,
  // MinR negative or infinite, MaxR below MinR, an elevation bound outside
  // [-180, 180], MinTheta above MaxTheta.
  bool SetLimits(const TSferonLimits& limits);
  TSferonLimits GetLimits() const { return FLimits; }

  // The matrices the scene is drawn with: the model-view as DrawScene
  // finds it (the drag in progress included) and the projection of the
  // perspective for the last non-empty client area. Worked out without GL, by the same float
  // arithmetic as the GL calls that make them, so a shader given them
  // draws what the fixed-function pipeline draws; also before the window
  // has a GL context, or with none at all.
  TSferonMatrix GetModelViewMatrix() const;
  TSferonMatrix GetProjectionMatrix() const;
  // The address of a GL function by its name, for the view's own context
  // (made current first), as a GL loader asks for it: the functions of GL
  // 2.0 and later, which Windows' opengl32 does not export, and those of
  // GL 1.1 too, on Linux and Windows alike. Null where the driver has no
  // such function, or the view has no context. Cast it to the function's
  // type (PFNGLCREATESHADERPROC and its kin of <GL/glext.h>), e.g.
  //   auto createShader = reinterpret_cast<PFNGLCREATESHADERPROC>(GetGlProcAddress("glCreateShader"));
  void* GetGlProcAddress(const char* name);

  void WndProc(TMessage& Message) override;

  // An angle in degrees brought into [0, 360), as a 32-bit float. Angles
  // that only ever grow are kept so, to keep their float steps exact.
  static float WrapAngle(double degrees);

  // Set by derived forms.
  bool Inertia;
  float Damping;
  bool ShowInfo;

 protected:
  void SetupViewport();
  bool SetupPixelFormat(HDC hdc);
  void DrawAxes(float length);
  void SpinTimerTimer(TObject* Sender);
  void ShowCameraInfo();

  virtual void DrawScene() = 0;
  virtual void ShowAbout();
  // What a view draws over its scene (a legend, a Dear ImGui panel): called
  // in every frame after DrawScene and the scene's axes, just before the
  // frame is presented. Nothing by default.
  //
  // The matrices are as the frame left them: the projection is the view's
  // perspective and the model-view is whatever DrawScene left. Drawing in
  // window coordinates is up to the overlay, e.g.
  //   glMatrixMode(GL_PROJECTION); glPushMatrix(); glLoadIdentity();
  //   glOrtho(0, ClientWidth, ClientHeight, 0, -1, 1);  // y down, as the mouse's
  //   glMatrixMode(GL_MODELVIEW); glPushMatrix(); glLoadIdentity();
  //   glDisable(GL_DEPTH_TEST);
  //   ... draw ...
  //   glEnable(GL_DEPTH_TEST);
  //   glPopMatrix(); glMatrixMode(GL_PROJECTION); glPopMatrix();
  //   glMatrixMode(GL_MODELVIEW);
  // The view sets up the projection only when the window's size changes, so
  // an overlay must leave every state it changed (matrices, matrix mode,
  // enables) as it found it, or the next frames are drawn with its state.
  virtual void DrawOverlay();
  // Writes a status caption. With ShowInfo on, the view calls it after each
  // drag sample and wheel step (skCamera) and after each damped spin step
  // (skSpin). By default it writes "Kamera: R=..., Phi=..., Theta=...,
  // X=..., Y=..." or "Szybkosc obrotow: Phi=..., Theta=..."; a view of its
  // own may write anything, or nothing. No caption of before is restored.
  virtual void ShowStatus(const TSferonStatus& status);

  HDC FDeviceContext;
  HGLRC FRenderContext;
  TColor FKolorTla;
  bool FShowAxes;
  int FMouseDownX, FMouseDownY;
  float FPhi;    // azimuth: committed turn about y, degrees
  float FTheta;  // elevation: committed turn about x, degrees
  float FR;      // camera distance along +z
  float FDragPhi, FDragTheta;
  float FX, FY;  // committed pan
  float FDragX, FDragY;
  int FLastMouseX, FLastMouseY;
  float FSpinPhi, FSpinTheta;
  TTimer* FSpinTimer;

 private:
  void MouseDown(LPARAM position);
  void MouseMove(WPARAM keys, LPARAM position);
  void LeftButtonUp();
  void RightButtonUp();
  void Wheel(WPARAM wParam);
  // The camera's figures as Render hands them to GL.
  TSferonCamera DrawnCamera() const;
  // What the limits make of a distance and of an elevation.
  float LimitedDistance(float r) const;
  float LimitedElevation(float theta) const;
  // An elevation read in [-180, 180) onto the nearer bound, if outside.
  double ClampElevation(double signedTheta) const;

  TSferonCamera FHomeCamera;
  TSferonProjection FProjection;
  TSferonNavigation FNavigation;
  TSferonLimits FLimits;

  // Where the pointer was at the last press or drag sample: where a drag
  // goes on from after SetCamera.
  int FPointerX = 0, FPointerY = 0;
  // Height / width of the last non-empty client area, which the projection
  // follows; a square until the window has one.
  float FAspect = 1;

  // False until this class's constructor has finished: the scene hook of a
  // form still being built must not be reached.
  bool FViewReady = false;
};
