// SPDX-License-Identifier: Zlib
// Order statistics of timings, and durations as milliseconds.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace sferon::bench {

// The p-th percentile (0..100) by the nearest rank; 0 for no values.
double Percentile(std::vector<double> values, double p);
inline double Median(const std::vector<double>& values) { return Percentile(values, 50); }

template <class Duration>
double Ms(Duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// How long f() took, in milliseconds.
template <class F>
double TimeMs(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return Ms(std::chrono::steady_clock::now() - t0);
}

// Runs one(which) `runs` times for each of two programs (0 and 1), taking
// turns and starting each round with the other one, so that both meet the
// machine's drifts alike: 0 1, 1 0, 0 1, ...
template <class F>
void TakeTurns(int runs, F&& one) {
  for (int run = 0; run < runs; ++run)
    for (int k = 0; k < 2; ++k) one((run + k) % 2);
}

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace sferon::bench
