#include "ImageCompare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "PngFile.h"

namespace sferon::testing {
namespace {

namespace fs = std::filesystem;

bool Differs(const uint8_t* a, const uint8_t* b, int channel) {
  return std::abs(a[0] - b[0]) > channel || std::abs(a[1] - b[1]) > channel ||
         std::abs(a[2] - b[2]) > channel;
}

std::string SizeOf(const Image& image) {
  return std::to_string(image.width) + "x" + std::to_string(image.height);
}

bool UpdatingReferences() {
  const char* update = std::getenv("SFERON_UPDATE_REFERENCE");
  return update && std::string(update) == "1";
}

fs::path OutputFolder(const std::string& outputDir) {
  if (!outputDir.empty()) return outputDir;
  const char* env = std::getenv("SFERON_TEST_OUTPUT_DIR");
  if (env && *env) return env;
  return fs::current_path();
}

// Writes what a failing comparison leaves to be looked at, and says where.
std::string WriteEvidence(const Image& actual, const std::optional<Image>& expected, int channel,
                          const fs::path& reference, const std::string& outputDir) {
  std::error_code ignored;
  const fs::path folder = OutputFolder(outputDir);
  fs::create_directories(folder, ignored);
  const std::string name = reference.stem().string();
  const fs::path actualPath = fs::absolute(folder / (name + ".actual.png"), ignored);
  std::string error;
  std::string said;
  if (WritePng(actualPath.string(), actual, &error))
    said = "the frame is in " + actualPath.string();
  else
    said = "the frame could not be written: " + error;
  if (expected && expected->width == actual.width && expected->height == actual.height) {
    const fs::path diffPath = fs::absolute(folder / (name + ".diff.png"), ignored);
    if (WritePng(diffPath.string(), DiffImage(actual, *expected, channel), &error))
      said += ", where it differs (in red) in " + diffPath.string();
    else
      said += "; the diff could not be written: " + error;
  }
  return said;
}

}  // namespace

Comparison Compare(const Image& actual, const Image& expected, Tolerance tolerance) {
  Comparison c;
  if (actual.width != expected.width || actual.height != expected.height) {
    c.differing = CountDifferingPixels(actual, expected, tolerance.channel);
    c.box = {0, 0, std::max(actual.width, expected.width), std::max(actual.height, expected.height)};
    c.message = "the picture is " + SizeOf(actual) + ", the expected one " + SizeOf(expected);
    return c;
  }
  int left = actual.width, top = actual.height, right = -1, bottom = -1;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * actual.width + x) * 3;
      if (!Differs(&actual.rgb[i], &expected.rgb[i], tolerance.channel)) continue;
      ++c.differing;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  if (c.differing > 0) c.box = {left, top, right - left + 1, bottom - top + 1};
  c.matches = c.differing <= tolerance.pixels;
  if (!c.matches) {
    c.message = std::to_string(c.differing) + " of " + std::to_string(actual.width * actual.height) +
                " pixels differ by more than " + std::to_string(tolerance.channel) + " in a channel (" +
                std::to_string(tolerance.pixels) + " may), within " + c.box.ToString();
  }
  return c;
}

Image DiffImage(const Image& actual, const Image& expected, int channel) {
  Image diff(expected.width, expected.height);
  if (actual.width != expected.width || actual.height != expected.height) return diff;
  for (size_t i = 0; i + 2 < diff.rgb.size(); i += 3) {
    if (Differs(&actual.rgb[i], &expected.rgb[i], channel)) {
      diff.rgb[i] = 255;
    } else {
      for (int k = 0; k < 3; ++k) diff.rgb[i + k] = static_cast<uint8_t>(expected.rgb[i + k] / 3);
    }
  }
  return diff;
}

Comparison CompareWithReference(const Image& actual, const std::string& referencePath, Tolerance tolerance,
                                const std::string& outputDir) {
  std::string error;
  const std::optional<Image> expected =
      fs::exists(referencePath) ? ReadPng(referencePath, &error) : std::nullopt;
  Comparison c;
  if (expected) {
    c = Compare(actual, *expected, tolerance);
    if (c.matches) return c;
  } else {
    c.differing =
        static_cast<size_t>(std::max(0, actual.width)) * static_cast<size_t>(std::max(0, actual.height));
    c.box = {0, 0, actual.width, actual.height};
    c.message = error.empty() ? "there is no reference picture" : "the reference cannot be read: " + error;
  }
  if (UpdatingReferences()) {
    if (WritePng(referencePath, actual, &error)) {
      c.matches = true;
      c.message = referencePath + " written anew (" + c.message + ")";
    } else {
      c.message = "SFERON_UPDATE_REFERENCE=1, but " + error;
    }
    return c;
  }
  c.message = referencePath + ": " + c.message + "; " +
              WriteEvidence(actual, expected, tolerance.channel, referencePath, outputDir) +
              " (SFERON_UPDATE_REFERENCE=1 writes the reference anew)";
  return c;
}

}  // namespace sferon::testing
