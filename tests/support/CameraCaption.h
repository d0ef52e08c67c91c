// SPDX-License-Identifier: Zlib
// The captions the demo's window shows, read back: its own at the start
// ("Sferon, OpenGL " and the GL version), and the camera's once the mouse
// has moved it ("Kamera: R=10, Phi=30, Theta=355, X=0, Y=0").
#pragma once

#include <optional>
#include <string>

namespace sferon::test {

inline constexpr const char* kProgramCaptionStart = "Sferon, OpenGL ";

// The program's own caption with a version after its start.
bool IsProgramCaption(const std::string& caption);

struct CameraFigures {
  double r = 0, phi = 0, theta = 0, x = 0, y = 0;
};
// The five figures of a camera caption, each as the view writes numbers
// (an optional minus, digits, an optional fraction); nullopt for any other
// caption, a camera caption with anything more or less in it included.
std::optional<CameraFigures> CameraIn(const std::string& caption);
// Its Phi, or NaN when the caption is another.
double PhiIn(const std::string& caption);

}  // namespace sferon::test
