// SPDX-License-Identifier: Zlib
// Comparing a picture with the one it should be: a tolerance for the few
// pixels on edges that another rasterizer may round otherwise, a readable
// message, and, on a mismatch, the picture and a diff written out to look at.
#pragma once

#include <cstddef>
#include <string>

#include "TestImage.h"

namespace sferon::testing {

struct Tolerance {
  int channel = 0;         // how far each channel of a pixel may be off
  std::size_t pixels = 0;  // how many pixels may be further off than that
};

struct Comparison {
  bool matches = false;
  std::size_t differing = 0;  // pixels further off than the channel tolerance
  Rect box;                   // the smallest rectangle holding all of them
  // For a failing test; when it matches, empty or saying that the
  // reference was written anew.
  std::string message;
  explicit operator bool() const { return matches; }
};

// `actual` against `expected`. Pictures of different sizes never match.
Comparison Compare(const Image& actual, const Image& expected, Tolerance tolerance);

// The other way round, for a test that something changed what is seen.
struct Difference {
  bool differs = false;       // by more than the tolerance allows
  std::size_t differing = 0;  // as in Comparison
  Rect box;
  std::string message;  // for a failing test: why they count as alike
  explicit operator bool() const { return differs; }
};

// `after` against `before`: holds when more pixels than `tolerance.pixels`
// are further off than `tolerance.channel`, or the sizes differ. An empty
// picture differs from nothing (there was no frame): it fails and says so.
// Reads and writes no file, with SFERON_UPDATE_REFERENCE=1 too.
Difference CompareDiffering(const Image& after, const Image& before, Tolerance tolerance);

// Where two pictures of one size differ: each pixel further off than
// `channel` in red, every other one the expected pixel at a third of its
// brightness, so that the differences stand out on the picture they are in.
Image DiffImage(const Image& actual, const Image& expected, int channel);

// `actual` against the PNG at `referencePath`. On a mismatch, or with no
// reference there, the message says what differs and where it wrote
// NAME.actual.png and NAME.diff.png (NAME: the reference's file name
// without .png), into `outputDir`, or if that is empty into
// $SFERON_TEST_OUTPUT_DIR, or into the working directory. A reference
// whose header gives another size is a mismatch that names both sizes, and
// is not decoded, however large it claims to be. An empty `actual` fails
// with a message of its own, and nothing is written.
//
// With SFERON_UPDATE_REFERENCE=1 in the environment a missing or
// mismatching reference is written from `actual` instead (one that matches
// is left as it is), into a folder made for it if there is none, with a
// line "wrote PATH" on standard error; the comparison matches.
//
// Never throws: running out of memory, too, makes a failing comparison.
Comparison CompareWithReference(const Image& actual, const std::string& referencePath, Tolerance tolerance,
                                const std::string& outputDir = "");

}  // namespace sferon::testing
