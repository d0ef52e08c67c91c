// The point cloud viewer's program: sferon-pointcloud FILE.
#include <cstdio>
#include <filesystem>
#include <string>

#include <sferon/Program.h>

#include "PointCloudView.h"

static TPointCloudView* CloudView = nullptr;
static std::vector<TCloudPoint> Points;

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application->CreateForm(&CloudView);
    CloudView->SetPoints(std::move(Points));
    Application->Run();
  } catch (Exception& e) {
    Application->ShowException(&e);
  }
  return 0;
}

// The file is read first, so that a name that is no cloud is said so at
// once, with or without a display.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sferon-pointcloud FILE (lines of x y z, or x y z r g b)\n");
    return 2;
  }
  std::string error;
  if (!ReadPointCloud(std::filesystem::path(argv[1]), Points, error)) {  // the name's bytes as they came
    std::fprintf(stderr, "sferon-pointcloud: %s\n", error.c_str());
    return 1;
  }
  return platform::RunProgram(argc, argv, WinMain);
}
