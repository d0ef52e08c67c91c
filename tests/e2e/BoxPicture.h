// SPDX-License-Identifier: Zlib
// The picture our message box draws for a text and style, drawn here with
// the box's own layout and painting, for comparing a box on the screen with.
#pragma once

#include <optional>
#include <string>

#include "XClient.h"  // Image
#include "api/Win32Types.h"

namespace sferon::test {

// At `scale` device pixels per logical one, on a screen of that size in
// device pixels, with the default button focused.
std::optional<Image> PictureOfBox(const std::string& textUtf8, UINT style, int screenWidth, int screenHeight,
                                  double scale);

}  // namespace sferon::test
