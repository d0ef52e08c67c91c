// SPDX-License-Identifier: Zlib
// The resources of the programs built for Windows, read back out of the
// files by the probe under Wine (FindResource, LoadResource and the version
// calls, as Explorer reads them): the demo's, and those a program of one's
// own gets from the installed package (the cube), and one that turns the
// DPI awareness off.
#include <gtest/gtest.h>

#include <algorithm>

#include "WineSession.h"

namespace sferon::test {
namespace {

// Where Wine sees a file of ours: drive Z: is the root.
std::string WinePath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return "Z:" + path;
}

struct Program {
  const char* name;
  const char* path;
  std::string version;  // as given, or as project() gives it
  const char* description;
  const char* product;
  // The manifest's two DPI settings: the one Windows 10 reads, and the one
  // of older systems.
  const char* dpiAwareness;
  const char* dpiAware;
};

TEST(WindowsResourcesTest, TheDemoAndAProgramOnThePackageHaveIconVersionAndManifest) {
  const Program programs[] = {
      {"sferon-demo", SFERON_WINDOWS_DEMO, SFERON_VERSION, "Sferon demo", "Sferon", "PerMonitorV2,PerMonitor",
       "true/pm"},
      {"sferon-cube", SFERON_WINDOWS_CUBE, "1.0", "Sferon cube example", "SferonCube",
       "PerMonitorV2,PerMonitor", "true/pm"},
      // DPI_UNAWARE: Windows scales it as a bitmap.
      {"sferon-client-size-form", SFERON_WINDOWS_CLIENT_SIZE_FORM, "2.5", "Client size form", "Sferon tests",
       "unaware", "false"},
  };
  WineSession s;
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    const auto read = s.Probe({"resources", WinePath(p.path)});
    ASSERT_TRUE(read.status.ExitedWith(0)) << read.status.Describe();
    const std::string& out = read.out;
    const auto has = [&](const std::string& part) { return out.find(part) != std::string::npos; };
    // The fixed version has four numbers, the texts the version as given.
    std::string quad = p.version;
    for (auto dots = std::count(quad.begin(), quad.end(), '.'); dots < 3; ++dots) quad += ".0";
    EXPECT_TRUE(has("version " + quad + "\n")) << out;
    EXPECT_TRUE(has("FileVersion " + p.version + "\n")) << out;
    EXPECT_TRUE(has("ProductVersion " + p.version + "\n")) << out;
    EXPECT_TRUE(has(std::string("FileDescription ") + p.description + "\n")) << out;
    EXPECT_TRUE(has(std::string("ProductName ") + p.product + "\n")) << out;
    EXPECT_TRUE(has(std::string("OriginalFilename ") + p.name + ".exe\n")) << out;
    EXPECT_TRUE(has("icons 16 32 48 256\n")) << out;
    const std::string manifest = out.substr(std::min(out.find("manifest\n"), out.size()));
    const auto inManifest = [&](const std::string& part) { return manifest.find(part) != std::string::npos; };
    EXPECT_TRUE(inManifest(
        std::string("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">") +
        p.dpiAwareness + "</dpiAwareness>"))
        << manifest;
    EXPECT_TRUE(
        inManifest(std::string("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">") +
                   p.dpiAware + "</dpiAware>"))
        << manifest;
    EXPECT_TRUE(inManifest("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"")) << manifest;
    EXPECT_TRUE(inManifest("version=\"" + quad + "\"")) << "the assembly's version: " << manifest;
  }
}

}  // namespace
}  // namespace sferon::test
