// The point cloud viewer's program: sferon-pointcloud FILE.
#include <cstdio>
#include <string>

#include <sferon/Program.h>

#include "PointCloudView.h"

static TPointCloudView* CloudView = nullptr;

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (ParamCount() != 1) {
    std::fprintf(stderr, "usage: sferon-pointcloud FILE (lines of x y z, or x y z r g b)\n");
    return 2;
  }
  // ParamPath, not ParamStr: the name exactly as it came, whatever letters
  // it holds, on Linux and Windows alike.
  std::vector<TCloudPoint> points;
  std::string error;
  if (!ReadPointCloud(ParamPath(1), points, error)) {
    std::fprintf(stderr, "sferon-pointcloud: %s\n", error.c_str());
    return 1;
  }
  try {
    Application->CreateForm(&CloudView);
    CloudView->SetPoints(std::move(points));
    Application->Run();
  } catch (Exception& e) {
    Application->ShowException(&e);
  }
  return 0;
}

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, WinMain); }
