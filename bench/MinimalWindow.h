// What the minimal GL program shows, so that the process benchmarks can
// tell its first frame from an empty window: the demo's window size and
// place, filled with one colour no part of the demo uses.
#pragma once

namespace sferon::bench::minimal {

constexpr int kLeft = 193, kTop = 169, kWidth = 870, kHeight = 500;
constexpr unsigned char kRed = 32, kGreen = 96, kBlue = 160;
// The triangle of --draw, red of this level: an eighth of the window.
constexpr unsigned char kTriangleRed = 200;

}  // namespace sferon::bench::minimal
