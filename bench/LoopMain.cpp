// Runs the message-loop figures, one demo each.
#include <cstdio>

#include "BenchTable.h"
#include "LoopBench.h"

int main(int argc, char** argv) {
  sferon::bench::TakeTableArgument(argc, argv);
  bool ok = sferon::bench::RunTimerCadence();
  ok = sferon::bench::RunKeyRepeatFlood() && ok;
  if (!ok) std::fprintf(stderr, "sferon-bench-loop: the offscreen demo could not be made\n");
  return ok ? 0 : 1;
}
