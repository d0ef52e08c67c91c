// SPDX-License-Identifier: Zlib
#include "ImageCompare.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>

#include "PngFile.h"

namespace sferon::testing {
namespace {

namespace fs = std::filesystem;

bool Differs(const uint8_t* a, const uint8_t* b, int channel) {
  return std::abs(a[0] - b[0]) > channel || std::abs(a[1] - b[1]) > channel ||
         std::abs(a[2] - b[2]) > channel;
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

std::string SizeOf(const Image& image) { return SizeText(image.width, image.height); }

size_t Area(int width, int height) {
  return static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
}

// Two sizes that differ: every pixel of the larger one counts.
Comparison OtherSize(const Image& actual, int expectedWidth, int expectedHeight) {
  Comparison c;
  c.differing = std::max(Area(actual.width, actual.height), Area(expectedWidth, expectedHeight));
  c.box = {0, 0, std::max(actual.width, expectedWidth), std::max(actual.height, expectedHeight)};
  c.message =
      "the picture is " + SizeOf(actual) + ", the expected one " + SizeText(expectedWidth, expectedHeight);
  return c;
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

// The reference as far as it needs reading: its header first, so that one
// of another size (a mismatch whatever its pixels) is never decoded, however
// large it claims to be.
Comparison AgainstFile(const Image& actual, const fs::path& reference, Tolerance tolerance,
                       std::optional<Image>& expected) {
  std::error_code failed;
  Comparison c;
  std::string error;
  if (!fs::exists(reference, failed)) {
    c.message =
        failed ? "the reference cannot be looked at: " + failed.message() : "there is no reference picture";
  } else if (const std::optional<PngSize> size = ReadPngSize(reference.string(), &error); !size) {
    c.message = "the reference cannot be read: " + error;
  } else if (size->width != actual.width || size->height != actual.height) {
    return OtherSize(actual, size->width, size->height);
  } else if (!(expected = ReadPng(reference.string(), &error))) {
    c.message = "the reference cannot be read: " + error;
  } else {
    return Compare(actual, *expected, tolerance);
  }
  c.differing = Area(actual.width, actual.height);
  c.box = {0, 0, actual.width, actual.height};
  return c;
}

// Writes the reference from the frame, into a folder made for it if need
// be, and names the file on standard error: an update is done on purpose,
// and what it wrote is to be looked at before it is committed.
Comparison Updated(const Image& actual, const fs::path& reference, Comparison c) {
  std::error_code ignored;
  if (reference.has_parent_path()) fs::create_directories(reference.parent_path(), ignored);
  std::string error;
  if (!WritePng(reference.string(), actual, &error)) {
    c.message = "SFERON_UPDATE_REFERENCE=1, but " + error;
    return c;
  }
  std::fprintf(stderr, "wrote %s\n", reference.string().c_str());
  c.matches = true;
  c.message = reference.string() + " written anew (" + c.message + ")";
  return c;
}

Comparison WithReference(const Image& actual, const std::string& referencePath, Tolerance tolerance,
                         const std::string& outputDir) {
  if (actual.empty()) {
    Comparison none;
    none.message = referencePath + ": there is no picture to compare with it (" + SizeOf(actual) + ")";
    return none;
  }
  std::optional<Image> expected;
  Comparison c = AgainstFile(actual, referencePath, tolerance, expected);
  if (c.matches) return c;
  if (UpdatingReferences()) return Updated(actual, referencePath, c);
  c.message = referencePath + ": " + c.message + "; " +
              WriteEvidence(actual, expected, tolerance.channel, referencePath, outputDir) +
              " (SFERON_UPDATE_REFERENCE=1 writes the reference anew)";
  return c;
}

Comparison Failed(const std::string& message) {
  Comparison c;
  c.message = message;
  return c;
}

}  // namespace

Comparison Compare(const Image& actual, const Image& expected, Tolerance tolerance) {
  if (actual.width != expected.width || actual.height != expected.height)
    return OtherSize(actual, expected.width, expected.height);
  Comparison c;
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
    c.message = std::to_string(c.differing) + " of " + std::to_string(Area(actual.width, actual.height)) +
                " pixels differ by more than " + std::to_string(tolerance.channel) + " in a channel (" +
                std::to_string(tolerance.pixels) + " may), within " + c.box.ToString();
  }
  return c;
}

Difference CompareDiffering(const Image& after, const Image& before, Tolerance tolerance) {
  Difference d;
  if (after.empty() || before.empty()) {
    d.message = "there is no picture to tell apart: the " + std::string(after.empty() ? "new" : "earlier") +
                " one is empty";
    return d;
  }
  const Comparison c = Compare(after, before, tolerance);
  d.differs = !c.matches;
  d.differing = c.differing;
  d.box = c.box;
  if (!d.differs)
    d.message = "the pictures are alike: " + std::to_string(c.differing) + " pixels differ by more than " +
                std::to_string(tolerance.channel) + " in a channel, and more than " +
                std::to_string(tolerance.pixels) + " must";
  return d;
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

// A comparison fails with a message; it never throws into the test.
Comparison CompareWithReference(const Image& actual, const std::string& referencePath, Tolerance tolerance,
                                const std::string& outputDir) {
  try {
    return WithReference(actual, referencePath, tolerance, outputDir);
  } catch (const std::bad_alloc&) {
    return Failed(referencePath + ": not enough memory to compare a " + SizeOf(actual) + " picture with it");
  } catch (const std::exception& e) {
    return Failed(referencePath + ": cannot compare with it: " + e.what());
  }
}

}  // namespace sferon::testing
