// PNG files of test pictures, through libpng: reference pictures to compare
// with, and what a failing test leaves to be looked at.
#pragma once

#include <optional>
#include <string>

#include "TestImage.h"

namespace sferon::testing {

// Writes image to path (replacing it) as 8-bit RGB. On failure (also for an
// empty image, which PNG cannot hold) returns false and, if error is given,
// says why.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);

// Reads any PNG (grey, palette, with alpha, 16-bit), converted to 8-bit RGB;
// alpha is blended onto black. nullopt, and why in error, if it cannot.
std::optional<Image> ReadPng(const std::string& path, std::string* error = nullptr);

}  // namespace sferon::testing
