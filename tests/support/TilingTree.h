// SPDX-License-Identifier: Zlib
// What a tiling manager's tree (i3's or sway's, as their -msg tools print
// it) says of a window.
#pragma once

#include <optional>
#include <string>

#include "Image.h"  // Rect

namespace sferon::test {

// The object of a JSON tree (i3's or sway's) that holds "key": value, and
// its "window_rect" (the client's, relative to its container): enough of
// JSON for the two trees, which write each node's members in one object.
std::optional<Rect> WindowRectIn(const std::string& json, const std::string& key, long value);

}  // namespace sferon::test
