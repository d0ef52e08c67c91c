// A point cloud viewer on the Sferon view: the points of a text file, one
// "x y z" or "x y z r g b" a line (colours 0 to 255, '#' starts a
// comment), looked at from a camera that frames them.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sferon/Sferon.h>

struct TCloudPoint {
  float x, y, z;
  unsigned char r, g, b;
};

// Reads `path`; false with the reason in `error` (the file, and the line
// that is not a point).
inline bool ReadPointCloud(const std::filesystem::path& path, std::vector<TCloudPoint>& points,
                           std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    float x, y, z;
    if (!(fields >> x)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // a blank line
      error = path.string() + ":" + std::to_string(number) + ": not a point: " + line;
      return false;
    }
    bool ok = static_cast<bool>(fields >> y >> z);
    int r = 255, g = 255, b = 255, cr, cg, cb;  // white unless the line gives a colour
    if (ok && fields >> cr) {
      ok = static_cast<bool>(fields >> cg >> cb);
      r = cr, g = cg, b = cb;
    }
    fields.clear();
    std::string more;
    if (ok && fields >> more) ok = false;  // more after the point
    const auto channel = [](int c) { return c >= 0 && c <= 255; };
    if (!ok || !channel(r) || !channel(g) || !channel(b) || !std::isfinite(x) || !std::isfinite(y) ||
        !std::isfinite(z)) {
      error = path.string() + ":" + std::to_string(number) + ": not a point: " + line;
      return false;
    }
    points.push_back({x, y, z, static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                      static_cast<unsigned char>(b)});
  }
  if (points.empty()) {
    error = path.string() + " holds no points";
    return false;
  }
  return true;
}

class TPointCloudView : public TSferon {
 public:
  explicit TPointCloudView(TComponent* Owner) : TSferon(Owner) {
    ShowInfo = true;  // the camera in the caption while it moves
    Inertia = false;  // a cloud stays where it is let go
  }

  // Shows `points`, the camera at home four radii away (a window twice as
  // wide as high then holds the whole cloud), and the wheel
  // kept between a tenth of a radius and the far plane.
  void SetPoints(std::vector<TCloudPoint> points) {
    points_ = std::move(points);
    float radius = 0;
    for (const TCloudPoint& p : points_)
      radius = std::fmax(radius, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    if (radius <= 0) radius = 1;
    TSferonProjection projection;
    projection.NearPlane = radius / 100;
    projection.FarPlane = radius * 20;
    SetProjection(projection);
    TSferonLimits limits;
    limits.MinR = radius / 10;
    limits.MaxR = radius * 15;
    SetLimits(limits);
    TSferonCamera home;
    home.R = radius * 4;
    SetHomeCamera(home);
    ResetCamera();
    ShowCameraStatus();
  }

 protected:
  void DrawScene() override {
    glPointSize(3);
    glBegin(GL_POINTS);
    for (const TCloudPoint& p : points_) {
      glColor3ub(p.r, p.g, p.b);
      glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
  }

 private:
  std::vector<TCloudPoint> points_;
};
