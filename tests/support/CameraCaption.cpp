// SPDX-License-Identifier: Zlib
#include "CameraCaption.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace sferon::test {
namespace {

// Reads `label` then a number at `at`, moving past both.
bool Figure(const std::string& text, size_t& at, const char* label, double& out) {
  const std::string l(label);
  if (text.compare(at, l.size(), l) != 0) return false;
  at += l.size();
  const size_t start = at;
  if (at < text.size() && text[at] == '-') ++at;
  const size_t digits = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  if (at == digits) return false;
  if (at < text.size() && text[at] == '.') {
    const size_t fraction = ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == fraction) return false;
  }
  out = std::strtod(text.c_str() + start, nullptr);
  return true;
}

}  // namespace

bool IsProgramCaption(const std::string& caption) {
  const std::string start(kProgramCaptionStart);
  return caption.size() > start.size() && caption.compare(0, start.size(), start) == 0;
}

std::optional<CameraFigures> CameraIn(const std::string& caption) {
  CameraFigures f;
  size_t at = 0;
  if (Figure(caption, at, "Kamera: R=", f.r) && Figure(caption, at, ", Phi=", f.phi) &&
      Figure(caption, at, ", Theta=", f.theta) && Figure(caption, at, ", X=", f.x) &&
      Figure(caption, at, ", Y=", f.y) && at == caption.size())
    return f;
  return std::nullopt;
}

double PhiIn(const std::string& caption) {
  const auto camera = CameraIn(caption);
  return camera ? camera->phi : std::nan("");
}

}  // namespace sferon::test
