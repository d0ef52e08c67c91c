// SPDX-License-Identifier: Zlib
#include "view/Sferon.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "api/GlSurface.h"
#include "view/CameraMatrices.h"

namespace {

int Sign(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// One spin step of an angle. A step that is no finite number (an infinite
// speed, or no interval times one) has no angle to land on: the angle then
// stays where it is.
float Turn(float angle, double step) {
  const double a = angle + step;
  return std::isfinite(a) ? TSferon::WrapAngle(a) : angle;
}

// A speed after one damped step: toward zero, never past it. Zero stays
// zero, no interval damps nothing, and a step that reaches zero ends there,
// also when speed and damping are infinite (zero times an infinity, or the
// difference of two, would be no number).
float Damped(float speed, double damping, unsigned interval) {
  if (speed == 0 || interval == 0) return speed;
  const float step = static_cast<float>(Sign(speed) * damping * interval * 0.01);
  if (std::fabs(speed) <= std::fabs(step)) return 0;
  return static_cast<float>(static_cast<double>(speed) - step);
}

// Each view draws with its own context, which another view may have made
// not current by drawing since. A context already current is not made so
// again.
bool OwnContextCurrent(HDC dc, HGLRC context) {
  const HGLRC current = wglGetCurrentContext();
  if (current == context) return current != nullptr;
  return context && wglMakeCurrent(dc, context);
}

// GL work of the view's, in a context of its own. An exception out of it
// may be the driver's, left in the middle of its work; the driver is then
// given up (AbandonGl), so that neither the view's teardown nor a later
// frame calls into it again.
template <class Work>
void InGl(Work work) {
  try {
    work();
  } catch (...) {
    platform::AbandonGl();
    throw;
  }
}

// The one-step correction of a committed drag.
template <class T>
T OneTurnIntoRange(T a) {
  if (a >= 360) a -= 360;
  if (a < 0) a += 360;
  return a;
}

bool IsFinite(const TSferonCamera& c) {
  return std::isfinite(c.Phi) && std::isfinite(c.Theta) && std::isfinite(c.X) && std::isfinite(c.Y);
}

// The wheel's rule for the distance: from zero, a subnormal or infinity it
// could never come back, and the model-view would hold no numbers.
bool IsUsable(const TSferonCamera& c) { return std::isnormal(c.R) && c.R > 0 && IsFinite(c); }

// An angle read in [-180, 180): how an elevation limit sees it.
double SignedAngle(double degrees) {
  const double a = TSferon::WrapAngle(degrees);
  return a >= 180 ? a - 360 : a;
}

bool LimitsElevation(const TSferonLimits& l) { return l.MinTheta > -180 || l.MaxTheta < 180; }

// The scale a left drag had by default, that of the speeds a release
// hands to the spin.
constexpr double kDefaultPixelsPerDegree = 5;

}  // namespace

// The drawn rotation repeats every 360 degrees, and keeping the value small
// keeps a float's steps exact enough for a spin that runs for days.
float TSferon::WrapAngle(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  const float f = static_cast<float>(a);
  return f >= 360.0f ? 0.0f : f;
}

const sferon::FormClass& TSferon::Class() {
  static const sferon::FormClass cls = sferon::FormClass("TSferon", nullptr)
                                           .ColorProperty("KolorTla", &TSferon::SetKolorTla)
                                           .BoolProperty("ShowAxes", &TSferon::SetShowAxes);
  return cls;
}

TSferon::TSferon(TComponent* Owner, const sferon::FormClass& cls) : TForm(Owner, cls) {
  FDeviceContext = nullptr;
  FRenderContext = nullptr;
  FKolorTla = 0;
  FShowAxes = true;
  FMouseDownX = FMouseDownY = 0;
  FPhi = 0;
  FTheta = 0;
  FR = 10;
  FDragPhi = FDragTheta = 0;
  FX = FY = 0;
  FDragX = FDragY = 0;
  FLastMouseX = FLastMouseY = 0;
  FSpinPhi = FSpinTheta = 0;
  Inertia = true;
  Damping = 0.3f;
  ShowInfo = false;
  FSpinTimer = new TTimer(this);
  FSpinTimer->Enabled = false;
  FSpinTimer->Interval = 10;
  FSpinTimer->OnTimer = BindMethod(this, &TSferon::SpinTimerTimer);
  // The resource's values of this class's properties (KolorTla, ShowAxes),
  // now that the members they write have their defaults.
  ApplyPublishedProperties(Class());

  FDeviceContext = GetDC(Handle);
  if (!SetupPixelFormat(FDeviceContext)) ShowMessage("Nie udało się ustalić formatu pikseli");
  FRenderContext = wglCreateContext(FDeviceContext);
  if (!FRenderContext) ShowMessage("Nie udało się pobrać uchwytu kontekstu grafiki");
  if (!wglMakeCurrent(FDeviceContext, FRenderContext))
    ShowMessage("Inicjacja grafiki OpenGL nie powiodła się");
  SetupViewport();
  Caption = AnsiString("Sferon, OpenGL ") + glGetString(GL_VERSION);
  FViewReady = true;
}

TSferon::~TSferon() {
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(FRenderContext);
  ReleaseDC(Handle, FDeviceContext);
  PostQuitMessage(0);
}

bool TSferon::SetupPixelFormat(HDC hdc) {
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cDepthBits = 16;
  pfd.iLayerType = PFD_MAIN_PLANE;
  const int format = ChoosePixelFormat(hdc, &pfd);
  if (format == 0) return false;
  return SetPixelFormat(hdc, format, &pfd) == TRUE;
}

void TSferon::SetupViewport() {
  const int w = ClientWidth;
  const int h = ClientHeight;
  // A minimized window has no client area; keep the last projection.
  if (w <= 0 || h <= 0) return;
  // Kept for GetProjectionMatrix, which needs no context.
  FAspect = static_cast<float>(static_cast<double>(h) / w);
  if (!OwnContextCurrent(FDeviceContext, FRenderContext)) return;
  // A scaled output gives the surface more pixels than the window has
  // units: draw with all of them. The frustum depends only on the shape.
  int pixelsW = w, pixelsH = h;
  platform::GetDrawableSize(FDeviceContext, &pixelsW, &pixelsH);
  InGl([&] {
    glViewport(0, 0, pixelsW, pixelsH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const view::FrustumBounds f = view::FrustumFor(FAspect, FProjection);
    glFrustum(f.left, f.right, f.bottom, f.top, f.nearPlane, f.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
  });
}

void TSferon::SetKolorTla(TColor color) {
  FKolorTla = color;
  Render();
}

void TSferon::SetShowAxes(bool show) {
  FShowAxes = show;
  Render();
}

void TSferon::Render() {
  if (!Showing()) return;  // nobody would see it; the paint on showing again draws the state of then
  // Without a context of its own nothing can be drawn.
  if (!OwnContextCurrent(FDeviceContext, FRenderContext)) return;
  InGl([&] {
    glClearColor((FKolorTla & 0xFF) / 255.0f, ((FKolorTla >> 8) & 0xFF) / 255.0f,
                 ((FKolorTla >> 16) & 0xFF) / 255.0f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const TSferonCamera camera = DrawnCamera();
    glLoadIdentity();
    gluLookAt(0, 0, camera.R, 0, 0, 0, 0, 1, 0);
    // The colours are set with the axes off too, so that a scene finds the
    // same current colour either way.
    glColor3ub(255, 255, 255);
    if (FShowAxes) DrawAxes(1);
    glTranslatef(camera.X, camera.Y, 0);
    glRotatef(camera.Phi, 0, 1, 0);
    glRotatef(camera.Theta, 1, 0, 0);
    if (FViewReady) DrawScene();
    glColor3ub(100, 100, 255);
    if (FShowAxes) DrawAxes(1);
    if (FViewReady) DrawOverlay();
    glFlush();
  });
  SwapBuffers(FDeviceContext);
}

// Committed plus the drag in progress, added in double and passed as floats.
TSferonCamera TSferon::DrawnCamera() const {
  TSferonCamera c;
  c.R = FR;
  c.Phi = static_cast<float>(static_cast<double>(FPhi) + FDragPhi);
  c.Theta = static_cast<float>(static_cast<double>(FTheta) + FDragTheta);
  c.X = static_cast<float>(static_cast<double>(FX) + FDragX);
  c.Y = static_cast<float>(static_cast<double>(FY) + FDragY);
  return c;
}

TSferonCamera TSferon::GetCamera() const {
  TSferonCamera c = DrawnCamera();
  c.Phi = WrapAngle(static_cast<double>(FPhi) + FDragPhi);
  c.Theta = WrapAngle(static_cast<double>(FTheta) + FDragTheta);
  return c;
}

bool TSferon::SetCamera(const TSferonCamera& camera) {
  if (!IsUsable(camera)) return false;
  FR = LimitedDistance(camera.R);
  FPhi = WrapAngle(camera.Phi);
  FTheta = LimitedElevation(WrapAngle(camera.Theta));
  FX = camera.X;
  FY = camera.Y;
  // A drag in progress would otherwise add its offset again at the next
  // move, counted from its press: it now counts from here.
  FDragPhi = FDragTheta = FDragX = FDragY = 0;
  FMouseDownX = FPointerX;
  FMouseDownY = FPointerY;
  Render();
  return true;
}

void TSferon::ResetCamera() { SetCamera(FHomeCamera); }

bool TSferon::SetHomeCamera(const TSferonCamera& camera) {
  if (!IsUsable(camera)) return false;
  FHomeCamera = camera;
  return true;
}

void TSferon::ShowCameraStatus() { ShowCameraInfo(); }

bool TSferon::SetProjection(const TSferonProjection& projection) {
  if (!view::IsUsable(projection)) return false;
  FProjection = projection;
  SetupViewport();
  Render();
  return true;
}

bool TSferon::SetNavigation(const TSferonNavigation& n) {
  const auto scale = [](double s) { return std::isfinite(s) && s != 0; };
  if (!scale(n.PixelsPerDegree) || !scale(n.PixelsPerUnit) || !scale(n.WheelStep) ||
      std::fabs(n.WheelStep) >= 1)
    return false;
  FNavigation = n;
  return true;
}

bool TSferon::SetLimits(const TSferonLimits& l) {
  const auto angle = [](float a) { return a >= -180 && a <= 180; };  // false for NaN
  if (!(l.MinR >= 0) || !std::isfinite(l.MinR) || !(l.MaxR >= l.MinR) || !angle(l.MinTheta) ||
      !angle(l.MaxTheta) || l.MinTheta > l.MaxTheta)
    return false;
  FLimits = l;
  // Within them now: the committed camera, and a drag under way from it.
  FR = LimitedDistance(FR);
  FTheta = LimitedElevation(FTheta);
  FDragTheta = 0;
  FMouseDownY = FPointerY;
  Render();
  return true;
}

float TSferon::LimitedDistance(float r) const { return std::min(std::max(r, FLimits.MinR), FLimits.MaxR); }

// Brought into [0, 360) as the view keeps the elevation, and onto the
// nearer bound where it is outside them.
float TSferon::LimitedElevation(float theta) const {
  return LimitsElevation(FLimits) ? WrapAngle(ClampElevation(SignedAngle(theta))) : theta;
}

double TSferon::ClampElevation(double signedTheta) const {
  return std::min(std::max(signedTheta, double(FLimits.MinTheta)), double(FLimits.MaxTheta));
}

void* TSferon::GetGlProcAddress(const char* name) {
  if (!OwnContextCurrent(FDeviceContext, FRenderContext)) return nullptr;
  return platform::GlProcAddress(name);
}

TSferonMatrix TSferon::GetModelViewMatrix() const { return view::ModelViewMatrix(DrawnCamera()); }

TSferonMatrix TSferon::GetProjectionMatrix() const { return view::ProjectionMatrix(FAspect, FProjection); }

void TSferon::DrawAxes(float length) {
  glBegin(GL_LINES);
  glVertex3f(0, 0, 0);
  glVertex3f(length, 0, 0);
  glVertex3f(0, 0, 0);
  glVertex3f(0, length, 0);
  glVertex3f(0, 0, 0);
  glVertex3f(0, 0, length);
  glEnd();
}

void TSferon::StartSpin(float spinPhi, float spinTheta, float damping) {
  FSpinPhi = spinPhi;
  FSpinTheta = spinTheta;
  if (damping >= 0) Damping = damping;
  FSpinTimer->Enabled = true;
}

void TSferon::SpinTimerTimer(TObject*) {
  const unsigned i = FSpinTimer->Interval;
  FPhi = Turn(FPhi, i * static_cast<double>(FSpinPhi) * 0.01);
  if (LimitsElevation(FLimits)) {
    // At a bound the spin stops turning that way.
    const double wanted = SignedAngle(FTheta) + i * static_cast<double>(FSpinTheta) * 0.01;
    if (std::isfinite(wanted)) {
      const double limited = ClampElevation(wanted);
      if (limited != wanted) FSpinTheta = 0;
      FTheta = WrapAngle(limited);
    }
  } else {
    FTheta = Turn(FTheta, i * static_cast<double>(FSpinTheta) * 0.01);
  }
  Render();
  if (!(Damping > 0)) return;  // no damping (or not a number): constant speed
  FSpinPhi = Damped(FSpinPhi, Damping, i);
  FSpinTheta = Damped(FSpinTheta, Damping, i);
  // Compared as floats, so a speed of exactly 0.01 is not below the limit.
  if (std::fabs(FSpinPhi) < 0.01f && std::fabs(FSpinTheta) < 0.01f) {
    FSpinPhi = FSpinTheta = 0;
    FSpinTimer->Enabled = false;
  }
  if (ShowInfo) {
    TSferonStatus status;
    status.Kind = TSferonStatus::skSpin;
    status.SpinPhi = FSpinPhi;
    status.SpinTheta = FSpinTheta;
    ShowStatus(status);
  }
}

void TSferon::WndProc(TMessage& Message) {
  TForm::WndProc(Message);
  switch (Message.Msg) {
    case WM_SIZE:
    case WM_SIZING:
      SetupViewport();
      Render();
      break;
    case WM_PAINT: Render(); break;
    case WM_KEYDOWN:
      if (Message.WParam == VK_ESCAPE)
        Close();
      else if (Message.WParam == VK_F1)
        ShowAbout();
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: MouseDown(Message.LParam); break;
    case WM_MOUSEMOVE: MouseMove(Message.WParam, Message.LParam); break;
    case WM_LBUTTONUP: LeftButtonUp(); break;
    case WM_RBUTTONUP: RightButtonUp(); break;
    case WM_MOUSEWHEEL: Wheel(Message.WParam); break;
    default: break;
  }
}

void TSferon::MouseDown(LPARAM position) {
  FMouseDownX = FLastMouseX = FPointerX = GET_X_LPARAM(position);
  FMouseDownY = FLastMouseY = FPointerY = GET_Y_LPARAM(position);
  FSpinPhi = FSpinTheta = 0;
  FSpinTimer->Enabled = false;
}

// Positions are signed 16-bit halves: a captured pointer left of or above
// the client area gives negative numbers.
void TSferon::MouseMove(WPARAM keys, LPARAM position) {
  const int x = GET_X_LPARAM(position);
  const int y = GET_Y_LPARAM(position);
  const int dx = x - FMouseDownX;
  const int dy = y - FMouseDownY;
  if (keys == MK_LBUTTON) {
    const double perDegree = FNavigation.PixelsPerDegree;
    FDragPhi = static_cast<float>(dx / perDegree);
    FDragTheta = static_cast<float>(dy / perDegree);
    if (LimitsElevation(FLimits)) {
      // The drag moves the elevation from where it was, not round the
      // turn, and stops at a bound.
      const double from = SignedAngle(FTheta);
      FDragTheta = static_cast<float>(ClampElevation(from + dy / perDegree) - from);
    }
    // A release spins on at the drag's speed in degrees: in the pixels of
    // the default scale, the spin's units.
    const double toSpin = kDefaultPixelsPerDegree / perDegree;
    FSpinPhi = static_cast<float>((x - FLastMouseX) * toSpin);
    FSpinTheta = static_cast<float>((y - FLastMouseY) * toSpin);
    FLastMouseX = x;
    FLastMouseY = y;
  } else if (keys == MK_RBUTTON) {
    FDragX = static_cast<float>(dx / FNavigation.PixelsPerUnit);
    FDragY = static_cast<float>(-dy / FNavigation.PixelsPerUnit);
  } else {
    return;  // no button, a modifier, several buttons, the middle one
  }
  FPointerX = x;
  FPointerY = y;
  if (ShowInfo) ShowCameraInfo();
  Render();
}

void TSferon::LeftButtonUp() {
  FPhi = OneTurnIntoRange(static_cast<float>(static_cast<double>(FPhi) + FDragPhi));
  FTheta = OneTurnIntoRange(static_cast<float>(static_cast<double>(FTheta) + FDragTheta));
  FDragPhi = FDragTheta = 0;
  // A spin needs inertia on and some speed to keep.
  if (Inertia && (FSpinPhi != 0 || FSpinTheta != 0)) FSpinTimer->Enabled = true;
}

void TSferon::RightButtonUp() {
  FX = static_cast<float>(static_cast<double>(FX) + FDragX);
  FY = static_cast<float>(static_cast<double>(FY) + FDragY);
  FDragX = FDragY = 0;
}

void TSferon::Wheel(WPARAM wParam) {
  const int d = GET_WHEEL_DELTA_WPARAM(wParam);
  if (d == 0) return;
  const int s = d / std::abs(d);
  const float r = static_cast<float>((s * FNavigation.WheelStep + 1) * FR);
  // A distance of zero, a subnormal or infinity could never come back.
  if (!std::isnormal(r)) return;
  FR = LimitedDistance(r);
  if (ShowInfo) ShowCameraInfo();
  Render();
}

void TSferon::ShowCameraInfo() {
  TSferonStatus status;
  status.Kind = TSferonStatus::skCamera;
  status.R = FR;
  status.Phi = std::floor(OneTurnIntoRange(static_cast<double>(FPhi) + FDragPhi) + 0.5);
  status.Theta = std::floor(OneTurnIntoRange(static_cast<double>(FTheta) + FDragTheta) + 0.5);
  status.X = static_cast<double>(FX) + FDragX;
  status.Y = static_cast<double>(FY) + FDragY;
  ShowStatus(status);
}

void TSferon::ShowStatus(const TSferonStatus& status) {
  if (status.Kind == TSferonStatus::skSpin)
    Caption =
        "Szybkosc obrotow: Phi=" + FloatToStr(status.SpinPhi) + ", Theta=" + FloatToStr(status.SpinTheta);
  else
    Caption = "Kamera: R=" + FloatToStr(status.R) + ", Phi=" + FloatToStr(status.Phi) +
              ", Theta=" + FloatToStr(status.Theta) + ", X=" + FloatToStr(status.X) +
              ", Y=" + FloatToStr(status.Y);
}

void TSferon::DrawOverlay() {}

void TSferon::ShowAbout() {
  const AnsiString text = AnsiString("Sferon 1.1") + "\n" + "Komponent widoku OpenGL z projektu Sferon" +
                          "\n\n" + "OpenGL, wersja " + glGetString(GL_VERSION) + "\n" + "GLU, wersja " +
                          gluGetString(GLU_VERSION);
  MessageBoxA(Handle, text.c_str(), "TSferon", MB_OK | MB_ICONINFORMATION);
}
