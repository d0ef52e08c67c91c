// SPDX-License-Identifier: Zlib
#include "TilingTree.h"

#include <cstdlib>

namespace sferon::test {

std::optional<Rect> WindowRectIn(const std::string& json, const std::string& key, long value) {
  const std::string name = "\"" + key + "\":";
  for (size_t at = json.find(name); at != std::string::npos; at = json.find(name, at + 1)) {
    size_t v = at + name.size();
    while (v < json.size() && json[v] == ' ') ++v;
    if (std::strtol(json.c_str() + v, nullptr, 10) != value) continue;
    // Back to the brace that opens this member's object.
    int depth = 0;
    size_t open = at;
    for (; open > 0; --open) {
      if (json[open] == '}') ++depth;
      if (json[open] == '{' && depth-- == 0) break;
    }
    const auto rect = json.find("\"window_rect\":", open);
    if (rect == std::string::npos) return std::nullopt;
    const auto field = [&](const char* f) {
      const auto p = json.find(std::string("\"") + f + "\":", rect);
      return p == std::string::npos ? -1 : std::atoi(json.c_str() + json.find(':', p) + 1);
    };
    return Rect{field("x"), field("y"), field("width"), field("height")};
  }
  return std::nullopt;
}

}  // namespace sferon::test
